/*
 * Fills and opens the three notification popups and handles their buttons. Each opening first
 * passes WasJustShown; the update popup then opens at once, while the video and news popups wait
 * for LoadRemoteImage when they have a picture to fetch. That wait outlives the call, so the
 * callbacks hold a Ref to the menu and check it, and the home screen, before they touch anything.
 * The video and update popups leave their id and push flag in members, where the button handlers
 * read them later.
 */
#include "src/notifications/AnnouncementMenus.h"

#include "src/app/CommunityLinks.h"
#include "src/app/MainThreadQueue.h"
#include "src/app/services/NotificationAnalytics.h"
#include "src/app/services/StoreLink.h"
#include "src/input/BasicMenu.h"
#include "src/menus/HomeMenu.h"
#include "src/ui/util/TextureUtils.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/device/HttpClient.h"
#include "engine/device/HttpRequest.h"
#include "engine/device/OpenURL.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/layout/LayoutProperties.h"

#include <algorithm>
#include <utility>

namespace Tavo {
namespace {

// An empty reference is skipped, here and in SetText, so a popup that lacks one of its objects
// still opens with the rest.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::Ref<TextAdapter>& label, const std::string& text) {
    if (TextAdapter* l = label.Get()) l->SetText(text);
}

// Adds the component when the image has none, so a later picture on the same image finds and
// reuses it.
engine::LayoutProperties* LayoutOf(engine::RawImage& image) {
    auto* layout = image.GetComponent<engine::LayoutProperties>();
    return layout ? layout : image.sceneObject()->AddComponent<engine::LayoutProperties>();
}

// Shows the picture at its popup size; the thumbnail also keeps that height as its least.
void ShowPicture(engine::RawImage* image, std::shared_ptr<engine::Texture> texture, bool minimumHeight) {
    if (!image || !texture) return;
    // Measured before the texture is moved into the image, since the pointer is empty afterwards.
    const engine::Vector2 size = AnnouncementMenus::PopupPictureSize(texture->width(), texture->height());
    image->SetTexture(std::move(texture));
    engine::LayoutProperties* layout = LayoutOf(*image);
    layout->SetPreferredWidth(size.x);
    layout->SetPreferredHeight(size.y);
    if (minimumHeight) layout->SetMinHeight(size.y);
    image->sceneObject()->SetActive(true);
}

// Calls `done` once on each path, so whoever waits for the picture hears of a failure too.
void Decode(const engine::HttpResponse& response, const std::string& url,
            const AnnouncementMenus::ImageDone& done) {
    if (!response.Succeeded()) {
        // With a status the log names it, such as "status 404"; a status of 0 falls back to the
        // error text of the response.
        engine::Log::Error("Picture " + url + " not loaded: " +
                           (response.status ? "status " + std::to_string(response.status) : response.error));
        done(false, nullptr);
        return;
    }
    std::shared_ptr<engine::Texture> texture = TextureUtils::FromBytes(response.Bytes());
    if (!texture) {
        engine::Log::Error("Picture " + url + " not loaded: the answer is no picture the game reads");
        done(false, nullptr);
        return;
    }
    done(true, std::move(texture));
}

// A picture may take up to its time-out: by then the player may have left the home screen, and a popup
// must not open over building or flight.
bool HomeStillUp(const char* popup, int notificationId) {
    if (HomeMenu::main) return true;
    engine::Log::Info(std::string("The ") + popup + " popup of notification " +
                      std::to_string(notificationId) + " is dropped: the home screen is no longer up");
    return false;
}

}  // namespace

void AnnouncementMenus::OnCreate() {
    main = this;
}

void AnnouncementMenus::OnStart() {
    if (Button* b = viewVideoButton.Get())
        b->onClick += engine::Handler<>::Bind(this, &AnnouncementMenus::ViewVideo);
    if (Button* b = updateButton.Get())
        b->onClick += engine::Handler<>::Bind(this, &AnnouncementMenus::UpdateGame);
    if (Button* b = playButton.Get())
        b->onClick += engine::Handler<>::Bind(this, &AnnouncementMenus::PlayGame);
}

// Entries past the span are removed first, so an id still in the list is a recent one. With the
// span of 15 seconds, an id shown at 0 is refused at 14 and allowed again at 15. A refused call
// doesn't renew the time, so repeated calls can't hold a notification back for longer.
bool AnnouncementMenus::WasJustShown(int notificationId) {
    const Clock::time_point time = now();
    std::erase_if(recentlyShown, [&](const auto& entry) { return time - entry.second >= kRepeatSpan; });
    if (std::ranges::any_of(recentlyShown, [&](const auto& entry) { return entry.first == notificationId; }))
        return true;
    recentlyShown.emplace_back(notificationId, time);
    return false;
}

// For "<quad payload=handmade_announce;>News" the text after the tag is "handmade_announce;>News",
// and the cut at the semicolon leaves "handmade_announce". Without a semicolon the search finds
// nothing and the cut keeps the whole rest.
std::optional<std::string> AnnouncementMenus::LayoutPayload(std::string_view title) {
    const std::size_t tag = title.find(kLayoutTag);
    if (tag == std::string_view::npos) return std::nullopt;
    const std::string_view rest = title.substr(tag + kLayoutTag.size());
    return std::string(rest.substr(0, rest.find(';')));
}

// Copies the text between the tags. In "New <quad payload=x;>ship" the tag starts at 4 and ends at
// 20, so "New " is copied, the search goes on at 21, and the last pass adds "ship". A "<quad" that
// is never closed is kept as text, together with all that follows it.
std::string AnnouncementMenus::ShownTitle(std::string_view title) {
    std::string shown;
    for (std::size_t at = 0;;) {
        const std::size_t tag = title.find("<quad", at);
        const std::size_t end = tag == std::string_view::npos ? tag : title.find('>', tag);
        if (end == std::string_view::npos) {
            shown += title.substr(at);
            return shown;
        }
        shown += title.substr(at, tag - at);
        at = end + 1;
    }
}

engine::Vector2 AnnouncementMenus::PopupPictureSize(int width, int height) {
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    if (w > kMaxPictureWidth) {
        const float scale = kMaxPictureWidth / w;
        w *= scale;
        h *= scale;
    }
    return {w, h};
}

void AnnouncementMenus::OpenVideo(const std::string& title, const std::string& pictureUrl,
                                  const std::string& link, int notificationId, bool fromPush) {
    // The id is remembered here, before the picture loads, so a second call during the loading is
    // turned away as well.
    if (WasJustShown(notificationId)) return;
    const engine::Ref<AnnouncementMenus> self(this);
    // The arguments are captured by value: the references may point to strings that are gone when
    // the answer comes.
    LoadRemoteImage(pictureUrl, [self, title, link, notificationId, fromPush](
                                    bool success, std::shared_ptr<engine::Texture> texture) {
        AnnouncementMenus* menus = self.Get();
        // This popup doesn't open without its picture: a failed load ends here, as does a menu or
        // home screen that is gone.
        if (!success || !menus || !HomeStillUp("video", notificationId)) return;
        // Chosen here, not at the call: a later opening may have switched it while this picture loaded.
        if (const std::optional<std::string> payload = LayoutPayload(title)) {
            if (*payload == kHandmadeLayout) {
                Show(menus->defaultVideoMenu, false);
                Show(menus->handmadeAnnounceMenu, true);
            }
        } else {
            Show(menus->defaultVideoMenu, true);
            Show(menus->handmadeAnnounceMenu, false);
        }
        SetText(menus->videoTitle, ShownTitle(title));
        // Stored together with the change of the shown title and picture, so that ViewVideo opens
        // and logs the video the player sees, even if another one is still loading.
        menus->videoLink = link;
        menus->videoId = notificationId;
        menus->videoFromPush = fromPush;
        ShowPicture(menus->videoThumbnail.Get(), std::move(texture), true);
        if (BasicMenu* menu = menus->videoMenu.Get()) menu->Open();
        NotificationAnalytics::LogPopupShown("video", notificationId, fromPush);
    });
}

// Needs no picture, so everything happens within the call, with no Ref to resolve and no check of
// the home screen.
void AnnouncementMenus::OpenUpdate(const std::string& title, const std::string& notes, UpdateMode mode,
                                   int notificationId, bool fromPush) {
    if (WasJustShown(notificationId)) return;
    SetText(updateTitle, title);
    SetText(patchNotes, notes);
    updateId = notificationId;
    updateFromPush = fromPush;
    // Set on each opening, because the popup is reused and would otherwise keep the button of the
    // last mode. At most one of the two is visible.
    if (Button* play = playButton.Get()) play->sceneObject()->SetActive(mode == UpdateMode::Play);
    if (Button* update = updateButton.Get()) update->sceneObject()->SetActive(mode == UpdateMode::Update);
    if (BasicMenu* menu = updateMenu.Get()) menu->Open();
    NotificationAnalytics::LogPopupShown("update", notificationId, fromPush);
}

void AnnouncementMenus::OpenPeak(const std::string& title, const std::string& text,
                                 const std::string& pictureUrl, int notificationId, bool fromPush) {
    if (WasJustShown(notificationId)) return;
    // Shared by the direct and the delayed path. The menu is a parameter and not captured, since
    // the delayed path must first find out whether it still exists.
    auto open = [title, text, notificationId, fromPush](AnnouncementMenus& menus,
                                                        std::shared_ptr<engine::Texture> texture) {
        SetText(menus.peakTitle, title);
        SetText(menus.peakText, text);
        // The picture is null only when the news has no address for one. The image is hidden then,
        // or the picture of an earlier popup would still show.
        if (texture)
            ShowPicture(menus.peakImage.Get(), std::move(texture), false);
        else if (engine::RawImage* image = menus.peakImage.Get())
            image->sceneObject()->SetActive(false);
        if (BasicMenu* menu = menus.peakMenu.Get()) menu->Open();
        NotificationAnalytics::LogPopupShown("peak", notificationId, fromPush);
    };
    if (pictureUrl.empty()) {
        open(*this, nullptr);
        return;
    }
    const engine::Ref<AnnouncementMenus> self(this);
    LoadRemoteImage(pictureUrl, [self, open, notificationId](bool success,
                                                             std::shared_ptr<engine::Texture> texture) {
        // News with an address whose picture fails to load isn't shown at all; only an empty
        // address opens the popup with text alone.
        if (AnnouncementMenus* menus = self.Get(); success && menus && HomeStillUp("peak", notificationId))
            open(*menus, std::move(texture));
    });
}

void AnnouncementMenus::ViewVideo() {
    NotificationAnalytics::LogPopupAction("view_video", videoId, videoFromPush);
    // The link came from the notification server.
    CommunityLinks::OpenPage(videoLink);
}

void AnnouncementMenus::UpdateGame() {
    NotificationAnalytics::LogPopupAction("update", updateId, updateFromPush);
    StoreLink::OpenStorePage(true);
}

void AnnouncementMenus::PlayGame() {
    NotificationAnalytics::LogPopupAction("play", updateId, updateFromPush);
}

// A refused address calls `done` before this returns; otherwise it runs later, from the
// main-thread queue. Callers must have their state ready before the call.
void AnnouncementMenus::LoadRemoteImage(const std::string& url, ImageDone done) {
    if (!done) return;
    if (!engine::IsSecureWebAddress(url)) {
        engine::Log::Error("Picture not loaded: '" + url + "' is no secure web address");
        done(false, nullptr);
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.timeout = kPictureTimeout;
    request.maxAnswerBytes = kMaxPictureBytes;
    // The address travels along for the log messages of Decode. The response is moved on, so the
    // picture's bytes aren't copied on the way to the main thread.
    engine::HttpClient::main().Send(std::move(request), [url, done = std::move(done)](
                                                            engine::HttpResponse response) {
        // Decoded on the main thread, where textures are made.
        MainThreadQueue::Post([url, done, response = std::move(response)] { Decode(response, url, done); });
    });
}

}  // namespace Tavo
