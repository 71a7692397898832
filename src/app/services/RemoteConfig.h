#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Tavo {

// The remote-configuration service: a few values that change the game's behaviour, with built-in
// defaults. Created with the base scene; while no remote values are loaded every two-argument getter
// answers with the caller's default.
class RemoteConfig : public engine::Behaviour {
public:
    static inline engine::Ref<RemoteConfig> main;

    // The caller's default without an instance or while no remote values are loaded.
    static bool GetBool(std::string_view key, bool defaultValue);

protected:
    // How the instance answers GetBool; no remote values are loaded yet, so: the default.
    virtual bool BoolValue(std::string_view key, bool defaultValue) const;

    void OnCreate() override;
};

}  // namespace Tavo
