/*
 * Checks a queue that takes actions from worker threads and runs them on the main thread, one per
 * frame in the order they came. The test's own thread plays the main thread: it steps the driver,
 * and each step lets the queue run its next action. Actions note their name and thread when they
 * run, so the tests can compare what has run after each frame. The last test goes through the
 * static post function, which finds the queue itself and reports whether the action was taken.
 */
#include "src/app/MainThreadQueue.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    MainThreadQueueTest() {
        queue = engine::SceneObject::Create("Queue")->AddComponent<MainThreadQueue>();
        driver.Step();  // started
    }

    std::function<void()> Record(std::string name) {
        // The thread id is read when the action runs, not when it is made or queued, so it shows
        // who executed it.
        return [this, name] { ran.push_back({name, std::this_thread::get_id()}); };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& r : ran) out.push_back(r.name);
        return out;
    }

    struct Run {
        std::string name;
        std::thread::id thread;
    };
    testing::LogCounter log;
    engine::HeadlessDriver driver;
    MainThreadQueue* queue = nullptr;
    std::vector<Run> ran;
};

TEST_F(MainThreadQueueTest, ActionsFromAWorkerRunOnePerFrameInOrderOnTheMainThread) {
    ASSERT_EQ(MainThreadQueue::main.Get(), queue);
    std::thread worker([this] {
        queue->QueueAction(Record("a"));
        queue->QueueAction(Record("b"));
        queue->QueueAction(Record("c"));
    });
    // Joined before the first step, so all three actions are waiting and the result of each frame
    // is fixed. The fourth expected row equals the third: an empty queue adds nothing.
    worker.join();
    const std::vector<std::vector<std::string>> expected = {
        {"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        driver.Step();
        EXPECT_EQ(Names(), expected[frame]) << "after frame " << frame + 1;
    }
    for (const Run& run : ran) EXPECT_EQ(run.thread, std::this_thread::get_id()) << run.name;
}

TEST_F(MainThreadQueueTest, ActionsQueuedByAnActionRunInLaterFrames) {
    queue->QueueAction([this] {
        // The empty thread id is a filler, as this test compares names only.
        ran.push_back({"outer", {}});
        queue->QueueAction(Record("inner"));
    });
    driver.Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"outer"});
    driver.Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadQueueTest, AThrowingActionIsLoggedAndGoneWhileTheRestStayQueued) {
    queue->QueueAction([] { throw std::runtime_error("queued action failed"); });
    queue->QueueAction(Record("after"));
    // The failing action uses up its frame: "after" does not run in this step but in the next one.
    driver.Step();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(log.last(), "queued action failed");
    driver.Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"after"});
    driver.Step();
    EXPECT_EQ(ran.size(), 1u);
}

// An action that waits for a worker which itself queues: the worker must not block on the queue while the
// action runs. Bounded waits, so a regression fails instead of hanging.
TEST_F(MainThreadQueueTest, AnActionCanWaitForAWorkerThatQueues) {
    bool workerFinished = false;
    queue->QueueAction([this, &workerFinished] {
        std::promise<void> queued;
        std::future<void> done = queued.get_future();
        std::thread worker([this, &queued] {
            queue->QueueAction(Record("from worker"));
            queued.set_value();
        });
        workerFinished = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        // The worker uses the promise by reference, and that promise is local to this action, so
        // the action may not return before the worker has ended.
        worker.join();
    });
    driver.Step();
    EXPECT_TRUE(workerFinished);
    driver.Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"from worker"});
}

TEST_F(MainThreadQueueTest, ManyProducersLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kEach = 25;
    std::atomic<int> total = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) queue->QueueAction([&total] { ++total; });
        });
    for (int frame = 0; frame < 30; ++frame) driver.Step();  // consuming while they produce
    for (auto& worker : workers) worker.join();
    // With one action per frame, 100 steps (4 threads of 25 actions) empty the queue even if the
    // 30 frames above ran none. The workers are joined first, so nothing is added after this.
    driver.StepFrames(kThreads * kEach);
    EXPECT_EQ(total.load(), kThreads * kEach);
}

TEST_F(MainThreadQueueTest, PostsFromAWorkerReachTheLiveQueueAndAreDroppedOnceItIsGone) {
    bool posted = false;
    // The join comes before the result is read, so the plain bool is never used by two threads at
    // once.
    std::thread([&] { posted = MainThreadQueue::Post(Record("worker")); }).join();
    EXPECT_TRUE(posted);
    driver.Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"worker"});

    // From here on the fixture's queue pointer is stale, so the rest of the test uses the static
    // function only.
    engine::DestroyImmediate(queue->sceneObject());
    std::thread([&] { posted = MainThreadQueue::Post(Record("late")); }).join();
    EXPECT_FALSE(posted) << "a worker that outlives the queue must not reach it";
    driver.Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"worker"});
}

}  // namespace
}  // namespace Tavo
