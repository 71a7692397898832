#pragma once
#include "src/input/BasicMenu.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace Tavo {

class Button;
class DevelopmentMenu;
class MusicPlayer;
class TextAdapter;

// The title screen of the home scene. `main` is present only while the home scene is loaded. At start it
// plays the menu music, shows the version and the banner, then runs the update notice, the first-play
// question and the local notifications one after the other.
class HomeMenu : public BasicMenu {
public:
    // One entry of the remote "Version_Display_Data": the version text it rewrites, for one build and
    // platform, and the text shown instead ('_' already turned into blanks).
    struct VersionDisplayEntry {
        std::string version;
        int buildNumber = 0;
        std::string platform;
        std::string text;
    };
    // One entry of the remote "update_popup_v3": the display version it is for, the platform, whether the
    // update is compulsory, and the newest version shown to the player.
    struct UpdateNoticeEntry {
        std::string version;
        std::string platform;
        bool forced = false;
        std::string newVersion;
    };

    static inline engine::Ref<HomeMenu> main;

    engine::Ref<MusicPlayer> menuMusic;
    engine::Ref<TextAdapter> version;
    // Set by code: templates name no materials.
    std::shared_ptr<engine::Material> starsMaterial;
    engine::Ref<DevelopmentMenu> developmentMenu;
    engine::Ref<engine::SceneObject> homeBanner;
    engine::Ref<Button> settingsButton;
    // Shown only in a build with the mod loader.
    engine::Ref<engine::SceneObject> modsButton;

    // The display version worked out at start, for the update check.
    std::string displayVersion;

    // Buttons of the scene.
    void OpenCommunity();
    // The options menu of the tutorial videos, with the links read as it opens.
    static void OpenTutorialVideos();
    // The video tutorials; the flight, build and hub screens open them too.
    static inline std::function<void()> OpenTutorials_Static = [] { OpenTutorialVideos(); };
    // The scene's button for OpenTutorials_Static.
    void OpenTutorials();
    void OpenCredits();
    void OpenSettings();
    void OpenWebsite();
    void OpenBannerPage();
    void OpenMods();
    // Asks whether to close the game.
    void Close() override;

    // The version text to show, without the "v".
    static std::string GetDisplayVersion();
    static std::string GetDisplayVersion(std::string_view appVersion, std::string_view displayData,
                                         int buildNumber, std::string_view platform);
    // Shows the update notice when an entry applies to `displayVersion`, else runs `then` at once.
    static void CheckUpdatePopup(const std::string& displayVersion, std::function<void()> then);
    // A forced notice never runs `then`; an optional one runs it once it closes.
    static void ShowUpdatePopup(bool forced, const std::string& currentVersion, const std::string& newVersion,
                                std::function<void()> then);
    // Asks on the first launch only; `then` learns whether the build scene is being loaded.
    static void AskFirstTimePlaying(std::function<void(bool loadingBuild)> then);
    static void OnFirstPlayYes(const std::function<void(bool loadingBuild)>& then);
    static void OnFirstPlayNo(const std::function<void(bool loadingBuild)>& then);
    // Shows the banner from the second start of the app on, when the remote configuration allows it.
    void UpdateBanners();

    // The entries of the two remote strings; malformed entries are skipped.
    static std::vector<VersionDisplayEntry> ReadVersionDisplayData(std::string_view text);
    static std::vector<UpdateNoticeEntry> ReadUpdateNotices(std::string_view text);
    // "android", "ios" or "other".
    static std::string_view DevicePlatformName();

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    static constexpr float kTitleWidth = 760;
    // Keeps the title, the button column, the banner and the news button apart on every screen shape: the
    // banner moves beside or under the news button or beside the column, the title and the column shrink
    // where the screen is short, and the title gives way only where even that leaves no room.
    void FitTitle();

    struct FitKey {
        float width, height;
        bool banner;
        float gearWidth;
        bool news;
        float columnHeight;
        float titleTextWidth;  // a language's font draws the title wider or narrower
        bool operator==(const FitKey&) const = default;
    };
    std::optional<FitKey> fittedFor_;
    // The scene's places, kept from the first fit.
    std::optional<engine::Vector2> bannerPlace_;  // under the top edge
    engine::Vector2 bannerSize_;
    std::optional<engine::Vector2> titlePlace_;  // above the buttons
    std::optional<engine::Vector2> columnPlace_;
    float newsFullWidth_ = 0;  // the news button's width where there is room for all of it
};

}  // namespace Tavo
