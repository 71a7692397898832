#pragma once
#include "src/app/services/RemoteConfig.h"

#include "engine/core/Destroy.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/ScriptedRemoteConfigService.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Tavo::testing {

// Remote configuration as a test wants it: a remote config (the new RemoteConfig::main) whose remote values
// count as loaded, served by a scripted service that holds the in-app defaults and `values` as the active
// remote values. Keys a test does not set answer with the table's defaults, which every caller also
// passes. Needs an active scene; the object goes with the helper.
class RemoteValues {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    explicit RemoteValues(Values values = {}) {
        object_ = engine::SceneObject::Create("Remote Config");
        remote = object_->AddComponent<RemoteConfig>();
        remote->config = service;
        remote->SetDefaults();
        service->FinishSetDefaults(true);
        service->SetActive(std::move(values));
        remote->defaultsLoaded = true;
        remote->valuesLoaded = true;
    }
    ~RemoteValues() {
        if (engine::SceneObject* object = object_.Get()) engine::DestroyImmediate(object);
    }
    RemoteValues(const RemoteValues&) = delete;
    RemoteValues& operator=(const RemoteValues&) = delete;

    // Replaces the active remote values.
    void Set(Values values) { service->SetActive(std::move(values)); }
    static std::string Text(bool value) { return value ? "true" : "false"; }

    std::shared_ptr<engine::testing::ScriptedRemoteConfigService> service =
        std::make_shared<engine::testing::ScriptedRemoteConfigService>();
    RemoteConfig* remote = nullptr;

private:
    engine::Ref<engine::SceneObject> object_;
};

}  // namespace Tavo::testing
