/*
 * Keeps the one process-wide service in a mutex-guarded slot that starts out null.
 */
#include "engine/device/PushService.h"

#include <mutex>

namespace engine {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<PushService> service;
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

}  // namespace

std::shared_ptr<PushService> PushService::Current() {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    // Copied under the lock, so the caller's service stays alive even if Install replaces it
    // meanwhile.
    return installed.service;
}

void PushService::Install(std::shared_ptr<PushService> service) {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    installed.service = std::move(service);
}

}  // namespace engine
