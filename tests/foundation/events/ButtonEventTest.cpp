/*
 * Checks an event that takes two kinds of handler, one without arguments and one that gets the
 * event's argument, for call order, counting and exceptions. Each handler carries a key, and the
 * tests use different keys for handlers that must stay apart.
 */
#include "src/foundation/events/ButtonEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Only the addresses matter, as distinct identities. An index has to be 0 to 3.
const int kTags[4] = {};
engine::HandlerKey Key(int i) {
    return engine::HandlerKey(&kTags[i]);
}

struct Record {
    int id = 0;
};

TEST(ButtonEvent, PlainSubscribersRunBeforeArgumentSubscribers) {
    ButtonEvent<Record> event;
    std::vector<std::string> log;
    event += engine::Handler<const Record&>::Keyed(
        Key(0), [&](const Record& r) { log.push_back("arg " + std::to_string(r.id)); });
    event.Invoke(Record{1});
    // Subscribed after the argument handler, yet it runs first in the next call.
    event += engine::Handler<>::Keyed(Key(1), [&] { log.push_back("plain"); });
    event.Invoke(Record{2});
    EXPECT_EQ(log, (std::vector<std::string>{"arg 1", "plain", "arg 2"}));
}

TEST(ButtonEvent, CountsAdditionsMinusRemovals) {
    ButtonEvent<float> event;
    EXPECT_TRUE(event.IsEmpty());
    event.Invoke(1.0f);  // nobody listens: nothing happens

    int plain = 0;
    float scrolled = 0;
    const auto handler = engine::Handler<>::Keyed(Key(0), [&] { ++plain; });
    // Adding the same handler twice makes two subscriptions.
    event += handler;
    event += handler;
    event += engine::Handler<float>::Keyed(Key(1), [&](float amount) { scrolled += amount; });
    EXPECT_EQ(event.SubscriberCount(), 3);
    EXPECT_FALSE(event.IsEmpty());

    event -= handler;
    EXPECT_EQ(event.SubscriberCount(), 2);
    event.Invoke(0.5f);
    EXPECT_EQ(plain, 1) << "only the latest subscription went";
    EXPECT_EQ(scrolled, 0.5f);

    event -= handler;
    event -= handler;  // nothing left to remove, but the count still drops
    // Three additions minus three removals give 0, although the float handler was never removed
    // itself.
    EXPECT_EQ(event.SubscriberCount(), 0);
    EXPECT_TRUE(event.IsEmpty());
}

TEST(ButtonEvent, AThrowingSubscriberStopsTheRestOfThatCall) {
    ButtonEvent<float> event;
    int after = 0;
    // A plain handler runs first, so its exception leaves Invoke before the argument handler is
    // reached.
    event += engine::Handler<>::Keyed(Key(0), [] { throw std::runtime_error("broken button"); });
    event += engine::Handler<float>::Keyed(Key(1), [&](float) { ++after; });
    EXPECT_THROW(event.Invoke(1.0f), std::runtime_error);
    EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace Tavo
