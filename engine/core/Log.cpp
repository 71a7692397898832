#include "engine/core/Log.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/HandlerList.h"

#include <cxxabi.h>

#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <utility>

namespace engine {

namespace {

using Subscribers = HandlerList<std::string_view, std::string_view, LogType>;

struct State {
    std::mutex mutex;         // held only to read or replace `subscribers`, never while calling them
    Subscribers subscribers;  // copy-on-write, so a copy taken under the lock stays valid after it
    std::atomic<bool> defaultSink{true};
};

// Never destroyed, so that objects logging from their destructors at exit still find it.
State& GetState() {
    static State* state = new State;
    return *state;
}

std::string_view TypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void PrintToStderr(LogType type, std::string_view message, std::string_view context) {
    std::string text;
    text.reserve(message.size() + context.size() + 16);
    text += '[';
    text += TypeName(type);
    text += "] ";
    text += message;
    text += '\n';
    if (!context.empty()) {
        text += context;
        if (context.back() != '\n') text += '\n';
    }
    // One write, so entries from different threads don't interleave mid-line.
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// "std::out_of_range" rather than the mangled "St12out_of_range".
std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace

void Log::Write(LogType type, std::string_view message, std::string_view context) noexcept {
    // The only things that can fail here are allocations; a log call drops the entry rather than throw.
    try {
        State& state = GetState();
        if (state.defaultSink.load(std::memory_order_relaxed)) PrintToStderr(type, message, context);
        Subscribers subscribers;
        {
            std::lock_guard lock(state.mutex);
            subscribers = state.subscribers;
        }
        subscribers.Invoke(message, context, type);
    } catch (...) {
    }
}

void Log::Exception(const std::exception& exception) noexcept {
    std::string context;
    try {
        context = ReadableTypeName(typeid(exception));
    } catch (...) {
    }
    Write(LogType::Exception, exception.what(), context);
}

void Log::Subscribe(const HandlerKey& key, Subscriber subscriber) {
    assert(subscriber && "Log::Subscribe: empty subscriber");
    // Guarded here so one failing subscriber neither keeps the entry from the others nor throws into the
    // writer.
    auto guarded = [inner = std::move(subscriber)](std::string_view message, std::string_view context,
                                                   LogType type) noexcept {
        try {
            inner(message, context, type);
        } catch (...) {
        }
    };
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.subscribers += Subscribers::HandlerType::Keyed(key, std::move(guarded));
}

bool Log::Unsubscribe(const HandlerKey& key) {
    State& state = GetState();
    // Declared before the lock so the removed subscriber is destroyed after it is released: its
    // destructor may log.
    Subscribers previous;
    std::lock_guard lock(state.mutex);
    previous = state.subscribers;
    return state.subscribers.Remove(key);
}

void Log::SetDefaultSinkEnabled(bool enabled) {
    GetState().defaultSink.store(enabled, std::memory_order_relaxed);
}

}  // namespace engine
