/*
 * Checks what the pointer hits when several things overlap: the touchable drawn on top, the list
 * that gets the wheel, and a toolkit slider in front of the game screen. The fixture puts a game
 * screen behind a canvas and records whatever reaches it, so an event that leaks through is
 * visible. Tests either ask Pointcast directly or queue mouse input and step the driver. Replaced
 * global new and delete operators, together with Pointcast's sort counter, show that hovering over
 * an unchanged screen costs neither a sort nor an allocation in the search.
 */
#include "src/input/Pointcast.h"

#include "src/input/GameInputScreen.h"
#include "src/input/PointerBlocker.h"
#include "src/input/ScreenManager.h"
#include "src/input/TouchInputManager.h"
#include "src/input/TouchPosition.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ButtonPC.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/input/InputReset.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/WidgetInput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Counts the allocations of this test program while a test asks for it.
namespace {
// The replaced operators serve the whole program, so counting is off except between two lines of
// one test. Both are atomic because operator new may be called from any thread.
std::atomic<bool> countAllocations{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (countAllocations) ++allocations;
    // malloc may return null for zero bytes, which would look like a failure here, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// This form reports failure by returning null and must not throw, so the result of malloc is
// passed on unchecked.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countAllocations) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
    // The array forms go through the single-object forms, so an array allocation is counted
    // exactly once.
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    // All the delete forms use free, because all the new forms above take their memory from
    // malloc. The two sets must be changed together.
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace Tavo {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

// A 1920 x 880 screen with an overlay canvas (scale 1, origin at the centre), pointer input and a game
// screen under everything that records its drags and zooms.
class PointcastTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::AttachFreshInput(driver);
        auto* root = engine::SceneObject::Create("Input");
        root->AddComponent<TouchInputManager>();
        screens = root->AddComponent<ScreenManager>();
        game = engine::SceneObject::Create("Game")->AddComponent<GameInputScreen>();
        // These handlers write into the fixture's own members, so the game screen must not call
        // them after the fixture is gone.
        game->onDrag = [this](const TouchDelta& d) { drags.push_back(d.deltaPixel); };
        game->onZoom = [this](const ZoomData& d) { zooms.push_back(d.zoomFactor); };
        game->onInputStart = [this](const InputStartData&) { ++gamePresses; };
        engine::Ref<GameInputScreen> g(game);
        screens->SetStack([g]() -> Screen* { return g.Get(); });
        canvas = uitest::MakeCanvas();
        driver.Step();
    }
    void TearDown() override {
        // Runs before the driver member is destroyed. Widget input and display are static and
        // would otherwise carry their state into the next test.
        testing::DetachInput(driver);
        engine::WidgetInput::Reset();
        engine::Display::Reset();
    }
    // A 100 x 100 button at `at` in its parent's space.
    template <typename T = Button>
    T* MakeButton(const char* name, engine::Transform* parent, Vector2 at = {0, 0}) {
        // The component is added to a box that already has its size and position.
        engine::RectTransform* rect = uitest::MakeBox(parent, name, {100, 100}, at);
        return rect->sceneObject()->AddComponent<T>();
    }
    // Screen pixel of a canvas point (the canvas origin is the screen centre).
    static TouchPosition At(Vector2 canvasPoint) {
        // (960, 440) is half of 1920 x 880. At scale 1 a canvas point is simply shifted, so canvas
        // (300, 0) is pixel (1260, 440).
        return TouchPosition{{960 + canvasPoint.x, 440 + canvasPoint.y}};
    }
    void Mouse(Vector2 pixel) {
        Input::QueueMousePosition(pixel);
        driver.Step();
    }
    // Position and button are queued for the same frame, so the press or release happens at this
    // pixel and not where the pointer was before.
    void Left(Vector2 pixel, bool down) {
        Input::QueueMousePosition(pixel);
        Input::QueueKey(KeyCode::MouseLeft, down);
        driver.Step();
    }

    std::vector<Vector2> drags;
    std::vector<float> zooms;
    int gamePresses = 0;
    // Declared after the vectors and the counter, and so destroyed before them: the recorders
    // outlive the scene whose callbacks write to them.
    engine::HeadlessDriver driver{0.01f};
    ScreenManager* screens = nullptr;
    GameInputScreen* game = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(PointcastTest, TheTouchableDrawnOnTopWins) {
    engine::Transform* root = canvas->transform();
    Button* parent = MakeButton("Parent", root);
    // The child has its parent's size and centre and covers it completely, so only the draw order
    // can decide between them.
    Button* child = MakeButton("Child", parent->transform());
    Button* laterSibling = MakeButton("Later", root, {300, 0});
    Button* earlierSibling = MakeButton("Earlier", root, {300, 0});
    // The names describe the draw order, not the order of creation. "Earlier" is made second and
    // then takes the index of "Later", which pushes "Later" behind it in the list and so in front
    // on the screen.
    earlierSibling->transform()->SetSiblingIndex(laterSibling->transform()->GetSiblingIndex());
    Button* ranked = MakeButton("Ranked", root, {-300, 0});
    Button* above = MakeButton("Above ranked", root, {-300, 0});
    // "Above ranked" is drawn over this button and would win at the same spot if both had the same
    // priority.
    ranked->layoutPriority = 1;
    struct Case {
        const char* name;
        Vector2 at;
        Touchable* hit;
    } cases[] = {
        {"a child wins over its parent", {0, 0}, child},
        {"the later sibling wins", {300, 0}, laterSibling},
        {"a layout priority goes before the draw order", {-300, 0}, ranked},
        {"empty space goes to the game screen", {0, 300}, game},
    };
    for (const Case& c : cases) EXPECT_EQ(Pointcast::FindTouchable(At(c.at)), c.hit) << c.name;
    (void)above;

    // Moving an object in the hierarchy changes the order without registering anything again.
    laterSibling->transform()->SetAsFirstSibling();
    EXPECT_EQ(Pointcast::FindTouchable(At({300, 0})), earlierSibling);
    child->transform()->SetParent(root);
    // The former child is now a sibling. With the parent moved to the end of the list, the parent
    // is drawn last and wins the spot it lost in the table above.
    parent->transform()->SetAsLastSibling();
    EXPECT_EQ(Pointcast::FindTouchable(At({0, 0})), parent);
}

// The wheel scrolls a list only where the list, or one of its own rows, is the top-most thing under the
// pointer: a button or a blocker drawn over a list keeps the wheel from the list behind it.
TEST_F(PointcastTest, TheWheelGoesToAListOnlyWhereItIsTheTopMostThing) {
    engine::Transform* root = canvas->transform();
    std::vector<float> scrolled;
    const auto list = [&](const char* name, Vector2 at) {
        Button* button = MakeButton(name, root, at);
        // The scroll handler is what makes a button a list here; the row and the popup have none.
        // One key can serve all the lists because each has its own onScroll.
        button->onScroll += engine::Handler<float>::Keyed(engine::HandlerKey(this),
                                                          [&scrolled](float v) { scrolled.push_back(v); });
        return button;
    };
    Button* withRow = list("List with a row", {0, 0});
    // The row covers the list completely, so the list can only be found by going up from the row
    // that was hit.
    MakeButton("Row", withRow->transform());
    Button* covered = list("Covered list", {300, 0});
    // Same spot and size as the covered list, but a sibling and not a child, so the search must
    // not pass the wheel on to that list.
    MakeButton("Popup", root, {300, 0});
    Button* blocked = list("Blocked list", {-300, 0});
    auto* blocker = uitest::MakeBox(root, "Blocker", {100, 100}, {-300, 0})->sceneObject()
                        ->AddComponent<PointerBlocker>();
    blocker->skipEnd = canvas->rectTransform();
    driver.Step();
    struct Case {
        const char* name;
        Vector2 at;
        Button* list;
    } cases[] = {
        {"over a row of the list", {0, 0}, withRow},
        {"over a button drawn over the list", {300, 0}, nullptr},
        {"under a blocker", {-300, 0}, nullptr},
        {"over nothing", {0, 300}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(Pointcast::FindScrollButton(At(c.at)), c.list) << c.name;
    (void)covered;
    (void)blocked;

    Input::QueueMousePosition(At({0, 0}).pixel);
    Input::QueueScroll({0, 1});
    driver.Step();
    // One notch up arrives at the handler as -1, the opposite sign. The list has used it up, so
    // the game screen behind does not zoom.
    EXPECT_EQ(scrolled, std::vector<float>{-1});
    EXPECT_TRUE(zooms.empty());
    Input::QueueMousePosition(At({300, 0}).pixel);
    Input::QueueScroll({0, 1});
    driver.Step();
    EXPECT_EQ(scrolled, std::vector<float>{-1}) << "the covered list stays";
}

TEST_F(PointcastTest, HoveringAStillScreenNeitherSortsNorAllocates) {
    // Ten levels deep, 30 desktop buttons per level side by side, a blocker and a toolkit slider: the
    // registry a busy build screen has.
    engine::Transform* parent = canvas->transform();
    std::vector<ButtonPC*> deepest;
    // Each holder is a child of the one before and shares its centre, so ten levels with 30
    // buttons each, 300 in all, lie on the same 30 spots.
    for (int level = 0; level < 10; ++level) {
        engine::RectTransform* holder = uitest::MakeBox(parent, "Level", {1800, 800});
        for (int i = 0; i < 30; ++i) {
            // The buttons are 100 wide but only 60 apart, so neighbours overlap. At the centre of
            // one button its left neighbour ended 10 pixels before and the right one starts 10
            // pixels later, so that point belongs to one column only.
            auto* b = MakeButton<ButtonPC>("Button", holder->transform(), {-870.0f + 60 * i, 0});
            b->sceneObject()->AddComponent<engine::Image>();
            // The last level is drawn over the other nine, so its buttons are the expected hits.
            if (level == 9) deepest.push_back(b);
        }
        parent = holder->transform();
    }
    auto* sliderRect = uitest::MakeBox(canvas->transform(), "Slider", {200, 20}, {0, -400});
    sliderRect->sceneObject()->AddComponent<engine::Image>();
    sliderRect->sceneObject()->AddComponent<engine::Slider>();
    driver.Step();
    Mouse(At({-870, 0}).pixel);  // the first search after the registrations sorts once
    const unsigned sorts = Pointcast::sortCount();

    // Each move goes to the next column, so the hovered button changes every time while the scene
    // stays as it is.
    for (int i = 0; i < 30; ++i) Mouse(At({-870.0f + 60 * i, 10}).pixel);
    auto* manager =
        dynamic_cast<TouchInputManager*>(screens->sceneObject()->GetComponent<TouchInputManager>());
    // The last move ends at x = 870, the last column. Without this check the sort count could also
    // stay the same because hovering did nothing.
    EXPECT_EQ(manager->hoveredElement.Get(), deepest.back()) << "hover followed the mouse";
    EXPECT_EQ(Pointcast::sortCount(), sorts) << "the mouse moved over a still screen";

    // The search itself: no allocation, whatever it hits.
    const TouchPosition points[] = {At({-870, 0}), At({0, 300}), At({0, -400}), At({870, 0})};
    allocations = 0;
    // The points are built before counting starts, and the results go into a plain array to be
    // compared after it ends, because the test macros may allocate themselves.
    countAllocations = true;
    Touchable* hits[4];
    for (int i = 0; i < 4; ++i) hits[i] = Pointcast::FindTouchable(points[i]);
    countAllocations = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(hits[0], deepest.front());
    EXPECT_EQ(hits[1], game);
    EXPECT_NE(hits[2], game) << "the slider stands in front";
    EXPECT_EQ(hits[3], deepest.back());
}

TEST_F(PointcastTest, ADragOnAToolkitSliderMovesItAndNotTheGameScreen) {
    // 200 x 20 at the canvas centre: x 860..1060 on the screen.
    engine::RectTransform* rect = uitest::MakeBox(canvas->transform(), "Slider", {200, 20});
    rect->sceneObject()->AddComponent<engine::Image>();
    auto* slider = rect->sceneObject()->AddComponent<engine::Slider>();
    driver.Step();
    // 910 is 50 pixels into the 200-pixel track, so the value is 50 / 200 = 0.25. Releasing at
    // 1010 gives 150 / 200 = 0.75.
    Left({910, 440}, true);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The pointer also drifts 5 pixels upwards, which is still within the slider's half height of
    // 10.
    for (float x : {950.0f, 1000.0f, 1010.0f}) {
        Input::QueueMousePosition({x, 445});
        driver.Step();
    }
    Left({1010, 445}, false);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(gamePresses, 0);
    EXPECT_TRUE(drags.empty()) << "the game screen did not pan";
    // Back over the middle of the slider, now with no button held, so the wheel is tested apart
    // from the drag.
    Input::QueueMousePosition({960, 440});
    Input::QueueScroll({0, 1});
    driver.Step();
    EXPECT_TRUE(zooms.empty()) << "the wheel over the slider does not zoom the game";

    Left({960, 700}, true);  // beside the slider the game screen takes the press again
    Input::QueueMousePosition({1000, 700});
    driver.Step();
    Left({1000, 700}, false);
    // Exactly one press: the earlier one on the slider never reached the game screen. The drags
    // were empty until here, so those recorded now come from this 40-pixel move.
    EXPECT_EQ(gamePresses, 1);
    EXPECT_FALSE(drags.empty());
}

}  // namespace
}  // namespace Tavo
