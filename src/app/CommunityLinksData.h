#pragma once
#include "src/foundation/io/JsonField.h"

#include <string>
#include <tuple>

namespace Tavo {

// The record of the "CommunityLinks" settings file: the web addresses of the game's community pages. Empty
// (the default) means the game has no such page and its button is hidden.
struct CommunityLinksData {
    std::string youtube;  // the video channel
    std::string discord;  // the invitation to the chat community
    std::string reddit;   // the discussion forum

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("youtube", &CommunityLinksData::youtube),
                          JsonField("discord", &CommunityLinksData::discord),
                          JsonField("reddit", &CommunityLinksData::reddit)};
    }
};

}  // namespace Tavo
