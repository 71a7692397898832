/*
 * Fetches the notification list, picks the first listed id that is not in the stored seen list,
 * then fetches that notification and opens it as a popup. A push enters halfway, at
 * ShowNotification, with its id already known. Both fetches go through FetchJson, whose answers
 * cross to the main thread by way of a shared Handoff that outlives the manager. A notification
 * that arrives while the home screen is absent waits in waiting_ until Update finds the screen
 * there. Two marker files carry the seen ids and the last played version from one start to the
 * next.
 */
#include "src/notifications/NotificationsManager.h"

#include "src/notifications/AnnouncementMenus.h"
#include "src/notifications/Notification.h"
#include "src/notifications/Notification_IDs.h"

#include "src/app/Base.h"
#include "src/app/MainThreadQueue.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/RemoteConfig.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/menus/HomeMenu.h"

#include "engine/core/Log.h"
#include "engine/device/HttpClient.h"
#include "engine/device/OpenURL.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <random>
#include <utility>

namespace Tavo {
namespace {

constexpr auto kFetchTimeout = std::chrono::seconds(30);
// The bound is inclusive: a stored version of 4, or the -1 of no stored version, still gets the
// update popup, while 5, the version this code stores, does not.
constexpr std::int32_t kLastVersionOfferedAnUpdate = 4;
constexpr std::int32_t kFirstVersionWithUpdateButton = 6;

// A number in [0, 1) as invariant text, so that no cache between us and the server answers.
std::string RandomQuery() {
    // Seeded once, on the first call, and then shared by all later ones.
    static std::mt19937_64 generator{std::random_device{}()};
    const double value = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    // The shortest exact text of a double takes at most 24 characters, so 32 are enough and the
    // error code needs no check.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return "?random=" + std::string(text, end);
}

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

std::function<void()> NotificationsManager::homeScreenUp = [] {
    // Looks main up at the time of the call, so a report without a manager does nothing.
    if (NotificationsManager* manager = main.Get()) manager->TryShowLocalNotifications();
};

std::function<void(const NotificationsManager::Popup&)> NotificationsManager::openPopup =
    [](const Popup& popup) {
        AnnouncementMenus* menus = AnnouncementMenus::main.Get();
        if (!menus) {
            engine::Log::Error("Notifications: there are no announcement popups to show notification " +
                               std::to_string(popup.notificationId));
            return;
        }
        switch (popup.kind) {
            case Popup::Kind::Video:
                menus->OpenVideo(popup.title, popup.pictureUrl, popup.videoLink, popup.notificationId,
                                 popup.fromPush);
                break;
            case Popup::Kind::Update:
                menus->OpenUpdate(popup.title, popup.text, popup.mode, popup.notificationId, popup.fromPush);
                break;
            case Popup::Kind::Peak:
                menus->OpenPeak(popup.title, popup.text, popup.pictureUrl, popup.notificationId,
                                popup.fromPush);
                break;
        }
    };

// The worker's way to the main thread, cut when the manager goes.
struct NotificationsManager::Handoff {
    // Guards `queue`, which the main thread sets and clears while an HTTP answer may be reading
    // it.
    std::mutex mutex;
    MainThreadQueue* queue = nullptr;
};

void NotificationsManager::OnCreate() {
    main = this;
    handoff_ = std::make_shared<Handoff>();
    // Read once here: a marker file added or removed later has no effect on this manager's
    // addresses.
    debug_ = IsDebugMode();
}

void NotificationsManager::OnDestroy() {
    {
        // Waits for an answer that is just being queued; answers that come later find null and are
        // dropped.
        std::lock_guard lock(handoff_->mutex);
        handoff_->queue = nullptr;
    }
    // Another manager may have taken the place since, and its entry must stay.
    if (main.Get() == this) main = nullptr;
}

bool NotificationsManager::IsDebugMode() {
    return FileLocations::HasMarker(kSandboxMarker);
}

bool NotificationsManager::IsHomeScreenPresent() {
    if (!HomeMenu::main) return false;
    const SceneLoader* loader = Base::sceneLoader.Get();
    // Without a scene loader no scene counts as changing, so the title screen alone decides.
    return !loader || (!loader->isLoading && !loader->isUnloading);
}

engine::HttpClient& NotificationsManager::Http() const {
    return http ? *http : engine::HttpClient::main();
}

std::optional<std::string> NotificationsManager::BaseAddress(bool debug) {
    const std::string domain = RemoteConfig::GetString("Database_CDN_Domain");
    if (domain.empty()) {
        engine::Log::Info("Notifications: no notification server is set, nothing is fetched");
        return std::nullopt;
    }
    if (!engine::IsSecureWebAddress(domain)) {
        engine::Log::Error(
            "Notifications: the notification server is not a secure web address, nothing is fetched");
        return std::nullopt;
    }
    return domain + (debug ? "/Sandbox_Notifications" : "/Notifications");
}

std::optional<std::vector<std::int32_t>> NotificationsManager::ReadSeen() {
    std::vector<std::int32_t> seen;
    // None and an empty list mean different things to the callers: none marks a first start, on
    // which nothing is offered, while after an empty list every listed id is new.
    if (!JsonFiles::TryLoad(FileLocations::GetMarkerFile(kSeenFile), seen)) return std::nullopt;
    return seen;
}

void NotificationsManager::WriteSeen(const std::vector<std::int32_t>& seen) {
    try {
        JsonFiles::SaveJson(FileLocations::GetMarkerFile(kSeenFile), seen);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Notifications: the seen list can't be written: ") + e.what());
    }
}

std::vector<std::int32_t> NotificationsManager::SeenAfterFetch(
    const std::optional<std::vector<std::int32_t>>& seenBefore, const std::vector<std::int32_t>& listed) {
    if (!seenBefore) return listed;
    // Only what was really seen: storing the whole list would hide every other new notification for good.
    std::vector<std::int32_t> seen;
    // Keeps the order of the old list and drops repeats: seen 3, 5, 3, 8 with 5, 3, 9 listed gives
    // 3, 5. The new id 9 stays out until it is shown, and 8 goes because the server no longer
    // lists it.
    for (const std::int32_t id : *seenBefore)
        if (Contains(listed, id) && !Contains(seen, id)) seen.push_back(id);
    return seen;
}

std::optional<std::string> NotificationsManager::TitleProper(std::string_view title) {
    constexpr std::string_view separator = "</color>\n";
    const std::size_t at = title.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    // Skips the separator as well: "News</color>\nHello" gives "Hello", and a title that ends with
    // the separator gives an empty text, which still counts as a title.
    return std::string(title.substr(at + separator.size()));
}

std::string NotificationsManager::VideoLink(std::string_view videoUrl) {
    // Without an "@" the search gives npos, and substr then takes the whole text.
    return std::string(videoUrl.substr(0, videoUrl.find('@')));
}

void NotificationsManager::TryShowLocalNotifications() {
    const FilePath lastPlayed = FileLocations::GetMarkerFile(kLastPlayedFile);
    std::int32_t stored = -1;
    // Has to come before the save below, which replaces the stored version with the current one;
    // read afterwards, it would hide the update popup from every player. A failed load counts as
    // -1.
    lastPlayedVersion = JsonFiles::TryLoad(lastPlayed, stored) ? stored : -1;
    try {
        JsonFiles::SaveJson(lastPlayed, CurrentVersionNumber);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Notifications: the last played version can't be written: ") +
                           e.what());
    }

    std::optional<std::vector<std::int32_t>> seen = ReadSeen();
    // The answer can arrive after this object is gone, so the callback holds a Ref and checks it
    // instead of using `this`.
    const engine::Ref<NotificationsManager> self = this;
    FetchJson("/Notification_IDs.txt", [self, seen](std::string body) {
        if (NotificationsManager* manager = self.Get()) manager->OnIdsFetched(body, seen);
    });
}

void NotificationsManager::OnIdsFetched(const std::string& body,
                                        const std::optional<std::vector<std::int32_t>>& seenBefore) {
    Notification_IDs ids;
    try {
        ids = Notification_IDs::Read(body);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Notifications: the notification list can't be read: ") + e.what());
        return;
    }
    // Written before a notification is shown, because ShowNotification reads the file back and
    // adds its own id. With 1, 2 seen and 2, 3, 4 listed, the file first becomes 2, then 2, 3, and
    // 4 is left for the next start.
    WriteSeen(SeenAfterFetch(seenBefore, ids.notifications));
    if (!seenBefore) return;  // the first start: every current notification counts as seen
    for (const std::int32_t id : ids.notifications) {
        if (!Contains(*seenBefore, id)) {
            ShowNotification(id, false);
            return;  // one per start
        }
    }
}

void NotificationsManager::ShowNotification(std::int32_t id, bool fromPush) {
    std::vector<std::int32_t> seen = ReadSeen().value_or(std::vector<std::int32_t>{});
    // The id is stored before its file is requested, so it counts as seen even if the fetch or the
    // reading fails. A repeated push adds no second entry.
    if (!Contains(seen, id)) {
        seen.push_back(id);
        WriteSeen(seen);
    }
    const engine::Ref<NotificationsManager> self = this;
    FetchJson("/Notification_" + std::to_string(id) + ".txt", [self, id, fromPush](std::string body) {
        NotificationsManager* manager = self.Get();
        if (!manager) return;
        std::shared_ptr<Notification> notification;
        try {
            notification = std::make_shared<Notification>(Notification::Read(body));
        } catch (const std::exception& e) {
            engine::Log::Error("Notifications: notification " + std::to_string(id) +
                               " can't be read: " + e.what());
            return;
        }
        // Checked when the answer arrives, not when the fetch began, as the scene may have changed
        // in between.
        if (IsHomeScreenPresent())
            manager->Open(*notification, id, fromPush);
        else
            manager->waiting_.push_back(Waiting{id, fromPush, std::move(notification)});
    });
}

void NotificationsManager::Update() {
    if (waiting_.empty() || !IsHomeScreenPresent()) return;
    std::vector<Waiting> ready;
    // Empties the member before opening anything, so whatever is added to waiting_ meanwhile is
    // kept for a later Update and can't disturb the loop.
    ready.swap(waiting_);
    for (const Waiting& entry : ready) Open(*entry.notification, entry.id, entry.fromPush);
}

void NotificationsManager::Open(const Notification& notification, std::int32_t id, bool fromPush) {
    // The title is checked before the type, so a notification of any type without the header line
    // is dropped.
    const std::optional<std::string> title = TitleProper(notification.title);
    if (!title) {
        engine::Log::Warning("Notifications: the title of notification " + std::to_string(id) +
                             " has no header line, nothing is shown");
        return;
    }
    Popup popup;
    popup.title = *title;
    popup.notificationId = id;
    popup.fromPush = fromPush;
    switch (notification.type) {
        case Notification::kPeak:
            popup.kind = Popup::Kind::Peak;
            popup.text = notification.message;
            popup.pictureUrl = notification.imageUrl;
            break;
        case Notification::kUpdate:
            // Only a player who came from an older version, or a new one, is offered the update.
            if (lastPlayedVersion > kLastVersionOfferedAnUpdate) return;
            popup.kind = Popup::Kind::Update;
            popup.text = notification.message;
            // A latestVersion of 5 gives Play, 6 gives Update.
            popup.mode = notification.latestVersion < kFirstVersionWithUpdateButton ? UpdateMode::Play
                                                                                    : UpdateMode::Update;
            break;
        case Notification::kVideo:
            popup.kind = Popup::Kind::Video;
            popup.pictureUrl = notification.imageUrl;
            popup.videoLink = VideoLink(notification.videoUrl);
            break;
        // An unknown type ends here without a log line, before any popup opens.
        default:
            return;
    }
    if (openPopup) openPopup(popup);
}

void NotificationsManager::FetchJson(const std::string& path, std::function<void(std::string body)> done) {
    const std::optional<std::string> base = BaseAddress(debug_);
    if (!base) return;
    MainThreadQueue* queue = MainThreadQueue::main.Get();
    if (!queue) {
        engine::Log::Error("Notifications: nothing is fetched without the main-thread queue");
        return;
    }
    engine::HttpRequest request;
    request.url = *base + path + RandomQuery();
    request.timeout = kFetchTimeout;
    request.maxAnswerBytes = kMaxFileBytes;
    {
        // Set again on each fetch, so answers go to the queue that is current now.
        std::lock_guard lock(handoff_->mutex);
        handoff_->queue = queue;
    }
    // The callback owns a share of the Handoff and never touches the manager, which may be
    // destroyed before the answer comes.
    Http().Send(std::move(request), [handoff = handoff_, path,
                                     done = std::move(done)](engine::HttpResponse response) {
        // Held until the action is queued, so OnDestroy can't cut the queue off between the check
        // and its use.
        std::lock_guard lock(handoff->mutex);
        if (!handoff->queue) return;  // the manager is gone
        handoff->queue->QueueAction([path, done, response = std::move(response)] {
            if (!response.Succeeded()) {
                engine::Log::Error(
                    "Notifications: " + path + " can't be fetched: " +
                    (response.error.empty() ? "status " + std::to_string(response.status) : response.error));
                return;
            }
            // Runs when the queue gets to it, by which time the manager may be gone; `done`
            // therefore has to check its own Ref.
            done(response.Text());
        });
    });
}

}  // namespace Tavo
