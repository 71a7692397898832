/*
 * Checks that log entries reach subscribers with the right type, text, context and thread, and
 * that the default sink prints them in the expected form. The fixture silences that sink and owns
 * a recorder; a test subscribes it, logs, then inspects a copy of what arrived. Being a fixture
 * member, the recorder outlives the local subscription that points to it.
 */
#include "engine/core/Log.h"
#include "engine/core/HandlerKey.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string message;
    std::string context;
    LogType type;
    // The thread the subscriber ran on, which shows whether delivery happens on the logging
    // thread.
    std::thread::id thread;
};

// Keeps every entry it is given; any thread may call it.
class Recorder {
public:
    // The callback holds a bare pointer to this recorder, so it must be unsubscribed before the
    // recorder goes away.
    Log::Subscriber AsSubscriber() {
        return [this](std::string_view message, std::string_view context, LogType type) {
            std::lock_guard lock(mutex_);
            // The views are copied into strings, since the text they point to need not outlive the
            // call.
            entries_.push_back(
                {std::string(message), std::string(context), type, std::this_thread::get_id()});
        };
    }
    // Returns a copy made under the lock, so callers can walk it while other threads go on
    // logging.
    std::vector<Entry> entries() {
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

// Subscribed for the length of one test, so a failing test leaves no subscriber behind.
class Subscription {
public:
    Subscription(const void* tag, Log::Subscriber subscriber) : key_(tag) {
        Log::Subscribe(key_, std::move(subscriber));
    }
    ~Subscription() { Log::Unsubscribe(key_); }
    // A copy would unsubscribe the same key a second time when destroyed.
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    HandlerKey key_;
};

class LogTest : public testing::Test {
protected:
    void SetUp() override { Log::SetDefaultSinkEnabled(false); }
    // The sink setting is global to Log, so it is switched back on for tests that run afterwards.
    void TearDown() override { Log::SetDefaultSinkEnabled(true); }
    Recorder recorder;
};

TEST_F(LogTest, ShorthandsCarryTheirType) {
    Subscription subscription(&recorder, recorder.AsSubscriber());
    struct Case {
        void (*write)(std::string_view);
        LogType type;
    };
    const Case cases[] = {
        {&Log::Info, LogType::Log},
        {&Log::Warning, LogType::Warning},
        {&Log::Error, LogType::Error},
        {&Log::Assert, LogType::Assert},
    };
    for (const Case& c : cases) c.write("entry");
    const std::vector<Entry> entries = recorder.entries();
    // Stops the test on a wrong count, because the loop below uses the same index for both lists.
    ASSERT_EQ(entries.size(), std::size(cases));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, cases[i].type) << i;
        EXPECT_EQ(entries[i].message, "entry") << i;
        EXPECT_EQ(entries[i].context, "") << i;
    }
}

TEST_F(LogTest, ExceptionCarriesWhatAndItsDynamicType) {
    Subscription subscription(&recorder, recorder.AsSubscriber());
    const std::out_of_range thrown("index 7 of 3");
    // The static type is now std::exception, so the expected "std::out_of_range" can only come
    // from the object's dynamic type.
    const std::exception& caught = thrown;
    Log::Exception(caught);
    const std::vector<Entry> entries = recorder.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, LogType::Exception);
    EXPECT_EQ(entries[0].message, "index 7 of 3");
    EXPECT_EQ(entries[0].context, "std::out_of_range");
}

TEST_F(LogTest, EveryThreadsEntriesArriveOnceOnThatThread) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 200;
    Subscription subscription(&recorder, recorder.AsSubscriber());

    // Another subscriber comes and goes throughout, so the list is replaced while writers copy it.
    std::atomic<bool> writing{true};
    const int churnTag = 0;
    std::thread churn([&] {
        while (writing.load()) {
            Log::Subscribe(HandlerKey(&churnTag), [](std::string_view, std::string_view, LogType) {});
            Log::Unsubscribe(HandlerKey(&churnTag));
        }
    });

    // Holds each writer until all eight have arrived, so their writes overlap instead of running
    // one after another.
    std::latch start(kThreads);
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&start, t] {
            start.arrive_and_wait();
            // The text names thread and index, such as "3:17", which makes all 1600 messages
            // distinct and lets a lost or doubled one be spotted.
            for (int i = 0; i < kPerThread; ++i) Log::Info(std::to_string(t) + ":" + std::to_string(i));
        });
    }
    // Filled before the joins, because a joined std::thread reports an empty id.
    std::map<std::string, std::thread::id> expected;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPerThread; ++i)
            expected[std::to_string(t) + ":" + std::to_string(i)] = writers[t].get_id();
    for (std::thread& writer : writers) writer.join();
    // Cleared only after the writers are done, so the subscriber list keeps changing for as long
    // as they log.
    writing = false;
    churn.join();

    std::map<std::string, int> seen;
    for (const Entry& entry : recorder.entries()) {
        ++seen[entry.message];
        auto it = expected.find(entry.message);
        ASSERT_NE(it, expected.end()) << entry.message;
        EXPECT_EQ(entry.thread, it->second) << entry.message;
    }
    // Each message was found in expected, so equal sizes mean none is missing; the loop after it
    // rules out duplicates.
    EXPECT_EQ(seen.size(), expected.size());
    for (const auto& [message, count] : seen) EXPECT_EQ(count, 1) << message;
}

TEST_F(LogTest, ThrowingSubscriberDoesNotStopTheOthers) {
    // Two elements give two distinct addresses, and so a separate key for each throwing
    // subscriber.
    const int tags[2] = {};
    Subscription throwsStd(&tags[0], [](std::string_view, std::string_view, LogType) {
        throw std::runtime_error("subscriber failed");
    });
    // An int is not a std::exception, so a handler for that type alone would let it through.
    Subscription throwsOther(&tags[1], [](std::string_view, std::string_view, LogType) { throw 42; });
    Subscription records(&recorder, recorder.AsSubscriber());

    Log::Error("first");
    // The second entry shows that the recorder still gets messages after the others have thrown
    // once.
    Log::Error("second");
    const std::vector<Entry> entries = recorder.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].message, "second");
}

TEST_F(LogTest, UnsubscribeStopsDelivery) {
    const HandlerKey key(&recorder);
    Log::Subscribe(key, recorder.AsSubscriber());
    Log::Info("one");
    EXPECT_TRUE(Log::Unsubscribe(key));
    Log::Info("two");
    // The key was removed above, so a repeated call reports that there was nothing to remove.
    EXPECT_FALSE(Log::Unsubscribe(key));
    const std::vector<Entry> entries = recorder.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "one");
}

TEST_F(LogTest, SubscriberMayLogFromInside) {
    const int tag = 0;
    // Would deadlock if subscribers were called under the list's lock.
    Subscription echo(&tag, [](std::string_view message, std::string_view, LogType) {
        // The test on the text ends the recursion: the nested "inner" entry does not match, so it
        // logs nothing further.
        if (message == "outer") Log::Info("inner");
    });
    Subscription records(&recorder, recorder.AsSubscriber());
    Log::Info("outer");
    const std::vector<Entry> entries = recorder.entries();
    ASSERT_EQ(entries.size(), 2u);
    // The echo subscribes first, so its nested call delivers "inner" to the recorder before
    // "outer" gets that far.
    EXPECT_EQ(entries[0].message, "inner");
    EXPECT_EQ(entries[1].message, "outer");
}

TEST_F(LogTest, DefaultSinkPrintsTypeMessageAndContext) {
    struct Case {
        bool enabled;
        LogType type;
        const char* message;
        const char* context;
        const char* printed;
    };
    // An empty context adds no line, and a context lacking a final newline gets one. The "stage 2"
    // context already ends in a newline, so no blank line follows it.
    const Case cases[] = {
        {true, LogType::Warning, "low fuel", "", "[Warning] low fuel\n"},
        {true, LogType::Log, "saved", "", "[Log] saved\n"},
        {true, LogType::Assert, "mass < 0", "", "[Assert] mass < 0\n"},
        {true, LogType::Exception, "bad part", "std::runtime_error",
         "[Exception] bad part\nstd::runtime_error\n"},
        {true, LogType::Error, "stage 2", "at Staging\nat Launch\n",
         "[Error] stage 2\nat Staging\nat Launch\n"},
        {false, LogType::Error, "hidden", "", ""},
    };
    for (const Case& c : cases) {
        Log::SetDefaultSinkEnabled(c.enabled);
        // Capturing starts and ends within each row, so a row is compared with its own output
        // alone.
        testing::internal::CaptureStderr();
        Log::Write(c.type, c.message, c.context);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << c.message;
    }
}

}  // namespace
}  // namespace engine
