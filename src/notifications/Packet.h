#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/notifications/PeakData.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Tavo {

// The development news as the sharing service sends them: a version number and the messages, both as
// text (the messages are JSON of their own).
struct Packet {
    std::string version;
    std::string peakData;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("version", &Packet::version), JsonField("peakData", &Packet::peakData)};
    }

    // The packet of the service's answer; none for text that is no packet (never throws).
    static std::optional<Packet> Parse(std::string_view text);
    // The version as a whole decimal number; none when it is not one.
    std::optional<int> Version() const;
    // The messages; none when `peakData` is not their JSON (never throws).
    std::optional<PeakData> ReadPeakData() const;
};

}  // namespace Tavo
