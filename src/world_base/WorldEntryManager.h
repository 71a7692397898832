#pragma once
#include "src/app/services/WorldBaseManager.h"

#include <functional>
#include <memory>
#include <string>

namespace Tavo {

// The game's world-base manager (Base::worldBase): opens a world with its solar system behind the loading
// screen, counts its play time every 10 s while it is open, and leaves it again.
class WorldEntryManager : public WorldBaseManager {
public:
    bool IsCareer() const override;
    bool IsChallenge() const override;
    bool AllowsCheats() const override;
    void ExitWorld() override;

    // The play-time tick: now as last played, 10 s more in all, settings saved.
    void AddPlaytime();

protected:
    void Enter(const std::string& worldName, std::function<void()> onDone) override;
    void OnDestroy() override;

private:
    void Finish(bool success, std::function<void()> onDone);
    void SubscribeTick();
    void UnsubscribeTick();

    // The world being opened, until its solar system has loaded.
    std::shared_ptr<WorldReference> pendingPaths_;
    std::shared_ptr<WorldSettings> pendingSettings_;
    bool tickSubscribed_ = false;
};

}  // namespace Tavo
