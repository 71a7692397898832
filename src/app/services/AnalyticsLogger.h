#pragma once
#include "src/foundation/util/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Tavo {

// The game's analytics events, turned into the device service's parameter kinds: text stays text, a float
// becomes a double, an integer a 64-bit integer, a bool the text "True" or "False".
class AnalyticsLogger {
public:
    using Value = std::variant<std::string, float, std::int32_t, bool>;
    using Table = OrderedMap<std::string, Value>;
    using Pairs = std::vector<std::pair<std::string, Value>>;

    // The parameters in the table's order; an empty table sends an event without parameters.
    static void LogEvent(std::string_view name, const Table& parameters);
    // An event without parameters.
    static void LogSimpleEvent(std::string_view name);
    // A name given twice throws std::invalid_argument, and nothing is sent.
    static void LogEventPairs(std::string_view name, const Pairs& pairs);
};

}  // namespace Tavo
