#pragma once
#include "tests/engine/ui/UITestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/WidgetInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

// A 400 x 300 screen with one overlay canvas (its origin at the screen centre) and the input layer
// attached, so tests press, drag and type as a player would.
class WidgetFixture : public ::testing::Test {
protected:
    WidgetFixture() : screen(400, 300) {
        engine::Input::Reset();
        engine::Input::Attach(driver.engine());
        canvas = MakeCanvas();
    }
    ~WidgetFixture() override {
        engine::Input::Detach(driver.engine());
        engine::Input::Reset();
        engine::WidgetInput::Reset();
    }

    void Type(const std::string& text) {
        engine::Input::QueueText(text);
        driver.Step();
    }
    void Key(engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        driver.Step();
        engine::Input::QueueKey(key, false);
        driver.Step();
    }
    void Press(engine::Vector2 screenPoint) {
        engine::Input::QueueMousePosition(screenPoint);
        engine::Input::QueueKey(engine::KeyCode::MouseLeft, true);
        driver.Step();
    }
    void MoveTo(engine::Vector2 screenPoint) {
        engine::Input::QueueMousePosition(screenPoint);
        driver.Step();
    }
    void Release(engine::Vector2 screenPoint) {
        engine::Input::QueueMousePosition(screenPoint);
        engine::Input::QueueKey(engine::KeyCode::MouseLeft, false);
        driver.Step();
    }
    void Click(engine::Vector2 screenPoint) {
        Press(screenPoint);
        Release(screenPoint);
    }

    // Written into by handlers: declared before the driver, which ends the objects that hold them.
    std::vector<std::string> log;
    ScreenSize screen;
    engine::HeadlessDriver driver;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
