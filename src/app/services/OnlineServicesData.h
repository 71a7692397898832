#pragma once
#include "src/foundation/io/JsonField.h"

#include <string>
#include <tuple>

namespace Tavo {

// The record of the "OnlineServices" settings file: where the game's online services are and the sharing
// client's User-agent token. All empty (the default) in the shipped game, which then talks to no server.
// The token is never logged or shown.
struct OnlineServicesData {
    std::string sharingDomain;       // base address of the sharing service, no trailing slash
    std::string sharingUserAgent;    // the sharing client's User-agent token
    std::string notificationServer;  // base address of the notification file server, no trailing slash

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("sharingDomain", &OnlineServicesData::sharingDomain),
                          JsonField("sharingUserAgent", &OnlineServicesData::sharingUserAgent),
                          JsonField("notificationServer", &OnlineServicesData::notificationServer)};
    }
};

}  // namespace Tavo
