#pragma once
#include "src/app/Base.h"
#include "src/career/CareerManager.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldMode.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// An open world of one mode with the scene's career manager over a record, as a scene holds them; the
// world manager that was there before comes back afterwards. Needs a running engine.
class CareerWorld {
public:
    explicit CareerWorld(WorldMode::Mode mode = WorldMode::Mode::Career) : previous_(Base::worldBase) {
        object_ = engine::SceneObject::Create("Career World");
        auto* world = object_->AddComponent<WorldEntryManager>();
        world->settings = std::make_shared<WorldSettings>();
        world->settings->mode.mode = mode;
        Base::worldBase = world;
        career = object_->AddComponent<CareerManager>();
    }
    ~CareerWorld() {
        engine::DestroyImmediate(object_);
        Base::worldBase = previous_;
    }
    CareerWorld(const CareerWorld&) = delete;
    CareerWorld& operator=(const CareerWorld&) = delete;

    void Bought(std::vector<std::string> parts, std::vector<std::string> upgrades) {
        CareerState record;
        record.unlocked_Parts = std::move(parts);
        record.unlocked_Upgrades = std::move(upgrades);
        career->SetState(std::make_shared<CareerState>(std::move(record)));
    }

    CareerManager* career = nullptr;

private:
    engine::Ref<WorldBaseManager> previous_;
    engine::SceneObject* object_ = nullptr;
};

}  // namespace Tavo::testing
