#pragma once
#include "src/app/services/SpaceCenterHub.h"
#include "src/world/saves/WorldSave.h"

#include "engine/core/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tavo {

class BasicMenu;
class Button;
class Challenge;
class EnvironmentManager;
class GameInputScreen;
class Planet;
class PostProcessing;
class ScrollElement;
class SpaceCenter;
class TechTreeView;
class TextAdapter;
namespace Cameras {
class CameraManager;
}

// The space-centre screen of a world: funds, research and challenges, and the ways into the build and
// flight scenes. It owns the world save while the hub is open (loaded at start, handed to the career and
// astronaut managers) and writes it back every 10 s and whenever the player leaves.
class HubSceneManager : public SpaceCenterHub {
public:
    static inline engine::Ref<HubSceneManager> main;

    static constexpr std::string_view kUnlockAvailable = "New part unlock is available";
    static constexpr std::string_view kHardGameKey = "Hard_Game_Msg";
    // The view looks at the assembly building from this much higher, m.
    static constexpr double kViewRaise = 75.0;
    // Earth's section starts open while it has at most this many challenges done.
    static constexpr int kExpandedMaxComplete = 4;

    // Template fields.
    std::vector<engine::Ref<TextAdapter>> fundsTexts;
    engine::Ref<engine::SceneObject> funds;
    engine::Ref<TextAdapter> researchButtonText;  // its parent object is the button
    engine::Ref<BasicMenu> researchTab;
    engine::Ref<TechTreeView> tree_Research;
    engine::Ref<SpaceCenter> spaceCenter;
    engine::Ref<Cameras::CameraManager> worldCamera;
    engine::Ref<EnvironmentManager> environment;
    engine::Ref<PostProcessing> postProcessing;
    engine::Ref<GameInputScreen> hub_Input;
    engine::Ref<engine::SceneObject> challengesInfo;
    engine::Ref<TextAdapter> challengesInfoTitle;
    engine::Ref<TextAdapter> challengesInfoText;
    engine::Ref<TextAdapter> challengesButtonText;
    engine::Ref<BasicMenu> challengesTab;
    engine::Ref<ScrollElement> challengesScroller;
    engine::Ref<engine::RectTransform> planetTitlePrefab;
    engine::Ref<Button> resumeGameButton;
    engine::Ref<engine::SceneObject> challengesButton;
    engine::Ref<engine::SceneObject> astronautsButton;
    engine::Ref<engine::SceneObject> tutorialsButton;

    // Run time: the save loaded at start, shared with the career and astronaut managers.
    WorldSave worldSave;

    void OpenResearch();
    void CloseResearch();
    void OpenAchievements();
    void OpenAstronauts();
    void OpenTutorials();
    void EnterBuild() override;
    void ResumeGame();
    void ExitToMainMenu() override;
    void OpenMenu();
    void UpdateCareerProgressText() override;

    void LoadWorld();
    void SaveWorld();
    void UpdateFundsTexts();
    void CreateChallengesList();

    // Leaving research or the hub waits while a career player holds funds, has bought nothing yet and
    // can afford something the tree offers now; the toast says so.
    static bool MustBuyFirstUnlock();
    // The planets of the loaded system, star first, each followed by its satellites' subtrees.
    static std::vector<Planet*> PlanetTreeOrder();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowFirstSessionMessages();
    // Refused with the toast when MustBuyFirstUnlock.
    bool RefuseLeaving() const;
};

}  // namespace Tavo
