#pragma once
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"

#include <memory>

namespace Tavo {

struct WorldSettings;

// Enters and leaves worlds and holds the open world's settings; reached through Base::worldBase. Until
// worlds can be opened no world is ever open: `insideWorld` stays false and `settings` absent.
class WorldBaseManager : public engine::Behaviour {
public:
    Variables::Bool_Local insideWorld{false};
    std::shared_ptr<WorldSettings> settings;  // absent while no world is open

    // Whether the open world's mode allows cheats; no world, no cheats. Virtual so tests can stand in a
    // world that allows them.
    virtual bool AllowsCheats() const;
    // The same asked of the game's world manager (Base::worldBase); false while there is none.
    static bool CheatsAllowed();
    // Leaves the open world; nothing happens when none is open.
    void ExitWorld();
};

}  // namespace Tavo
