#pragma once
#include "src/foundation/util/HandlerArg.h"
#include "engine/core/HandlerList.h"

namespace Tavo {

// The event of one pointer action of a button. Subscribers take the event's argument or nothing; the
// subscription count tells others whether anybody listens (the mouse wheel only goes to a button whose
// scroll event has subscribers). Main thread only.
template <class T>
class ButtonEvent {
public:
    using Arg = HandlerArg<T>;

    ButtonEvent() = default;
    // Subscribers belong to the event they joined; a copy starts without any.
    ButtonEvent(const ButtonEvent&) {}
    ButtonEvent& operator=(const ButtonEvent&) = delete;

    ButtonEvent& operator+=(engine::Handler<> action) {
        plainSubscribers += std::move(action);
        ++subscriberCount;
        return *this;
    }
    ButtonEvent& operator+=(engine::Handler<Arg> action) {
        argumentSubscribers += std::move(action);
        ++subscriberCount;
        return *this;
    }
    // Removes the latest equal subscription. The count drops even when there was none, as it counts
    // additions minus removals; there is no removal of argument subscribers.
    ButtonEvent& operator-=(const engine::Handler<>& action) {
        plainSubscribers -= action;
        --subscriberCount;
        return *this;
    }

    // Subscribers without argument first, then those with it; a subscriber that throws stops the rest.
    void Invoke(Arg value) const {
        plainSubscribers.Invoke();
        argumentSubscribers.Invoke(value);
    }

    int SubscriberCount() const { return subscriberCount; }
    bool IsEmpty() const { return subscriberCount <= 0; }

private:
    engine::HandlerList<> plainSubscribers;
    engine::HandlerList<Arg> argumentSubscribers;
    int subscriberCount = 0;
};

}  // namespace Tavo
