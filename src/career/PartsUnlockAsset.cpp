#include "src/career/PartsUnlockAsset.h"

#include "src/app/GameIcons.h"
#include "src/career/CareerManager.h"
#include "src/parts/Part.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Tavo {

bool PartsUnlockAsset::IsComplete() const {
    if (name == kBasics) return true;
    // Without a career manager nothing is held back, as everywhere else.
    const CareerManager* career = CareerManager::main.Get();
    return !career || career->HasUpgrade(name);
}

bool PartsUnlockAsset::HoldsPart(const std::string& templateName) const {
    return std::any_of(parts.begin(), parts.end(), [&](const VariantRef& variant) {
        return variant.part && variant.part->sceneObject()->name() == templateName;
    });
}

PartsUnlockAsset::Registry PartsUnlockAsset::LoadRegistry() {
    Registry packs = GameIcons::GetNamedFiles_Dictionary<PartsUnlockAsset>(kFolder);
    if (!packs.contains(kBasics))
        engine::Log::Error(std::string("Career: no \"") + kBasics + "\" parts pack under " + kFolder +
                           "; a career starts with no parts");
    return packs;
}

}  // namespace Tavo
