#pragma once
#include "src/app/LinkEntry.h"
#include "src/foundation/io/JsonField.h"

#include <string>
#include <tuple>
#include <vector>

namespace Tavo {

// The record of the "CommunityLinks" settings file: the web addresses the home screen and the store link
// open. An empty address (the default of each) means the game has no such page and shows no button for it.
struct CommunityLinksData {
    std::vector<LinkEntry> community;  // the community menu, in order
    std::string website;               // the game's own web page
    std::string bannerPage;            // the page the home screen's banner advertises
    std::string storePage;             // the game's page in the app store
    std::string modsPage;              // the community's list of approved mods

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("community", &CommunityLinksData::community),
                          JsonField("website", &CommunityLinksData::website),
                          JsonField("bannerPage", &CommunityLinksData::bannerPage),
                          JsonField("storePage", &CommunityLinksData::storePage),
                          JsonField("modsPage", &CommunityLinksData::modsPage)};
    }
};

}  // namespace Tavo
