#pragma once
#include "tests/game/StackedPartSaves.h"

#include "src/app/AppVersion.h"
#include "src/app/Base.h"
#include "src/app/services/Astronauts.h"
#include "src/world/saves/RocketSave.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"

#include "engine/core/assets/Resources.h"

#include <memory>
#include <string>

namespace Tavo::testing {

// A capsule of our own for space walks: an inner seat with its hatch on the right (0.8, 0.4) and an outer
// seat with its hatch on the left (-0.8, 0.4), whose suit holds the seat's jet-pack fuel. It needs crew to
// give control and weighs 1 t without it.
struct CrewCapsuleWorld {
    static constexpr const char* kPart = "Crew Fixture_0_0";
    static constexpr int kInnerSeat = 0;
    static constexpr int kOuterSeat = 1;
    static constexpr float kEmptyMass = 1.0f;
    static constexpr const char* kAstronaut = "Bo";

    // The capsule's folder among the game's assets while any of these lives. Make it before the game starts:
    // parts are read once, when the base scene starts. Later games of the same test program no longer see it.
    // Counted, so a fixture holding one that makes another keeps the folder until the outer one ends.
    class PartsFolder {
    public:
        PartsFolder() {
            if (holders()++ == 0) engine::Resources::AddRoot(KESTREL_GAME_TEST_DATA_DIR);
        }
        ~PartsFolder() {
            if (--holders() == 0) engine::Resources::RemoveRoot(KESTREL_GAME_TEST_DATA_DIR);
        }
        PartsFolder(const PartsFolder&) = delete;
        PartsFolder& operator=(const PartsFolder&) = delete;

    private:
        static int& holders() {
            static int count = 0;
            return count;
        }
    };

    // The open world's persistent save: the capsule alone on Earth's pad with Bo in its outer seat, the
    // player, and Bo the roster's one astronaut. Any copy in memory is forgotten, as on entering the world.
    static void Store(WorldEntryManager& world) {
        WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
        RocketSave capsule;
        capsule.rocketName = "Lander";
        capsule.location.address = "Earth";
        capsule.location.position = Base::planetLoader->spaceCenter.LaunchPadLocation().position;
        capsule.parts = StackedPartSaves({kPart});
        if (capsule.parts.empty()) return;
        capsule.parts[0].TEXT_VARIABLES.Set("astronaut_External", std::string(kAstronaut));
        save.rockets->push_back(capsule);
        save.state.playerAddress = "Rocket:0";
        save.astronauts.astronauts.push_back(
            std::make_shared<Astronauts::Data>(Astronauts::Data{kAstronaut}));
        WorldSave::Save(world.paths->worldPersistentPath, true, save, world.IsCareer());
        Base::saver->OnWorldExit();
    }
};

}  // namespace Tavo::testing
