#pragma once
#include "src/app/I_LoadingScreen.h"
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace Tavo {

// The loading notice: a text with animated dots, closed by its opener or, when given one, by its
// condition. Escape does nothing. It is also the loading screen the scene loader and translations show.
class LoadingMenu : public MenuScreen, public I_LoadingScreen {
public:
    static constexpr float kDotSeconds = 0.3f;  // real seconds per dots step

    // Template fields.
    engine::Ref<engine::SceneObject> menuHolder;
    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::SceneObject> loader;

    std::function<bool()> doneCondition;
    std::string baseText;

    void Open(const std::string& shownText, std::function<bool()> condition);
    // With the translated loading text and no condition.
    void Open() override;
    void Close() override;

    // The scene loader's notice: on the screen stack like any menu, handed from the stack of the scene
    // that goes to the stack of the scene that comes, and closed once that scene is in.
    void OpenOverSceneChange(const std::string& shownText);
    void CloseAfterSceneChange();

    // Shown while no scene has a screen stack yet (the start of the game), by itself until closed.
    bool isShown() const;

    // The same menu for holders of the loading-screen interface, showing `shownText`; does nothing once the
    // menu is gone.
    std::shared_ptr<I_LoadingScreen> AsLoadingScreen(std::string shownText);

    void OnOpen() override;
    void OnClose() override;
    CloseMode GetCloseMode() const override { return CloseMode::None; }

    // The dots after the base text at step `k`; invisible dots keep the width constant.
    static std::string DotsSuffix(int k);

private:
    engine::Routine Dots();

    void ShowAloneWithoutStack();

    engine::RoutineHandle dots_;
    bool closingFromDots_ = false;
    bool shownAlone_ = false;  // opened while no screen stack existed
};

}  // namespace Tavo
