#pragma once
#include "src/app/Base.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/world_base/Difficulty.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"

#include <memory>

namespace Tavo::testing {

// An open world of the given difficulty whose mode allows cheats or not, as Base::worldBase while it
// lives; no world before and after.
class StandInWorld {
public:
    class StandInWorldBase : public WorldBaseManager {
    public:
        bool allowsCheats = false;
        bool AllowsCheats() const override { return allowsCheats; }
    };

    explicit StandInWorld(Difficulty difficulty, bool allowsCheats = false) {
        object_ = engine::SceneObject::Create("World Base");
        manager = object_->AddComponent<StandInWorldBase>();
        manager->allowsCheats = allowsCheats;
        manager->settings = std::make_shared<WorldSettings>();
        manager->settings->difficulty = difficulty;
        manager->insideWorld.SetValue(true);
        Base::worldBase = manager;
    }
    ~StandInWorld() {
        Base::worldBase = nullptr;
        engine::DestroyImmediate(object_);
    }
    StandInWorld(const StandInWorld&) = delete;
    StandInWorld& operator=(const StandInWorld&) = delete;

    StandInWorldBase* manager = nullptr;

private:
    engine::SceneObject* object_ = nullptr;
};

}  // namespace Tavo::testing
