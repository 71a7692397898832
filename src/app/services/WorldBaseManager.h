#pragma once
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {

class Challenge;
class WorldReference;
struct WorldSettings;

// Enters and leaves worlds and holds the open world's paths, settings and challenges; reached through
// Base::worldBase. This class opens no world (the shell knows no worlds): entering does nothing and every
// answer is "no world". The game's world layer puts its WorldEntryManager here instead.
class WorldBaseManager : public engine::Behaviour {
public:
    Variables::Bool_Local insideWorld{false};
    std::shared_ptr<WorldReference> paths;    // absent while no world is open
    std::shared_ptr<WorldSettings> settings;  // absent while no world is open
    std::vector<std::shared_ptr<Challenge>> challengesArray;
    std::map<std::string, std::shared_ptr<Challenge>, std::less<>> challenges;  // by id

    // Opens the world of that folder name through the game's manager (Base::worldBase), then calls
    // `onDone`; nothing happens without a manager, and `onDone` is not called when the world can't open.
    static void EnterWorld(const std::string& worldName, std::function<void()> onDone);

    // Whether the open world is a career or challenge world and whether its mode allows cheats; no
    // world, no. Virtual so tests can stand in a world.
    virtual bool IsCareer() const;
    virtual bool IsChallenge() const;
    virtual bool AllowsCheats() const;
    // The same asked of the game's world manager (Base::worldBase); false while there is none.
    static bool CheatsAllowed();
    // Leaves the open world; nothing happens when none is open.
    virtual void ExitWorld();

protected:
    virtual void Enter(const std::string& worldName, std::function<void()> onDone);
};

}  // namespace Tavo
