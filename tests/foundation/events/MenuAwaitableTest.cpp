/*
 * Checks a one-time result that can be awaited by a callback, a blocked thread or an engine
 * routine. SetResult may come from any of the threads used here, and the first value is the one
 * kept. Each delivery writes a log line, so tests that deliver a result capture the log.
 */
#include "src/foundation/events/MenuAwaitable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

// Collects the engine log lines written during a test.
class LogCapture {
public:
    // The subscription holds a pointer to this object, and its address is also the key used to
    // unsubscribe.
    LogCapture() {
        engine::Log::SetDefaultSinkEnabled(false);
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType) {
                                   // Results are also delivered from worker threads, so lines can
                                   // arrive while another thread reads them.
                                   std::lock_guard lock(mutex);
                                   lines.emplace_back(message);
                               });
    }
    // Unsubscribes before the mutex and the lines are destroyed, so no message can reach them
    // afterwards.
    ~LogCapture() {
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        engine::Log::SetDefaultSinkEnabled(true);
    }
    // Returns a copy made under the lock, which the caller can compare without holding it.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST(MenuAwaitable, TheFirstResultWins) {
    LogCapture log;
    MenuAwaitable<bool> answer;
    int continued = 0;
    EXPECT_FALSE(answer.GetAwaiter().IsCompleted());
    answer.OnCompleted([&] { ++continued; });
    answer.SetResult(true);
    // Logged, but it neither replaces the stored true nor runs the continuation again.
    answer.SetResult(false);
    EXPECT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.GetResult());
    EXPECT_EQ(continued, 1) << "no continuation runs twice";
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Got callback. Result is: True", "Got callback. Result is: False"}))
        << "every delivery is logged, also the late one";
}

TEST(MenuAwaitable, AResultBeforeAnyContinuationIsReadAtOnce) {
    LogCapture log;
    MenuAwaitable<bool> answer;
    answer.SetResult(false);
    EXPECT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.GetResult());
    int late = 0;
    answer.OnCompleted([&] { ++late; });
    EXPECT_EQ(late, 1) << "a continuation added afterwards runs at once";
}

TEST(MenuAwaitable, CopiesShareTheResult) {
    LogCapture log;
    MenuAwaitable<bool> dialogSide;
    // Copied before the result exists, so it can learn of it only through shared state.
    const MenuAwaitable<bool> routineSide = dialogSide;
    dialogSide.SetResult(true);
    EXPECT_TRUE(routineSide.IsCompleted());
    EXPECT_TRUE(routineSide.GetResult());
}

TEST(MenuAwaitable, WaitingOnTheMakingThreadIsAnErrorNotAHang) {
    MenuAwaitable<bool> answer;
    // This thread made the awaitable and no result is set, so GetResult throws instead of
    // blocking.
    EXPECT_THROW(answer.GetResult(), std::logic_error);
}

TEST(MenuAwaitable, AnotherThreadBlocksUntilTheResultArrives) {
    LogCapture log;
    MenuAwaitable<int> answer;
    int seen = 0;
    std::thread waiter([&] { seen = answer.GetResult(); });
    // Gives the waiter time to block in GetResult. Should it start later, it finds the result
    // ready and the test still passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    answer.SetResult(7);
    // The join has to come before seen is read, as the waiter writes it without a lock.
    waiter.join();
    EXPECT_EQ(seen, 7);
}

TEST(MenuAwaitable, DeliveredFromAWorkerThread) {
    LogCapture log;
    MenuAwaitable<bool> answer;
    std::thread::id ranOn;
    answer.OnCompleted([&] { ranOn = std::this_thread::get_id(); });
    std::thread worker([&] { answer.SetResult(true); });
    // Read before the join, because a joined std::thread no longer has the worker's id.
    const std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(ranOn, workerId) << "continuations run on the delivering thread";
    EXPECT_TRUE(answer.GetResult());
}

// A screen-like behaviour that asks and waits for the answer inside an engine routine.
class Asker : public engine::Behaviour {
public:
    MenuAwaitable<bool> answer;
    std::vector<std::string>* log = nullptr;

    engine::Routine Ask() {
        log->push_back("asked");
        // Suspends only when there is no result yet. Either way GetResult runs with a result
        // present and so doesn't throw.
        if (!answer.IsCompleted()) co_await answer;
        log->push_back(answer.GetResult() ? "confirmed" : "cancelled");
    }
};

TEST(MenuAwaitable, AnEngineRoutineAwaitsIt) {
    LogCapture capture;
    // Declared before the driver so that it outlives it, since the routine writes here through a
    // pointer.
    std::vector<std::string> log;
    engine::HeadlessDriver driver;
    auto* asker = engine::SceneObject::Create("dialog")->AddComponent<Asker>();
    asker->log = &log;
    asker->StartRoutine(asker->Ask());
    driver.StepFrames(3);
    EXPECT_EQ(log, std::vector<std::string>{"asked"}) << "still waiting";

    std::thread worker([&] { asker->answer.SetResult(true); });
    // Ensures that the result is set before the next step, which is the one that resumes the
    // routine.
    worker.join();
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"asked", "confirmed"}))
        << "resumed on the main thread, in the routine phase";
}

}  // namespace
}  // namespace Tavo
