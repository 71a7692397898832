/*
 * Converts the game's event parameters one by one and passes them to the device's analytics
 * service. LogEventPairs first gathers its list into a table, then takes the same way through
 * LogEvent.
 */
#include "src/app/services/AnalyticsLogger.h"

#include "engine/device/Analytics.h"

#include <stdexcept>

namespace Tavo {
namespace {

engine::Analytics::Value Converted(const AnalyticsLogger::Value& value) {
    // std::visit picks the overload for the type held. A type added to Value needs an overload of
    // its own here: without one it may fail to compile or be converted to one of these, as a
    // 16-bit integer would be to 32 bits.
    struct Visitor {
        engine::Analytics::Value operator()(const std::string& text) const { return text; }
        engine::Analytics::Value operator()(float number) const { return static_cast<double>(number); }
        engine::Analytics::Value operator()(std::int32_t number) const { return std::int64_t{number}; }
        engine::Analytics::Value operator()(bool flag) const { return std::string(flag ? "True" : "False"); }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

void AnalyticsLogger::LogEvent(std::string_view name, const Table& parameters) {
    if (parameters.empty()) {
        engine::Analytics::LogEvent(name);
        return;
    }
    std::vector<engine::Analytics::Parameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [key, value] : parameters) converted.push_back({key, Converted(value)});
    engine::Analytics::LogEvent(name, std::move(converted));
}

void AnalyticsLogger::LogSimpleEvent(std::string_view name) {
    engine::Analytics::LogEvent(name);
}

void AnalyticsLogger::LogEventPairs(std::string_view name, const Pairs& pairs) {
    Table table;
    for (const auto& [key, value] : pairs) {
        // Checked before Set, which would put the second value in place of the first. The throw
        // comes before LogEvent is reached, so no part of the event goes out.
        if (table.Contains(key))
            throw std::invalid_argument("The event " + std::string(name) + " names the parameter '" + key +
                                        "' twice.");
        table.Set(key, value);
    }
    LogEvent(name, table);
}

}  // namespace Tavo
