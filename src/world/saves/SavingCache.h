#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Tavo {

struct WorldSave;

// Keeps the open world's latest saves in memory and writes and reads them on workers. For now the entry
// points the world saves and world entry call, which do nothing until the cache is built.
class SavingCache : public engine::Behaviour {
public:
    static inline engine::Ref<SavingCache> main;

    // Runs the action on the cached persistent save, when one is cached. Any thread.
    std::function<void(std::function<void(WorldSave& save)> action)> UpdateWorldPersistent =
        [](std::function<void(WorldSave&)>) {};
    // Forgets every cached save of the world being left.
    std::function<void()> OnWorldExit = [] {};

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo
