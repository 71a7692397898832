#pragma once
#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The device's analytics service. This build sends nothing anywhere: it keeps the most recent events in
// memory, where tests (and a debugging session) read them. Any thread.
class Analytics {
public:
    using Value = std::variant<std::string, double, std::int64_t>;
    struct Parameter {
        std::string name;
        Value value;
        bool operator==(const Parameter&) const = default;
    };
    // Platform events carry named parameters; the engine's custom events carry a table (possibly empty).
    enum class Channel { Platform, EngineCustom };
    struct Event {
        Channel channel = Channel::Platform;
        std::string name;
        std::vector<Parameter> parameters;
        bool operator==(const Event&) const = default;
    };

    // An event with parameters, in their order.
    static void LogEvent(std::string_view name, std::vector<Parameter> parameters);
    // An event without parameters.
    static void LogEvent(std::string_view name);
    // The engine's own custom event, with a table of values.
    static void SendCustomEvent(std::string_view name, std::vector<Parameter> table = {});

    // Collection is switched on once the mobile services are ready; events are kept either way.
    static void SetCollectionEnabled(bool enabled);
    static bool CollectionEnabled();

    // The events kept, oldest first; at most `kept` of them.
    static constexpr std::size_t kept = 256;
    static std::vector<Event> Recent();
    static void ClearRecent();
};

}  // namespace engine
