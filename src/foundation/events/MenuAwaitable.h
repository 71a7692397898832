#pragma once
#include "src/foundation/events/PendingResult.h"
#include "src/foundation/util/NumberText.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Tavo {

// The result of a dialog that an asynchronous routine awaits (the ask dialog's confirm or cancel). Copies
// share the one result. In an engine routine:
//     MenuAwaitable<bool> answer = MenuGenerator::AskAsync(...);
//     if (!answer.IsCompleted()) co_await answer;   // resumes in the routine phase after it arrives
//     bool confirmed = answer.GetResult();
template <class T>
class MenuAwaitable {
public:
    MenuAwaitable() : pending(std::make_shared<PendingResult<T>>()) {}

    MenuAwaitable& GetAwaiter() { return *this; }
    bool IsCompleted() const { return pending->IsCompleted(); }
    // Runs the continuation on the thread that delivers the result, at once when it does.
    void OnCompleted(std::function<void()> continuation) {
        pending->AddContinuation([continuation = std::move(continuation)] { continuation(); });
    }
    T GetResult() const { return pending->GetResult(); }

    // Logged for every call, also for those that come too late to count.
    void SetResult(T value) {
        engine::Log::Info("Got callback. Result is: " + TextForm(value));
        pending->SetResult(std::move(value));
    }

    // What `co_await` in an engine routine waits on: the scheduler polls the result's flag in its routine
    // phase, so the routine resumes on the main thread wherever the result was delivered.
    operator engine::Until() const {
        return engine::Until{[result = pending] { return result->IsCompleted(); }};
    }

private:
    static std::string TextForm(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_same_v<T, float>)
            return NumberText::Shortest(value);
        else if constexpr (std::is_arithmetic_v<T>)
            return NumberText::Shortest(static_cast<double>(value));
        else
            return std::string(value);
    }

    std::shared_ptr<PendingResult<T>> pending;
};

}  // namespace Tavo
