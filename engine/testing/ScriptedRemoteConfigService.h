#pragma once
#include "engine/device/RemoteConfigService.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

// A remote-configuration service that does what a test tells it: every task waits until the test finishes
// it, on the test's thread or on a worker of its own. Install() makes it the device's service for as long as
// the returned handle lives.
class ScriptedRemoteConfigService final : public RemoteConfigService {
public:
    // What a successful fetch brings, key -> text.
    std::map<std::string, std::string, std::less<>> remoteValues;
    // Completions are called on a worker thread (joined before the Finish call returns).
    bool finishOnWorker = false;

    // Installs a fresh service; uninstalls it when the handle goes.
    static std::shared_ptr<ScriptedRemoteConfigService> Install();
    ~ScriptedRemoteConfigService() override;

    void SetDefaultsAsync(std::vector<Default> defaults, Completion done) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, Completion done) override;
    FetchStatus LastFetchStatus() const override;
    void ActivateAsync(Completion done) override;
    std::string Value(std::string_view key) const override;
    void SetUpdateListener(std::function<void()> listener) override;

    // Each returns false when no such task waits.
    bool FinishSetDefaults(bool succeeded);
    // A completed fetch with status Success takes `remoteValues` as the fetched values.
    bool FinishFetch(bool completed, FetchStatus status = FetchStatus::Success);
    bool FinishActivate(bool changed = true);
    // Newer remote values arrive: they become the fetched values and the listener is told.
    bool PushUpdate(std::map<std::string, std::string, std::less<>> values);
    // Makes values current at once, as if fetched and activated.
    void SetActive(std::map<std::string, std::string, std::less<>> values);

    // What the service was asked, in order: "SetDefaults", "Fetch <seconds>", "Activate".
    std::vector<std::string> calls() const;
    std::vector<Default> defaults() const;
    bool waiting() const;  // some task is not finished

private:
    void Call(Completion done, bool succeeded) const;

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<Default> defaults_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    FetchStatus status_ = FetchStatus::NoFetchYet;
    std::vector<Completion> defaultsTasks_, fetchTasks_, activateTasks_;
    std::function<void()> listener_;
};

}  // namespace engine::testing
