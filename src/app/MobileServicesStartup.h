#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <thread>

namespace Tavo {

// Checks once per run, when it starts, whether the device's mobile services (remote configuration, push
// messages) are usable, and tells its subscribers. The answer comes from a worker and is moved to the main
// thread before anything is touched. On desktop there are no such services: the answer is "not available",
// so remote configuration serves its defaults and push messages stay off. A remote-config service that a
// test installs makes the answer "ready".
class MobileServicesStartup : public engine::Behaviour {
public:
    static inline engine::Ref<MobileServicesStartup> main;

    bool servicesReady = false;
    bool logs = false;  // log the outcome
    // Called once, on the main thread, with whether the services are usable. Subscribers added after the
    // answer are never called; they read `servicesReady`.
    engine::HandlerList<bool> initCallback;

    ~MobileServicesStartup() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnAnswer(bool ready);

    std::thread worker_;
};

}  // namespace Tavo
