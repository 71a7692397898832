#pragma once
// Fixtures shared by the template, clone and resource tests.
#include "TemplateTestTypes.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/assets/Resources.h"
#include "engine/testing/HeadlessDriver.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rocket {

// Collects the errors and warnings written to the engine log while it lives, and keeps them off stderr.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetDefaultSinkEnabled(false);
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   if (type == engine::LogType::Warning) warnings.emplace_back(message);
                                   if (type == engine::LogType::Error) errors.emplace_back(message);
                               });
    }
    ~LogCapture() {
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        engine::Log::SetDefaultSinkEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// A test whose built-in resources come from one folder under data/, restored afterwards.
class AssetTest : public testing::Test {
protected:
    explicit AssetTest(const char* folder = "resources") : previousRoot_(engine::Resources::root()) {
        RegisterTypes();
        Trace().clear();
        engine::Resources::SetRoot(DataFolder() / folder);
    }
    ~AssetTest() override { engine::Resources::SetRoot(previousRoot_); }

    LogCapture log;  // before the driver: components may log while the engine shuts down
    engine::HeadlessDriver driver;

private:
    std::filesystem::path previousRoot_;
};

}  // namespace rocket
