/*
 * Wraps the push service's asynchronous calls for topics, tokens and channels. Each call fetches
 * the current service first and, without one, reports failure through `done` or simply returns.
 * Answers from the service are copied into an action for the main-thread queue, so `done` never
 * runs on the service's own thread.
 */
#include "src/notifications/PushTopics.h"

#include "src/app/MainThreadQueue.h"

#include "engine/core/Log.h"
#include "engine/device/PushService.h"

#include <memory>
#include <utility>

namespace Tavo {
namespace {

// Runs `action` on the main thread: the service may answer on any thread. Without the queue nothing could
// carry the answer safely, so it is dropped with a log line.
void OnMainThread(std::function<void()> action) {
    MainThreadQueue* queue = MainThreadQueue::main.Get();
    if (!queue) {
        engine::Log::Error(
            "Push messages: an answer of the push service is dropped, there is no main-thread queue");
        return;
    }
    queue->QueueAction(std::move(action));
}

}  // namespace

// Topic "5" becomes "/topics/5", or "/topics/5devmode" in debug mode, which keeps debug and normal
// subscriptions apart.
std::string PushTopics::TopicName(std::string_view topic, bool debug) {
    std::string name = "/topics/" + std::string(topic);
    if (debug) name += "devmode";
    return name;
}

void PushTopics::SetSubscription(const std::string& topic, int action, bool debug,
                                 std::function<void(bool success)> done) {
    if (action != kSubscribe && action != kUnsubscribe) return;
    const std::shared_ptr<engine::PushService> service = engine::PushService::Current();
    if (!service) {
        // Called directly, before `SetSubscription` returns, so callers must be ready for `done`
        // to run at once.
        if (done) done(false);
        return;
    }
    const std::string name = TopicName(topic, debug);
    auto answered = [done = std::move(done), debug, name](bool succeeded, const std::string& fault) {
        // Everything is captured by value, because the references passed in may be gone when the
        // queue runs this.
        OnMainThread([done, debug, name, succeeded, fault] {
            if (debug && !succeeded) engine::Log::Error("Push topic " + name + " failed: " + fault);
            if (done) done(succeeded);
        });
    };
    if (action == kSubscribe)
        service->Subscribe(name, std::move(answered));
    else
        service->Unsubscribe(name, std::move(answered));
}

void PushTopics::RefreshToken(std::function<void(bool success, std::string token)> done) {
    const std::shared_ptr<engine::PushService> service = engine::PushService::Current();
    if (!service) {
        if (done) done(false, {});
        return;
    }
    // The new token is asked for once the old one is gone, whatever became of the deletion.
    service->DeleteToken([service, done = std::move(done)](bool, const std::string&) {
        // Capturing `service` in the outer callback keeps it alive until this second request is
        // made.
        service->GetToken([done](bool succeeded, const std::string& token) {
            OnMainThread([done, succeeded, token] {
                // Whatever text comes with a failure is replaced by an empty token.
                if (done) done(succeeded, succeeded ? token : std::string());
            });
        });
    });
}

void PushTopics::RegisterChannel(const std::string& id, const std::string& name,
                                 const std::string& description) {
    const std::shared_ptr<engine::PushService> service = engine::PushService::Current();
    if (!service) return;
    engine::PushService::Channel channel;
    channel.id = id;
    channel.name = name;
    channel.description = description;
    service->RegisterChannel(channel);
}

}  // namespace Tavo
