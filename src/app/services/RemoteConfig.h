#pragma once
#include "src/app/services/OnlineServicesData.h"

#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/device/RemoteConfigService.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

class MainThreadQueue;

// The remote-configuration service: a few values that change the game's behaviour, with built-in
// defaults. Created with the base scene; it hands the platform service the defaults, then fetches and
// activates the remote values once per run. Until they are activated every two-argument getter answers
// with the caller's default, so an offline start behaves as the callers chose.
class RemoteConfig : public engine::Behaviour {
public:
    static inline engine::Ref<RemoteConfig> main;

    // The settings file whose record gives the defaults of the server addresses and the sharing token.
    static constexpr std::string_view kOnlineServicesFile = "OnlineServices";
    static constexpr std::chrono::seconds cacheExpiration = std::chrono::hours(1);

    // The build's own addresses and token from the "OnlineServices" settings file, the defaults of their
    // remote values. A file that cannot be read leaves them empty; its content is never logged, for it
    // holds the token.
    static OnlineServicesData ReadOnlineServices();

    std::shared_ptr<engine::RemoteConfigService> config;  // taken when the services are ready
    bool defaultsLoaded = false;
    bool valuesLoaded = false;  // goes true at most once per run
    bool servicesReady = false;
    // Run once, in add order, right after the remote values are activated; added later, never run.
    engine::HandlerList<> valuesLoadedCallback;
    bool debugMessages = false;  // each step writes a log line
    // Built when the component is made, in the order the service receives them.
    std::vector<engine::RemoteConfigService::Default> defaults;

    // The caller's default while no remote values are loaded (or without an instance), else the
    // one-argument form.
    static bool GetBool(std::string_view key, bool defaultValue);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static double GetDouble(std::string_view key, double defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    // The key's current value: the service's (remote once activated, else the in-app default), or without
    // a service the defaults table; a key in neither gives the empty value (false, 0, "").
    static bool GetBool(std::string_view key);
    static std::int32_t GetInt(std::string_view key);
    static std::int64_t GetLong(std::string_view key);
    static double GetDouble(std::string_view key);
    static std::string GetString(std::string_view key);

    // The conversions of a value's text, invariant. Bool: "true"/"false" in any case, or a number that is
    // not zero. Int and long: the number truncated toward zero and clamped to the type; NaN gives 0. Text
    // that is neither gives the empty value.
    static bool ToBool(std::string_view text);
    static std::int32_t ToInt(std::string_view text);
    static std::int64_t ToLong(std::string_view text);
    static double ToDouble(std::string_view text);

    // The steps of the start-up, each on the main thread.
    void OnServicesReady(bool ready);
    void SetDefaults();
    void Fetch();
    void OnFetched(bool completed);
    void OnActivated();
    void OnConfigUpdated();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Handoff;

    // The current value's text; see the one-argument getters.
    std::string ValueText(std::string_view key) const;
    // A completion of the service, called on any thread, that runs `then` on the main thread while this
    // component lives.
    engine::RemoteConfigService::Completion OnMainThread(void (*then)(RemoteConfig&, bool));
    void BuildDefaults();

    std::shared_ptr<Handoff> handoff_;
};

}  // namespace Tavo
