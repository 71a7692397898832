#include "src/app/MobileServicesStartup.h"

#include "src/app/MainThreadQueue.h"

#include "engine/core/Log.h"
#include "engine/device/RemoteConfigService.h"

namespace Tavo {
namespace {

// The desktop stand-in for the platform's dependency check: there is nothing to fix, and the services are
// usable exactly when the device has them (this build has none; tests install scripted ones).
bool CheckAndFixDependencies() {
    return engine::RemoteConfigService::Current() != nullptr;
}

}  // namespace

MobileServicesStartup::~MobileServicesStartup() {
    if (worker_.joinable()) worker_.join();
}

void MobileServicesStartup::OnCreate() {
    main = this;
}

void MobileServicesStartup::OnStart() {
    MainThreadQueue* queue = MainThreadQueue::main.Get();
    if (!queue) {
        // Nothing could carry the answer back; without the services the game runs on all the same.
        engine::Log::Error("The mobile-services check needs the main-thread queue");
        OnAnswer(false);
        return;
    }
    engine::Ref<MobileServicesStartup> self = this;
    // The queue lives in the base scene with us and was made first, so it goes after us: the worker is
    // joined before the queue it writes to is destroyed.
    worker_ = std::thread([queue, self] {
        const bool available = CheckAndFixDependencies();
        queue->QueueAction([self, available] {
            if (self) self->OnAnswer(available);
        });
    });
}

void MobileServicesStartup::OnDestroy() {
    if (worker_.joinable()) worker_.join();
}

void MobileServicesStartup::OnAnswer(bool ready) {
    if (logs) engine::Log::Info(ready ? "Mobile services are ready" : "Mobile services are not available");
    servicesReady = ready;
    if (!initCallback.Empty()) initCallback.Invoke(ready);
}

}  // namespace Tavo
