#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The platform's remote-configuration service: in-app defaults, a fetch of the remote values with a cache
// expiration, their activation, the current value of a key and a listener for newer values. Completions and
// the listener may be called on any thread; callers move them to their own. This build has no such service
// (Current() is null); tests install a scripted one.
class RemoteConfigService {
public:
    using Default = std::pair<std::string, std::variant<bool, std::string>>;
    // Told whether the task completed successfully.
    using Completion = std::function<void(bool succeeded)>;
    enum class FetchStatus { NoFetchYet, Success, Failure, Pending };

    virtual ~RemoteConfigService() = default;

    virtual void SetDefaultsAsync(std::vector<Default> defaults, Completion done) = 0;
    // `done` is told whether the task completed; whether it brought values is LastFetchStatus.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, Completion done) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    // Makes the fetched values current; `done` is told whether anything changed.
    virtual void ActivateAsync(Completion done) = 0;
    // The key's current value as text: the activated remote value, else the in-app default, else "".
    virtual std::string Value(std::string_view key) const = 0;
    // Called whenever the service learns of newer remote values; they are not active until activated.
    virtual void SetUpdateListener(std::function<void()> listener) = 0;

    // The service of this device, or null. Any thread.
    static std::shared_ptr<RemoteConfigService> Current();
    // Replaces the service (null: none again). Any thread.
    static void Install(std::shared_ptr<RemoteConfigService> service);
};

}  // namespace engine
