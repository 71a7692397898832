#pragma once
#include "src/notifications/UpdateMode.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class RawImage;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tavo {

class BasicMenu;
class Button;
class TextAdapter;

// The popups that show one notification: a video, an update with its patch notes, a piece of
// development news. Lives in the base scene.
class AnnouncementMenus : public engine::Behaviour {
public:
    using ImageDone = std::function<void(bool success, std::shared_ptr<engine::Texture> texture)>;
    using Clock = std::chrono::steady_clock;

    static inline engine::Ref<AnnouncementMenus> main;

    // A notification opened again within this span (a push and the home list naming the same one) shows
    // nothing.
    static constexpr std::chrono::seconds kRepeatSpan{15};
    // Wider popup pictures are scaled down to this width.
    static constexpr float kMaxPictureWidth = 650;
    // A larger picture is a failed download, before anything is decoded.
    static constexpr std::size_t kMaxPictureBytes = std::size_t{8} << 20;
    static constexpr std::chrono::seconds kPictureTimeout{60};
    static constexpr std::string_view kLayoutTag = "<quad payload=";
    static constexpr std::string_view kHandmadeLayout = "handmade_announce";

    // The video popup.
    engine::Ref<BasicMenu> videoMenu;
    engine::Ref<TextAdapter> videoTitle;
    engine::Ref<engine::RawImage> videoThumbnail;
    engine::Ref<Button> viewVideoButton;
    engine::Ref<engine::SceneObject> defaultVideoMenu;
    engine::Ref<engine::SceneObject> handmadeAnnounceMenu;
    // The update popup.
    engine::Ref<BasicMenu> updateMenu;
    engine::Ref<TextAdapter> updateTitle;
    engine::Ref<TextAdapter> patchNotes;
    engine::Ref<Button> updateButton;
    engine::Ref<Button> playButton;
    // The development news popup.
    engine::Ref<BasicMenu> peakMenu;
    engine::Ref<TextAdapter> peakTitle;
    engine::Ref<engine::RawImage> peakImage;
    engine::Ref<TextAdapter> peakText;

    // Every opening that passed the repeat guard, while younger than kRepeatSpan.
    std::vector<std::pair<int, Clock::time_point>> recentlyShown;
    std::string videoLink;
    int videoId = -1;
    bool videoFromPush = false;
    int updateId = -1;
    bool updateFromPush = false;
    // What "now" is for the repeat guard (tests move it).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    void OpenVideo(const std::string& title, const std::string& pictureUrl, const std::string& videoLink,
                   int notificationId, bool fromPush);
    void OpenUpdate(const std::string& title, const std::string& patchNotes, UpdateMode mode,
                    int notificationId, bool fromPush);
    void OpenPeak(const std::string& title, const std::string& text, const std::string& pictureUrl,
                  int notificationId, bool fromPush);
    // True, and nothing is to open, when this notification opened less than kRepeatSpan ago; else the
    // opening is remembered.
    bool WasJustShown(int notificationId);

    // The buttons.
    void ViewVideo();
    void UpdateGame();
    void PlayGame();

    // Fetches a picture (only from a secure address, at most kMaxPictureBytes) and decodes it; `done` runs
    // on the main thread, also on failure, which is logged. Nothing runs when the run's main-thread queue is
    // gone before the answer.
    static void LoadRemoteImage(const std::string& url, ImageDone done);
    // A popup picture's size: its own, scaled down to kMaxPictureWidth when wider.
    static engine::Vector2 PopupPictureSize(int width, int height);
    // The title without its layout tags: they carry data, and the popup's text draws no pictures in text.
    static std::string ShownTitle(std::string_view title);
    // The text between kLayoutTag and the next ";" (to the end without one); none without the tag.
    static std::optional<std::string> LayoutPayload(std::string_view title);

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Tavo
