/*
 * Runs a dialog made of layout elements in a real window at two screen sizes, then clicks one of
 * its buttons with queued mouse input. Open makes or replaces the window and its graphics, Build
 * creates the scene once, and Frames polls, steps and presents. The scene lives in the driver's
 * engine and outlasts a change of window, so the second size meets the same dialog and not a fresh
 * one. Expected sizes are sums of preferred sizes and 10-pixel gaps, and positions are compared as
 * world rectangles.
 */
#include "src/input/GameInputScreen.h"
#include "src/input/Pointcast.h"
#include "src/input/ScreenManager.h"
#include "src/input/TouchInputManager.h"
#include "src/ui/layout/ClampToScreen.h"
#include "src/ui/layout/HorizontalLayoutElement.h"
#include "src/ui/layout/LayoutUpdateTrigger.h"
#include "src/ui/layout/TextElement.h"
#include "src/ui/layout/VerticalLayoutElement.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/FillSlider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/layout/ContentFitter.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tavo {
namespace {

using engine::Input;
using engine::RectTransform;
using engine::Vector2;

// A leaf of a fixed preferred size that takes the size it is given.
class FixedElement : public LayoutElement {
public:
    Vector2 preferred{0, 0};
    Vector2 ComputePreferredSize() override { return preferred; }
    void ApplySize(Vector2 size) override { SetRectSize(size); }
};

// World corners as a rectangle; the overlay canvas has one unit per pixel.
engine::Rect WorldRect(const engine::Component* c) {
    // Corners 0 and 2 lie diagonally opposite, the lower left and the upper right, so their
    // difference is the width and height of an unrotated element.
    const auto corners = RectTransform::Of(c->transform())->GetWorldCorners();
    return engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

// Creates an object under the parent and returns its RectTransform; callers reach the object again
// through sceneObject() to add the other components.
RectTransform* MakeRect(const char* name, engine::Transform* parent) {
    return engine::SceneObject::Create(name, parent)->AddComponent<RectTransform>();
}

// A dialog (a column of a wrapped text, a row of two buttons and a slider) centred on a screen-space
// canvas in a real window, kept 20 pixels clear of the left and right screen edges.
class DialogWindow : public ::testing::Test {
protected:
    // Input, display size, time scale and the list of touchables are shared by the whole process,
    // so whatever an earlier test left there is cleared before a scene is built.
    void SetUp() override {
        Input::Reset();
        engine::Display::Reset();
        engine::Time::SetTimeScale(1);
        Pointcast::touchables.clear();
    }
    void TearDown() override {
        // The order matters: input is detached while the driver's engine still exists, and the
        // graphics go before the window that created their render device.
        Input::Detach(driver.engine());
        Input::Reset();
        Pointcast::touchables.clear();
        graphics.reset();
        window.reset();
        engine::Display::Reset();
    }
    // Replaces any earlier window, letting go of the graphics first because their device came from
    // it. If no window can be opened it returns false and leaves both pointers null, so callers
    // must check the result before calling Frames.
    bool Open(int width, int height) {
        graphics.reset();
        window.reset();
        engine::Window::Settings settings;
        settings.width = width;
        settings.height = height;
        window = engine::Window::Open(settings);
        if (!window) return false;
        graphics = std::make_unique<engine::Graphics>(driver.engine(), window->CreateRenderDevice());
        return true;
    }
    // Needs an open window. Events are polled before the step so that the step can react to them,
    // and the picture is presented after it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents();
            driver.Step();
            window->Present();
        }
    }
    // Sets up input, a camera and the whole dialog. Call it once per test: a second Open keeps
    // these objects, and a second Build would add another set beside them.
    void Build() {
        Input::Attach(driver.engine());
        auto* input = engine::SceneObject::Create("Input");
        input->AddComponent<TouchInputManager>();
        auto* screens = input->AddComponent<ScreenManager>();
        auto* game = engine::SceneObject::Create("Game")->AddComponent<GameInputScreen>();
        // The stack callback captures a Ref and resolves it at each call, so it does not hold on
        // to a bare pointer.
        engine::Ref<GameInputScreen> g(game);
        screens->SetStack([g]() -> Screen* { return g.Get(); });
        engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();

        auto* canvasObject = engine::SceneObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        engine::Transform* canvas = canvasObject->transform();
        // Two strips, each 20 units wide and as tall as the canvas. Anchor and pivot sit on the
        // same screen side, so the inner edge of each strip stays 20 pixels from that side at any
        // screen width. The clamp below takes them as its limits.
        RectTransform* leftEdge = MakeRect("LeftEdge", canvas);
        leftEdge->SetAnchors({0, 0}, {0, 1});
        leftEdge->SetPivot({0, 0.5f});
        leftEdge->SetSizeDelta({20, 0});
        RectTransform* rightEdge = MakeRect("RightEdge", canvas);
        rightEdge->SetAnchors({1, 0}, {1, 1});
        rightEdge->SetPivot({1, 0.5f});
        rightEdge->SetSizeDelta({20, 0});

        RectTransform* dialogRect = MakeRect("Dialog", canvas);
        auto* group =
            dialogRect->sceneObject()->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Axis::Vertical);
        group->SetSpacing(10);
        // The toolkit group neither sizes nor stretches its children. It places them, and their
        // sizes are left to the layout elements.
        group->SetChildControlSize(false, false);
        group->SetChildForceExpand(false, false);
        auto* clamp = dialogRect->sceneObject()->AddComponent<ClampToScreen>();
        clamp->left = {leftEdge};
        clamp->right = {rightEdge};
        dialog = dialogRect->sceneObject()->AddComponent<VerticalLayoutElement>();
        dialog->layoutGroup = group;
        // Equal to the toolkit group's spacing, so the gap is 10 whichever of the two values is
        // read.
        dialog->spacing = 10;

        RectTransform* textRect = MakeRect("Text", dialogRect->transform());
        textRect->SetSizeDelta({700, 20});
        label = textRect->sceneObject()->AddComponent<engine::TextLabel>();
        label->SetFontSize(20);
        label->SetText("The fuel tank is still connected to the pad. Launch anyway?");
        auto* fitter = textRect->sceneObject()->AddComponent<engine::ContentFitter>();
        // The height follows the label's preferred height, so a text made narrower grows taller as
        // it wraps.
        fitter->SetVerticalFit(engine::ContentFitMode::PreferredSize);
        text = textRect->sceneObject()->AddComponent<TextElement>();
        text->dependency = fitter;

        RectTransform* rowRect = MakeRect("Row", dialogRect->transform());
        auto* rowGroup =
            rowRect->sceneObject()->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Axis::Horizontal);
        rowGroup->SetSpacing(10);
        rowGroup->SetChildControlSize(false, false);
        rowGroup->SetChildForceExpand(false, false);
        row = rowRect->sceneObject()->AddComponent<HorizontalLayoutElement>();
        row->layoutGroup = rowGroup;
        row->spacing = 10;
        // Walks over the addresses of the two fixture fields, so that one loop builds both buttons
        // alike and still stores each where the test can find it.
        for (Button** b : {&cancel, &launch}) {
            RectTransform* r = MakeRect(b == &cancel ? "Cancel" : "Launch", rowRect->transform());
            r->sceneObject()->AddComponent<engine::Image>();
            auto* e = r->sceneObject()->AddComponent<FixedElement>();
            e->preferred = {200, 60};
            row->AddElement(e);
            *b = r->sceneObject()->AddComponent<Button>();
        }

        RectTransform* sliderRect = MakeRect("Slider", dialogRect->transform());
        auto* fill = sliderRect->sceneObject()->AddComponent<engine::Image>();
        auto* sliderElement = sliderRect->sceneObject()->AddComponent<FixedElement>();
        sliderElement->preferred = {300, 40};
        sliderRect->sceneObject()->AddComponent<Button>();
        slider = sliderRect->sceneObject()->AddComponent<FillSlider>();
        slider->slider = fill;
        slider->Bind();
        this->sliderElement = sliderElement;

        // Added in the order in which the objects were created, so the element list and the order
        // of the child objects agree.
        dialog->AddElement(text);
        dialog->AddElement(row);
        dialog->AddElement(sliderElement);
        auto* trigger = dialogRect->sceneObject()->AddComponent<LayoutUpdateTrigger>();
        trigger->element = dialog;
        // The second half of the test relies on this: a new screen size makes the dialog lay
        // itself out again without a call from the test.
        trigger->screenSizeChange = true;
    }
    // The column's children stack top to bottom inside the dialog, the buttons side by side.
    void ExpectStacked() {
        // World y grows upwards, so a child's lower edge less the gap of 10 is the upper edge of
        // the next child. Positions may be half a pixel off; the button size must match exactly.
        const engine::Rect d = WorldRect(dialog), t = WorldRect(text), r = WorldRect(row),
                           s = WorldRect(sliderElement);
        EXPECT_NEAR(t.yMax(), d.yMax(), 0.5f);
        EXPECT_NEAR(t.yMin() - 10, r.yMax(), 0.5f);
        EXPECT_NEAR(r.yMin() - 10, s.yMax(), 0.5f);
        EXPECT_NEAR(s.yMin(), d.yMin(), 0.5f);
        const engine::Rect a = WorldRect(cancel), b = WorldRect(launch);
        EXPECT_NEAR(a.xMax() + 10, b.xMin(), 0.5f);
        EXPECT_EQ(a.size(), Vector2(200, 60));
        EXPECT_NEAR(a.yMax(), r.yMax(), 0.5f);
    }

    // Declared before the window and the graphics, hence destroyed after them; the graphics are
    // built on this driver's engine.
    engine::HeadlessDriver driver{1.0f / 60.0f};
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    // Null until Build fills them in. The scene owns the objects, not the fixture.
    VerticalLayoutElement* dialog = nullptr;
    HorizontalLayoutElement* row = nullptr;
    TextElement* text = nullptr;
    engine::TextLabel* label = nullptr;
    FixedElement* sliderElement = nullptr;
    FillSlider* slider = nullptr;
    Button* cancel = nullptr;
    Button* launch = nullptr;
};

TEST_F(DialogWindow, LaysOutAtTwoScreenSizesAndClicksAButton) {
    ASSERT_TRUE(Open(1280, 720)) << "no window: run under xvfb-run";
    Build();
    Frames(5);
    // One line at 700 pixels, too long for 500.
    ASSERT_GT(label->preferredWidth(), 500);
    ASSERT_LT(label->preferredWidth(), 700);
    // Kept for the narrow screen, where the wrapped text has to be taller than this.
    const float oneLine = WorldRect(text).height;
    EXPECT_FLOAT_EQ(WorldRect(dialog).width, 700);  // the text's width; the screen leaves room
    EXPECT_FLOAT_EQ(WorldRect(text).width, 700);
    EXPECT_FLOAT_EQ(WorldRect(dialog).height, oneLine + 10 + 60 + 10 + 40);
    ExpectStacked();

    // Build is not called again: the existing dialog has to adapt from 1280 to 540 pixels.
    ASSERT_TRUE(Open(540, 960));
    Frames(5);
    EXPECT_EQ(engine::Display::width(), 540);
    const engine::Rect d = WorldRect(dialog);
    EXPECT_FLOAT_EQ(d.width, 500);  // 540 less the two 20-pixel edges
    // Centred, a dialog of 500 on a screen of 540 leaves (540 - 500) / 2 = 20 on each side.
    EXPECT_NEAR(d.xMin(), 20, 0.5f);
    EXPECT_FLOAT_EQ(WorldRect(text).width, 500);
    const float wrapped = WorldRect(text).height;
    EXPECT_GT(wrapped, oneLine);  // the text wrapped onto more lines
    EXPECT_FLOAT_EQ(d.height, wrapped + 10 + 60 + 10 + 40);
    ExpectStacked();

    int clicks = 0, otherClicks = 0;
    // Each counter's address serves as the handler key, which gives the two subscriptions
    // different keys.
    launch->onClick += engine::Handler<>::Keyed(engine::HandlerKey(&clicks), [&] { ++clicks; });
    cancel->onClick += engine::Handler<>::Keyed(engine::HandlerKey(&otherClicks), [&] { ++otherClicks; });
    // Measured after the second layout, because the button moved when the screen changed.
    const Vector2 centre = WorldRect(launch).center();
    // The position is queued ahead of the key so that the press lands on the button. Press and
    // release are three frames apart, which lets them arrive in different steps.
    Input::QueueMousePosition(centre);
    Input::QueueKey(engine::KeyCode::MouseLeft, true);
    Frames(3);
    Input::QueueMousePosition(centre);
    Input::QueueKey(engine::KeyCode::MouseLeft, false);
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

}  // namespace
}  // namespace Tavo
