/*
 * Turns the text of the development news into a packet and, on request, its two text members into
 * a number and a message list, with parse failures logged and returned as an empty optional.
 */
#include "src/notifications/Packet.h"

#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/util/NumberText.h"

#include "engine/core/Log.h"

namespace Tavo {

std::optional<Packet> Packet::Parse(std::string_view text) {
    try {
        return JsonFiles::FromJson<Packet>(text);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The development news are no packet: ") + e.what());
        return std::nullopt;
    }
}

std::optional<int> Packet::Version() const {
    return NumberText::ReadInt(version);
}

std::optional<PeakData> Packet::ReadPeakData() const {
    try {
        // A second parse: `peakData` is a string holding JSON, so a packet can parse well and
        // still fail here.
        return JsonFiles::FromJson<PeakData>(peakData);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The development news hold no messages: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace Tavo
