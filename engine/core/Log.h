#pragma once
#include "engine/core/LogType.h"

#include <exception>
#include <functional>
#include <string_view>

namespace engine {

class HandlerKey;

// The engine log stream. Any thread may write; each entry reaches the subscribers on the writer's own
// thread, so subscribers do their own locking. Writing never throws.
class Log {
public:
    using Subscriber = std::function<void(std::string_view message, std::string_view context, LogType type)>;

    // `context` is a stack or other detail text, shown under the message.
    static void Write(LogType type, std::string_view message, std::string_view context = {}) noexcept;
    static void Info(std::string_view message) noexcept { Write(LogType::Log, message); }
    static void Warning(std::string_view message) noexcept { Write(LogType::Warning, message); }
    static void Error(std::string_view message) noexcept { Write(LogType::Error, message); }
    static void Assert(std::string_view message) noexcept { Write(LogType::Assert, message); }
    static void Exception(const std::exception& exception) noexcept;  // context: the exception's type

    // A subscriber that throws loses that one entry; the others still get it. After Unsubscribe returns,
    // a write already under way on another thread may still reach the subscriber once.
    static void Subscribe(const HandlerKey& key, Subscriber subscriber);
    static bool Unsubscribe(const HandlerKey& key);

    // The default sink prints "[Type] message" and the context to stderr; on unless turned off.
    static void SetDefaultSinkEnabled(bool enabled);
};

}  // namespace engine
