#pragma once
#include <array>
#include <string_view>

namespace Tavo::World {

// Feature switches fixed when the game is built. Code keeps both branches of each; these values pick one.
struct BuildFeatureFlags {
    // Crew, EVA and flags are left out; "Astronauts.txt" is neither written nor read. The game never
    // changes it; tests try the other branch through a ScopedOverride.
    static inline bool DisableAstronauts = true;
    // The build grid and part placement keep their newer behaviour off. The game never changes it; tests
    // try the other branch through a ScopedOverride.
    static inline bool DisableNewBuild = true;
    // The parts loader leaves the custom asset loader alone, so no custom pack is read. The game never
    // changes it; tests try the other branch through a ScopedOverride.
    static inline bool HasModLoader = false;
    static constexpr bool HasDifficulty = false;
    static constexpr bool HasNewParticles = false;
    // Part folders under "Parts/" whose templates are not loaded.
    static constexpr std::array<std::string_view, 3> DisableParts{"Test", "New Build", "Crew_New"};

    // Sets one run-time switch for its lifetime and puts the old value back after.
    class ScopedOverride {
    public:
        ScopedOverride(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
        ~ScopedOverride() { flag_ = old_; }
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

    private:
        bool& flag_;
        bool old_;
    };
};

}  // namespace Tavo::World
