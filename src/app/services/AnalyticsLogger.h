#pragma once
#include <functional>
#include <string_view>

namespace Tavo {

// Analytics events of the game. Until analytics arrive an event goes nowhere; tests watch the hook.
class AnalyticsLogger {
public:
    // An event without parameters.
    static inline std::function<void(std::string_view name)> LogSimpleEvent = [](std::string_view) {};
};

}  // namespace Tavo
