#pragma once
#include "src/notifications/UpdateMode.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HttpClient;
}

namespace Tavo {

struct Notification;

// The notification list of the game's file server: once the home screen is up it offers the first
// notification the player has not seen, and it opens the notification a push message names. Remembers the
// seen ids and the version that last started. Lives in the base scene.
class NotificationsManager : public engine::Behaviour {
public:
    static inline engine::Ref<NotificationsManager> main;

    static constexpr std::int32_t CurrentVersionNumber = 5;  // written as the last played version
    // A longer notification file is a failed fetch.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    static constexpr const char* kSeenFile = "Seen_Push_Notifications";
    static constexpr const char* kLastPlayedFile = "Last_Played_Version";
    static constexpr const char* kSandboxMarker = "Notification_Enable_Sandbox";

    // Where the home screen reports that it is up, once its start questions are answered: main's
    // TryShowLocalNotifications. Tests replace it to watch the calls.
    static std::function<void()> homeScreenUp;

    // One popup to open, as the announcement popups take it.
    struct Popup {
        enum class Kind { Video, Update, Peak };
        Kind kind = Kind::Video;
        std::string title;
        std::string text;        // patch notes or news text
        std::string pictureUrl;  // video and news
        std::string videoLink;   // video
        UpdateMode mode = UpdateMode::Play;
        std::int32_t notificationId = 0;
        bool fromPush = false;
        bool operator==(const Popup&) const = default;
    };
    // Opens a popup: the announcement popups of the base scene. Tests replace it to watch.
    static std::function<void(const Popup& popup)> openPopup;

    std::int32_t lastPlayedVersion = -1;  // stored by the previous start, -1 when none
    // Null: engine::HttpClient::main().
    engine::HttpClient* http = nullptr;

    void TryShowLocalNotifications();
    // Marks the id seen, fetches its file and opens its popup once the home screen is up.
    void ShowNotification(std::int32_t id, bool fromPush);
    // GETs base address + `path` (with a random query, so no cache answers) and hands the body on, on the
    // main thread; nothing is handed on when it cannot be fetched.
    void FetchJson(const std::string& path, std::function<void(std::string body)> done);

    // Both components' debug mode: the sandbox marker exists.
    static bool IsDebugMode();
    // The home scene's title screen is there and no scene is changing.
    static bool IsHomeScreenPresent();
    // The base address of the notification files, or none (with a log line) when the server address is
    // missing or not a secure web address.
    static std::optional<std::string> BaseAddress(bool debug);
    // The seen list after a fetch: the ids seen before that the server still lists. None before: the whole
    // list.
    static std::vector<std::int32_t> SeenAfterFetch(
        const std::optional<std::vector<std::int32_t>>& seenBefore, const std::vector<std::int32_t>& listed);
    // The piece of a title after the first "</color>\n", or none.
    static std::optional<std::string> TitleProper(std::string_view title);
    // The video link: the text before the first "@".
    static std::string VideoLink(std::string_view videoUrl);

    static std::optional<std::vector<std::int32_t>> ReadSeen();
    static void WriteSeen(const std::vector<std::int32_t>& seen);

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Handoff;
    struct Waiting {
        std::int32_t id = 0;
        bool fromPush = false;
        std::shared_ptr<Notification> notification;
    };

    void OnIdsFetched(const std::string& body, const std::optional<std::vector<std::int32_t>>& seenBefore);
    void Open(const Notification& notification, std::int32_t id, bool fromPush);
    engine::HttpClient& Http() const;

    bool debug_ = false;
    std::shared_ptr<Handoff> handoff_;
    // Fetched while the home screen was not up (a scene was changing): opened once it is.
    std::vector<Waiting> waiting_;
};

}  // namespace Tavo
