// What the notification server and the push service hand the game: the id list, one notification file and
// a message's data. The first byte picks which; the rest is the file, or the data as "key=value" lines.
#include "fuzz/FuzzSupport.h"

#include "src/notifications/Notification.h"
#include "src/notifications/Notification_IDs.h"
#include "src/notifications/NotificationsManager.h"
#include "src/notifications/NotificationsReceiver.h"

#include "src/foundation/io/JsonError.h"

#include <map>
#include <optional>
#include <vector>
#include <string>

using namespace Tavo;

namespace {

// Each line splits at its first '=', so "type=a=b" gives the key "type" and the value "a=b". A
// line without '=' adds nothing, and a repeated key keeps its last value.
std::map<std::string, std::string> ReadData(std::string_view text) {
    std::map<std::string, std::string> data;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            data[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
        // The last line has no break after it. Without this exit, end + 1 would wrap round to 0,
        // nothing would be removed and the loop would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = FuzzText(data, size);
    // front() below needs at least one byte.
    if (text.empty()) return 0;
    const char kind = text.front();
    text.remove_prefix(1);
    // The character '0' is 48 and picks the id list, '1' the notification file, '2' the message
    // data. Where char is signed, a byte from 128 up can leave a negative remainder, which lands
    // in default: 255 is -1, and -1 % 3 is -1.
    switch (kind % 3) {
        case 0:
            try {
                const Notification_IDs ids = Notification_IDs::Read(text);
                // The same list goes in as both arguments, so the result may be no longer than
                // that list.
                const std::vector<std::int32_t> seen =
                    NotificationsManager::SeenAfterFetch(ids.notifications, ids.notifications);
                FuzzCheck(seen.size() <= ids.notifications.size(), "the seen list holds only listed ids");
            } catch (const JsonError&) {
            }
            break;
        case 1:
            try {
                const Notification notification = Notification::Read(text);
                // A title without a title proper skips the check; one that has it must lose at
                // least one character.
                if (const std::optional<std::string> title =
                        NotificationsManager::TitleProper(notification.title))
                    FuzzCheck(title->size() < notification.title.size(),
                              "the title proper is a piece of the title");
                const std::string link = NotificationsManager::VideoLink(notification.videoUrl);
                FuzzCheck(link.find('@') == std::string::npos, "the video link stops at the first @");
            } catch (const JsonError&) {
            }
            break;
        default: {
            const std::map<std::string, std::string> message = ReadData(text);
            // This call stands outside any try block: an exception here ends the run as a failure.
            const std::optional<NotificationsReceiver::Payload> payload =
                NotificationsReceiver::ReadPayload(message);
            if (payload) {
                // Presence is checked first because at() throws on a missing key.
                FuzzCheck(message.count("notif_id") && message.count("type"), "a payload names id and type");
                const std::string& id = message.at("notif_id");
                // Only the characters are checked: "-12" passes, "1a" does not.
                FuzzCheck(id.find_first_not_of("-0123456789") == std::string::npos,
                          "the id is decimal text only");
            }
            break;
        }
    }
    return 0;
}
