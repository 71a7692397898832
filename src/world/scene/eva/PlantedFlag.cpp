#include "src/world/scene/eva/PlantedFlag.h"

#include "src/world/scene/eva/EvaManager.h"

#include <algorithm>
#include <limits>

namespace Tavo::World {

float PlantedFlag::TryWorldSelect(engine::Vector2 /*touchPosition*/) const {
    // Not selectable in the world until it has its drawn holder.
    return std::numeric_limits<float>::infinity();
}

void PlantedFlag::OnEnable() {
    if (EvaManager* manager = EvaManager::main.Get()) manager->flags.push_back(this);
}

void PlantedFlag::OnDisable() {
    if (EvaManager* manager = EvaManager::main.Get())
        std::erase_if(manager->flags,
                      [this](const engine::Ref<PlantedFlag>& flag) { return flag.Get() == this; });
}

}  // namespace Tavo::World
