#pragma once
#include "src/app/services/BuildManager.h"
#include "src/audio/SoundEffect.h"
#include "src/builds/ExampleRocket.h"
#include "src/ui/menus/MenuElement.h"
#include "src/ui/menus/MenuOpenState.h"

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

class AreaSelect;
class BuildCamera;
class BuildGridSize;
class BuildSelector;
class BuildTutorial;
class Button;
class GameInputScreen;
class MusicPlayer;
class Part;
class PickGrid;
class PopupAnimation;
class PostProcessing;
class SharingMenu;
class SizesItself;
struct InputEndData;
struct InputStartData;
struct LongClickData;
struct NotStationaryData;
struct TouchDelta;
struct ZoomData;

// The build scene's one manager: wires the build input screen to the grids, camera and menus, restores the
// design in progress and keeps it saved, owns the scene's main menu and is the way out of the scene,
// into a launch after the launch checks among others.
class BuildSceneManager : public BuildManager {
public:
    static inline engine::Ref<BuildSceneManager> main;

    // The screen units the no-fuel-source popup sits above its engine, and how long it stays.
    static constexpr float kNoFuelPopupRise = 35.0f;
    static constexpr float kNoFuelPopupSeconds = 4.0f;
    // Rockets of this many parts or more skip the fuel-source check.
    static constexpr int kFuelCheckPartLimit = 100;
    // How near a held part a press must be to open its information.
    static constexpr float kHeldPartClickThreshold = 0.3f;

    engine::Ref<GameInputScreen> build_Input;
    engine::Ref<BuildCamera> buildCamera;
    engine::Ref<BuildGridSize> buildGridSize;
    engine::Ref<BuildSelector> selector;
    engine::Ref<AreaSelect> areaSelect;
    engine::Ref<PickGrid> pickGrid;
    engine::Ref<SharingMenu> downloadMenu;
    SoundEffect destroyPartSound;
    engine::Ref<MusicPlayer> music;
    engine::Ref<PostProcessing> postProcessing;
    engine::Ref<Button> launchButton;  // its child text reads "Launch" or "Launch Anyway"
    engine::Ref<Button> menuButton;    // the launch button keeps clear of it
    engine::Ref<PopupAnimation> noFuelSourcePopup;
    std::vector<ExampleRocket> exampleRockets;

    // Present while the no-fuel-source popup points at an engine.
    std::optional<engine::Vector2> noFuelSourcePosition;
    bool symmetryMode = false;
    MenuOpenState partInfoMenu;  // the part information opened by a long press or right click

    // The launch checks, then the hand-over to the flight.
    void Launch();
    // The scene's main menu.
    void OpenMenu();
    // The main menu's elements in order, for the menu and for tests that read its rows.
    std::vector<MenuElement> MenuElements();
    void OpenSaveMenu();
    void OpenLoadMenu();
    void AskClear();
    void ToggleStagingMode();
    void ToggleSymmetryMode();
    void UploadPC();
    // The exits; each writes the persistent build first.
    void ResumeGame();
    void ExitToSpaceCenter();
    void ExitToHome() override;
    void GoToLaunch(bool resetRotation);
    // Selects the whole active grid so that the next drag moves the rocket.
    void SelectAllActiveParts();
    void OpenExampleRocketsMenu();
    // Loads the example rocket's design as one undo step; a design that does not parse is reported, the
    // build kept.
    void LoadExampleRocket(const ExampleRocket& rocket);

    // Launch check helpers.
    void AddWarning(std::string_view warning);
    void HideNoFuelSourcePopup();
    void ConfirmOrientationAndLaunch();
    const std::string& warnings() const { return warnings_; }
    // The first engine of the active grid whose fuel flows find no tank through the design's joints, or
    // null: groups in split order, parts in group order, engines in part order.
    static Part* FindEngineWithoutFuelSource(const std::vector<Part*>& parts);

    // How many pointers are down on the build input screen; a hook, so tests can put a second finger down.
    std::function<int()> TouchesOnInput = [this] { return CountTouchesOnInput(); };

    // Pointer events of the build input screen.
    void OnInputStart(const InputStartData& data);
    void OnNotStationary(const NotStationaryData& data);
    void OnInputEnd(const InputEndData& data);
    void OnLongClick(const LongClickData& data);
    void OnZoom(const ZoomData& data);
    void OnDrag(const TouchDelta& delta);
    // The information of the part under the screen point (held parts first); on empty space an area
    // selection when allowed.
    void OpenPartInfoAt(engine::Vector2 screenPoint, bool allowAreaSelect);

    // Runs `action` when given, then starts the build tips.
    void BeginBuilding(const std::function<void()>& action);

    void UpdateBuildSpaceSize() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int CountTouchesOnInput() const;
    void AskBuildNew();
    void SaveEveryTenSeconds();
    void SetLaunchText(bool launchAnyway);
    void KeepLaunchClearOfMenu();
    void KeepLeftColumnOneWidth();
    void KeepTipsClear();
    void FindTipObstacles(std::vector<engine::Rect>& found);
    engine::Vector2 ScreenToWorld(engine::Vector2 screenPoint) const;

    std::string warnings_;
    float launchFullWidth_ = 0.0f;        // the launch button's width where there is room for all of it
    float launchPlacedForWidth_ = -1.0f;  // the screen width the launch button was last fitted to
    // What the build tips were last placed for: the screen and the edges of the columns they stand between.
    struct TipsPlace {
        engine::Vector2 screen{-1.0f, -1.0f};
        float leftColumnRight = -1;
        float columnLeft = -1;
        bool operator==(const TipsPlace&) const = default;
    };
    TipsPlace tipsPlacedFor_;
    engine::Vector2 tipsLeftPlace_{-1.0f, -1.0f};      // where the scene put them: left, over the skin menus
    float tipsFullWidth_ = 0;                          // the scene's width of a tip
    float tipsTextInset_ = 0;                          // a tip's width beside its text's
    std::vector<engine::Rect> tipObstacles_;           // kept lists: no new ones each frame
    std::vector<engine::Rect> tipsPlacedAround_;       // the hints and statistics the tips were placed for
    std::vector<SizesItself*> sizedNow_;
    float leftColumnWidth_ = -1.0f;  // the width the left column's buttons were last given
    engine::Ref<BuildTutorial> tutorial_;
    // Tells a scheduled hide from a later showing of the popup.
    std::uint64_t popupShowing_ = 0;
};

}  // namespace Tavo
