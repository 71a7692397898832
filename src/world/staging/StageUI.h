#pragma once
#include "src/ui/layout/SizesItself.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tavo {

class Button;
class Part;
class ReorderingModule;
class Stage;
class TextAdapter;

// One row of the staging drawer: the icons of one stage's parts, its number, and the buttons to use,
// duplicate and remove it. The button sets on the Right serve the build scene, those on the Left the
// flight; the vertical sets stand in for the horizontal ones beside tall rows.
class StageUI : public engine::Behaviour, public SizesItself {
public:
    static constexpr float kMinHeight = 60;      // a row without icons
    static constexpr float kTallHeight = 130;    // taller rows stack their buttons
    static constexpr int kIconResolution = 150;  // pixels; an icon shows at half that size
    static constexpr float kBlankIconSize = 75;  // while no icon can be drawn

    engine::Ref<Button> button;  // the row itself
    std::vector<engine::Ref<Button>> removeButtons;
    std::vector<engine::Ref<Button>> duplicateButtons;
    std::vector<engine::Ref<Button>> useButtons;
    engine::Ref<engine::Transform> selectedMark;
    engine::Ref<engine::Transform> horizontalButtonsHolder_Right;
    engine::Ref<engine::Transform> verticalButtonsHolder_Right;
    engine::Ref<engine::Transform> horizontalButtonsHolder_Left;
    engine::Ref<engine::Transform> verticalButtonsHolder_Left;
    engine::Ref<ReorderingModule> elementOrderModule;
    engine::Ref<engine::Image> iconTemplate;
    engine::Ref<engine::RectTransform> iconsHolder;  // its first child is the stage number
    engine::Ref<TextAdapter> stageIdText;
    std::shared_ptr<Stage> stage;
    std::vector<engine::Ref<engine::Image>> icons;  // one per part, in stage order

    void Initialize(std::shared_ptr<Stage> shown);
    void AddIcon(Part* part, int index);
    void RemoveIcon(int index);
    // Stops following the stage and destroys the row.
    void Destroy();
    // The row takes the size of its icons, its number and its buttons now, as it does every frame.
    void SizeNow() override;

protected:
    void Update() override;

private:
    static void SetShown(engine::Transform* holder, bool shown);
    // The icons' scale that leaves room in the list beside them for the button set `buttons`: 1 where
    // they fit.
    float IconsScale(const engine::Transform* buttons) const;

    int shownStageId_ = 0;
    bool idShown_ = false;
};

}  // namespace Tavo
