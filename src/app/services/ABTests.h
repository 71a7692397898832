#pragma once
#include "src/foundation/util/OrderedMap.h"

#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"

#include <string>

namespace Tavo {

// The game's A/B tests: each test's value is the remote text of its name, read once the remote values are
// loaded. Lives beside the remote configuration in the base scene, made after it.
class ABTests : public engine::Behaviour {
public:
    OrderedMap<std::string, std::string> tests;
    std::string abTestEventName = "ab_test_event";
    bool testsLoaded = false;
    // Told whether the tests were loaded.
    engine::HandlerList<bool> testsLoadedCallback;

    void CompileTests();
    void LoadTests();

protected:
    void OnCreate() override;
};

}  // namespace Tavo
