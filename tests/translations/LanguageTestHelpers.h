#pragma once
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"
#include "src/translations/TranslationState.h"

#include "engine/testing/HeadlessDriver.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace Tavo::testing {

// A file in the folder of downloaded languages (and their cached list).
inline FilePath Cached(const std::string& name) {
    return FileLocations::GetCachedTranslationsFolder().GetFile(name);
}

// A file in the folder of the player's own languages.
inline FilePath Custom(const std::string& name) {
    return FileLocations::GetCustomTranslationsFolder().GetFile(name);
}

// One text that tells the loaded table apart: "Cancel" in English.
inline std::string CurrentCancel() {
    return TranslationState::current().Cancel().ToText();
}

// Frames until `done` holds, with a short sleep between them so that download threads get on; bounded,
// so a broken download fails the test instead of hanging it.
inline bool StepUntil(engine::HeadlessDriver& driver, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Tavo::testing
