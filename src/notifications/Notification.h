#pragma once
#include "src/foundation/io/JsonField.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace Tavo {

// One notification file of the server.
struct Notification {
    static constexpr std::int32_t kVideo = 0;
    static constexpr std::int32_t kUpdate = 1;
    static constexpr std::int32_t kPeak = 3;  // development news; 2 and others show nothing

    std::int32_t type = 0;
    std::string title;     // a coloured header line, "</color>\n", then the title proper
    std::string imageUrl;  // picture of a video or development-news popup
    std::string videoUrl;  // the video link: only the text before the first "@" counts
    std::string message;   // patch notes of an update, text of development news
    std::int32_t latestVersion = 0;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("type", &Notification::type),
                          JsonField("title", &Notification::title),
                          JsonField("imageUrl", &Notification::imageUrl),
                          JsonField("videoUrl", &Notification::videoUrl),
                          JsonField("message", &Notification::message),
                          JsonField("latestVersion", &Notification::latestVersion)};
    }

    // Reads the file's text; every member must be there, spelt exactly. Throws JsonError.
    static Notification Read(std::string_view text);
};

}  // namespace Tavo
