/*
 * Holds remote-configuration requests open until a test finishes them, so the state in between can
 * be observed. The Async calls log themselves and queue their completion; the matching Finish call
 * takes the oldest one, updates the state under the lock and runs the completion after releasing
 * it. Values move in stages: a successful fetch copies remoteValues to fetched_, activation copies
 * fetched_ to active_, and Value looks in active_ before the defaults.
 */
#include "engine/testing/ScriptedRemoteConfigService.h"

#include <thread>
#include <utility>

namespace engine::testing {
namespace {

// Takes the oldest waiting task.
std::optional<RemoteConfigService::Completion> Take(std::vector<RemoteConfigService::Completion>& tasks) {
    // The caller must hold mutex_. An empty queue gives nullopt, which the Finish calls turn into
    // false.
    if (tasks.empty()) return std::nullopt;
    RemoteConfigService::Completion next = std::move(tasks.front());
    tasks.erase(tasks.begin());
    return next;
}

}  // namespace

std::shared_ptr<ScriptedRemoteConfigService> ScriptedRemoteConfigService::Install() {
    auto service = std::make_shared<ScriptedRemoteConfigService>();
    RemoteConfigService::Install(service);
    // The device keeps a second handle; hand the test one whose end uninstalls.
    return std::shared_ptr<ScriptedRemoteConfigService>(service.get(),
                                                        [service](ScriptedRemoteConfigService*) {
                                                            // A service installed since then stays in place.
                                                            if (RemoteConfigService::Current() == service)
                                                                RemoteConfigService::Install(nullptr);
                                                        });
}

ScriptedRemoteConfigService::~ScriptedRemoteConfigService() = default;

void ScriptedRemoteConfigService::SetDefaultsAsync(std::vector<Default> defaults, Completion done) {
    std::lock_guard lock(mutex_);
    calls_.push_back("SetDefaults");
    // Value can read these from here on, before the task is finished; a later call replaces the
    // whole list.
    defaults_ = std::move(defaults);
    defaultsTasks_.push_back(std::move(done));
}

void ScriptedRemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration, Completion done) {
    std::lock_guard lock(mutex_);
    // The expiry is only logged: one hour gives "Fetch 3600", and no fetch is skipped for being
    // recent.
    calls_.push_back("Fetch " + std::to_string(cacheExpiration.count()));
    status_ = FetchStatus::Pending;
    fetchTasks_.push_back(std::move(done));
}

RemoteConfigService::FetchStatus ScriptedRemoteConfigService::LastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void ScriptedRemoteConfigService::ActivateAsync(Completion done) {
    std::lock_guard lock(mutex_);
    calls_.push_back("Activate");
    activateTasks_.push_back(std::move(done));
}

std::string ScriptedRemoteConfigService::Value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // The test is for the key, so an active value that is empty text still hides the default.
    if (const auto found = active_.find(key); found != active_.end()) return found->second;
    // With a name listed twice, the first entry wins.
    for (const auto& [name, value] : defaults_) {
        if (name != key) continue;
        if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
        return std::get<std::string>(value);
    }
    return "";
}

void ScriptedRemoteConfigService::SetUpdateListener(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

bool ScriptedRemoteConfigService::FinishSetDefaults(bool succeeded) {
    std::optional<Completion> done;
    {
        std::lock_guard lock(mutex_);
        done = Take(defaultsTasks_);
        if (!done) return false;
        // The defaults were stored when the task was queued, so a failure has to take them back.
        if (!succeeded) defaults_.clear();
    }
    Call(std::move(*done), succeeded);
    return true;
}

bool ScriptedRemoteConfigService::FinishFetch(bool completed, FetchStatus status) {
    std::optional<Completion> done;
    {
        std::lock_guard lock(mutex_);
        done = Take(fetchTasks_);
        if (!done) return false;
        // With `completed` false the status argument is ignored. A completed fetch with a status
        // other than Success still answers true to its completion, but leaves fetched_ as it was.
        status_ = completed ? status : FetchStatus::Failure;
        // This is a copy, so later edits of remoteValues show only after another successful fetch.
        if (completed && status == FetchStatus::Success) fetched_ = remoteValues;
    }
    Call(std::move(*done), completed);
    return true;
}

bool ScriptedRemoteConfigService::FinishActivate(bool changed) {
    std::optional<Completion> done;
    {
        std::lock_guard lock(mutex_);
        done = Take(activateTasks_);
        if (!done) return false;
        // Happens whatever `changed` says; that flag is just the answer passed to the completion.
        active_ = fetched_;
    }
    Call(std::move(*done), changed);
    return true;
}

bool ScriptedRemoteConfigService::PushUpdate(std::map<std::string, std::string, std::less<>> values) {
    std::function<void()> listener;
    {
        std::lock_guard lock(mutex_);
        // Stored even when nobody listens and the call returns false. Value does not show these
        // until an activation is finished.
        fetched_ = std::move(values);
        listener = listener_;
    }
    if (!listener) return false;
    if (finishOnWorker)
        std::thread(listener).join();
    else
        listener();
    return true;
}

void ScriptedRemoteConfigService::SetActive(std::map<std::string, std::string, std::less<>> values) {
    std::lock_guard lock(mutex_);
    active_ = std::move(values);
}

std::vector<std::string> ScriptedRemoteConfigService::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<RemoteConfigService::Default> ScriptedRemoteConfigService::defaults() const {
    std::lock_guard lock(mutex_);
    return defaults_;
}

bool ScriptedRemoteConfigService::waiting() const {
    std::lock_guard lock(mutex_);
    return !defaultsTasks_.empty() || !fetchTasks_.empty() || !activateTasks_.empty();
}

void ScriptedRemoteConfigService::Call(Completion done, bool succeeded) const {
    // The worker borrows `done`, which lives until join returns.
    if (finishOnWorker)
        std::thread([&done, succeeded] { done(succeeded); }).join();
    else
        done(succeeded);
}

}  // namespace engine::testing
