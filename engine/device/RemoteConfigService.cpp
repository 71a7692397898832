/*
 * Holds the process-wide service behind a mutex, which guards the pointer only and not calls made
 * on the service.
 */
#include "engine/device/RemoteConfigService.h"

#include <mutex>

namespace engine {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<RemoteConfigService> service;
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

}  // namespace

std::shared_ptr<RemoteConfigService> RemoteConfigService::Current() {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    return installed.service;
}

void RemoteConfigService::Install(std::shared_ptr<RemoteConfigService> service) {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    // May destroy the previous service while the mutex is held, so its destructor must not call
    // Current or Install.
    installed.service = std::move(service);
}

}  // namespace engine
