#pragma once
#include "src/logs/LogType.h"

#include "src/foundation/io/JsonField.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Tavo {

// What a flight log entry achieved and where; a world keeps the set of those already achieved. Two are
// equal when all three members are.
struct LogId {
    LogType type = LogType::Null;
    std::int32_t value = 0;             // meaning per type
    std::optional<std::string> planet;  // code name; none for height milestones

    friend auto operator<=>(const LogId&, const LogId&) = default;
    friend bool operator==(const LogId&, const LogId&) = default;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("type", &LogId::type), JsonField("value", &LogId::value),
                          JsonField("planet", &LogId::planet)};
    }
};

}  // namespace Tavo
