/*
 * Plays a push service from values a test sets beforehand. A request with a completion is logged
 * through Record, has its outcome settled, and ends in Answer, which runs the completion before
 * the request returns. Messages go the other way, from Deliver to the stored listener. One
 * non-recursive mutex guards the log, the channels and the listener, and it is free again before a
 * completion or listener runs, so those may call back into the service.
 */
#include "engine/testing/ScriptedPushService.h"

#include <thread>
#include <utility>

namespace engine::testing {

std::shared_ptr<ScriptedPushService> ScriptedPushService::Install() {
    auto service = std::make_shared<ScriptedPushService>();
    PushService::Install(service);
    // The device keeps a second handle; hand the test one whose end uninstalls.
    return std::shared_ptr<ScriptedPushService>(service.get(), [service](ScriptedPushService*) {
        // Clears the slot only while this service still holds it, so a handle that outlives a
        // later Install leaves the newer service in place.
        if (PushService::Current() == service) PushService::Install(nullptr);
    });
}

int ScriptedPushService::ApiLevel() const {
    return apiLevel;
}

bool ScriptedPushService::HasPermission(std::string_view) const {
    return permissionGranted;
}

void ScriptedPushService::RequestPermission(std::string_view permission, PermissionCompletion done) {
    Record("RequestPermission " + std::string(permission));
    const PermissionAnswer given = answer;
    // Set before the completion runs, so HasPermission already says true inside it. Any other
    // answer leaves an earlier grant standing.
    if (given == PermissionAnswer::Granted) permissionGranted = true;
    Answer([done = std::move(done), given] { done(given); });
}

void ScriptedPushService::DeleteToken(Completion done) {
    Record("DeleteToken");
    Answer([done = std::move(done)] { done(true, ""); });
}

void ScriptedPushService::GetToken(TokenCompletion done) {
    Record("GetToken");
    const bool succeeds = tokenSucceeds;
    // A failure passes an empty token, whatever the test put in `token`.
    Answer([done = std::move(done), succeeds, given = succeeds ? token : std::string()] {
        done(succeeds, given);
    });
}

void ScriptedPushService::Subscribe(const std::string& topic, Completion done) {
    Record("Subscribe " + topic);
    const bool succeeds = topicsSucceed;
    Answer([done = std::move(done), succeeds] { done(succeeds, succeeds ? "" : "scripted fault"); });
}

void ScriptedPushService::Unsubscribe(const std::string& topic, Completion done) {
    Record("Unsubscribe " + topic);
    const bool succeeds = topicsSucceed;
    Answer([done = std::move(done), succeeds] { done(succeeds, succeeds ? "" : "scripted fault"); });
}

bool ScriptedPushService::HasChannel(std::string_view id, std::string_view name) const {
    std::lock_guard lock(mutex_);
    // Both parts must match, so a known id under another name counts as no channel.
    for (const Channel& channel : channels_)
        if (channel.id == id && channel.name == name) return true;
    return false;
}

void ScriptedPushService::RegisterChannel(const Channel& channel) {
    // Record locks mutex_ itself, so it has to finish before the lock below is taken; the other
    // order would deadlock.
    Record("RegisterChannel " + channel.id);
    std::lock_guard lock(mutex_);
    channels_.push_back(channel);
}

void ScriptedPushService::SetMessageListener(MessageListener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

bool ScriptedPushService::Deliver(Message message, bool onWorker) {
    MessageListener listener;
    {
        std::lock_guard lock(mutex_);
        // The copy lets the listener run unlocked, so it may replace itself or query the service.
        listener = listener_;
    }
    if (!listener) return false;
    if (onWorker) {
        // Capturing the locals by reference works because join keeps them alive until the worker
        // ends.
        std::thread([&listener, &message] { listener(std::move(message)); }).join();
    } else {
        listener(std::move(message));
    }
    return true;
}

std::vector<std::string> ScriptedPushService::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<PushService::Channel> ScriptedPushService::channels() const {
    std::lock_guard lock(mutex_);
    return channels_;
}

bool ScriptedPushService::listening() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(listener_);
}

void ScriptedPushService::Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void ScriptedPushService::Answer(std::function<void()> completion) const {
    if (answerOnWorker)
        std::thread(std::move(completion)).join();
    else
        completion();
}

}  // namespace engine::testing
