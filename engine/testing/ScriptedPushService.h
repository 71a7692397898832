#pragma once
#include "engine/device/PushService.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::testing {

// A push service that answers as a test sets it up: every task completes at once, on the caller's thread,
// with the scripted outcome, or on a worker of its own when `answerOnWorker` is set. Install() makes it the
// device's service for as long as the returned handle lives.
class ScriptedPushService final : public PushService {
public:
    static std::shared_ptr<ScriptedPushService> Install();

    // Set up by the test (under no lock: before the code under test runs).
    int apiLevel = 33;
    bool permissionGranted = false;
    PermissionAnswer answer = PermissionAnswer::Granted;  // to the next request
    bool tokenSucceeds = true;
    std::string token = "scripted-token";
    bool topicsSucceed = true;
    bool answerOnWorker = false;

    int ApiLevel() const override;
    bool HasPermission(std::string_view permission) const override;
    void RequestPermission(std::string_view permission, PermissionCompletion done) override;
    void DeleteToken(Completion done) override;
    void GetToken(TokenCompletion done) override;
    void Subscribe(const std::string& topic, Completion done) override;
    void Unsubscribe(const std::string& topic, Completion done) override;
    bool HasChannel(std::string_view id, std::string_view name) const override;
    void RegisterChannel(const Channel& channel) override;
    void SetMessageListener(MessageListener listener) override;

    // Hands a message to the listener, on this thread or, with `onWorker`, on a worker joined before the
    // call returns. False when nobody listens.
    bool Deliver(Message message, bool onWorker = false);

    // What the service was asked, in order: "RequestPermission <name>", "DeleteToken", "GetToken",
    // "Subscribe <topic>", "Unsubscribe <topic>", "RegisterChannel <id>".
    std::vector<std::string> calls() const;
    std::vector<Channel> channels() const;
    bool listening() const;

private:
    void Record(std::string call);
    void Answer(std::function<void()> completion) const;

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<Channel> channels_;
    MessageListener listener_;
};

}  // namespace engine::testing
