#pragma once
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo::testing {

// The game's own part templates, loaded as the game loads them, for tests of the shipped parts.
class GamePartTemplates : public ::testing::Test {
protected:
    explicit GamePartTemplates(float step) : driver(step) {
        GameLayers::RegisterFields();
        GeneratedAssets::AddResourceRoot();
        loader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
    }

    // A part of the variant "<name>_<group>_<index>", placed and started by one frame.
    Part* Make(const std::string& variant, engine::Vector2 position = {0, 0}) {
        const auto found = loader->partVariants.find(variant);
        if (found == loader->partVariants.end()) {
            ADD_FAILURE() << "no variant " << variant;
            return nullptr;
        }
        Part* part = loader->CreatePart(found->second, false);
        part->SetPosition(position);
        driver.Step();
        return part;
    }

    static double Number(Part& part, const char* name) {
        return part.variablesModule->doubleVariables.GetVariable(name)->Value();
    }

    engine::HeadlessDriver driver;
    PartsLoader* loader = nullptr;
};

}  // namespace Tavo::testing
