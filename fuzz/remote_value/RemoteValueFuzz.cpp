// Remote-configuration values as the remote service may send them: any text, read through the five typed
// getters of a remote config whose values are loaded. Nothing throws, and the numbers agree with each other.
#include "fuzz/FuzzSupport.h"

#include "src/app/services/RemoteConfig.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/testing/ScriptedRemoteConfigService.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string>

using namespace Tavo;

namespace {

struct Loaded {
    engine::testing::ScopedDataFolder folder;
    engine::HeadlessDriver driver;
    std::shared_ptr<engine::testing::ScriptedRemoteConfigService> service =
        std::make_shared<engine::testing::ScriptedRemoteConfigService>();
    Loaded() {
        RemoteConfig* remote = engine::SceneObject::Create("Remote Config")->AddComponent<RemoteConfig>();
        remote->config = service;
        remote->valuesLoaded = true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    static Loaded loaded;
    loaded.service->SetActive({{"k", std::string(text)}});
    try {
        FuzzCheck(RemoteConfig::GetString("k", "") == text, "text comes back unchanged");
        const double number = RemoteConfig::GetDouble("k", 0.0);
        const std::int32_t whole = RemoteConfig::GetInt("k", 0);
        const std::int64_t wide = RemoteConfig::GetLong("k", 0);
        const bool flag = RemoteConfig::GetBool("k", false);
        if (std::isnan(number)) {
            FuzzCheck(whole == 0 && wide == 0, "NaN gives 0");
        } else {
            // The 32-bit form is the double truncated toward zero and clamped.
            const double clamped = std::fmax(std::fmin(std::trunc(number), 2147483647.0), -2147483648.0);
            FuzzCheck(static_cast<double>(whole) == clamped, "int is the truncated, clamped double");
            // The 64-bit form may be exact where the double is not, but never differs in sign.
            FuzzCheck((wide > 0) == (std::trunc(number) > 0) && (wide < 0) == (std::trunc(number) < 0),
                      "long has the double's sign");
            if (number != 0) FuzzCheck(flag, "a non-zero number is true");
        }
    } catch (const std::exception&) {
        FuzzCheck(false, "remote values never throw");
    }
    return 0;
}
