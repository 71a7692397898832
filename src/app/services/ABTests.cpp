/*
 * Fills the table of tests with remote texts whenever the remote configuration reports its values.
 * OnCreate subscribes LoadTests, which has CompileTests enter the names, reads a text for each and
 * then tells its own subscribers the outcome. The configuration's `main` must be set before
 * OnCreate runs; otherwise nothing is subscribed.
 */
#include "src/app/services/ABTests.h"

#include "src/app/services/RemoteConfig.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace Tavo {

void ABTests::OnCreate() {
    if (RemoteConfig* config = RemoteConfig::main.Get())
        config->valuesLoadedCallback += engine::Handler<>::Bind(this, &ABTests::LoadTests);
    else
        engine::Log::Error("The A/B tests need the remote config, made before them");
}

void ABTests::CompileTests() {
    // The empty text only holds the place of the name until LoadTests stores the value.
    tests.Set(abTestEventName, "");
}

void ABTests::LoadTests() {
    const RemoteConfig* config = RemoteConfig::main.Get();
    // Default values are enough to go on; loading fails only when neither kind is there.
    // Subscribers are told false, and testsLoaded keeps its earlier value.
    if (!config || (!config->defaultsLoaded && !config->valuesLoaded)) {
        engine::Log::Error("Cannot load AB tests, no remote or default values loaded!");
        testsLoadedCallback.Invoke(false);
        return;
    }
    CompileTests();
    // The getters give text, never null, so there is no missing value to report.
    std::vector<std::string> names;
    // The names are copied first so that the table is not changed while it is being walked.
    for (const auto& entry : tests) names.push_back(entry.first);
    for (const std::string& name : names) {
        std::string value = RemoteConfig::GetString(name);
        if (config->debugMessages) engine::Log::Info("Test loaded - " + name + ": " + value);
        tests.Set(name, std::move(value));
    }
    testsLoaded = true;
    testsLoadedCallback.Invoke(true);
}

}  // namespace Tavo
