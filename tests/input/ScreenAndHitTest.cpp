/*
 * Checks how the screen stack, hit testing and menus behave together, mostly with tables of cases
 * run against one live scene. Menus write their opens and closes into a shared log, so a test can
 * check both which screen is current and the order of the transitions. Escape, typed letters and
 * queued work take effect when the driver steps, while opening and closing a screen directly acts
 * at once. Many loops reuse the same stack, so they bring it back to the lone game screen before
 * the next case. Several components publish themselves through a static main pointer, which the
 * tests reset by hand at their end.
 */
#include "src/app/MainThreadQueue.h"
#include "src/app/services/BuildUIPositioner.h"
#include "src/app/services/WorldTime.h"
#include "src/input/BasicMenu.h"
#include "src/input/GameInputScreen.h"
#include "src/input/Key.h"
#include "src/input/MenuScreen.h"
#include "src/input/Pointcast.h"
#include "src/input/PointerBlocker.h"
#include "src/input/QueueMenu.h"
#include "src/input/ScreenManager.h"
#include "src/input/TouchPosition.h"
#include "src/ui/widgets/Button.h"
#include "tests/input/InputReset.h"

#include "engine/core/Destroy.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/WidgetInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

// Records its transitions when given a log and stays silent without one. The close mode is a plain
// field, so each case can choose what Escape does to the menu.
class RecordingMenu : public MenuScreen {
public:
    CloseMode mode = CloseMode::Current;
    std::vector<std::string>* log = nullptr;
    CloseMode GetCloseMode() const override { return mode; }
    void OnOpen() override {
        if (log) log->push_back(sceneObject()->name() + " open");
    }
    void OnClose() override {
        if (log) log->push_back(sceneObject()->name() + " close");
    }
};

// A screen manager over a game screen, with the keyboard attached.
class ScreensAndHits : public ::testing::Test {
protected:
    void SetUp() override {
        testing::AttachFreshInput(driver);
        screens = engine::SceneObject::Create("Screens")->AddComponent<ScreenManager>();
        game = engine::SceneObject::Create("Game")->AddComponent<GameInputScreen>();
        engine::Ref<GameInputScreen> g(game);
        screens->SetStack([g]() -> Screen* { return g.Get(); });
        driver.Step();
    }
    void TearDown() override {
        testing::DetachInput(driver);
        // The time scale is global, and a pausing menu left open would otherwise freeze time for
        // the next test.
        engine::Time::SetTimeScale(1);
    }
    // The menu is only created here, not opened, so a test can still change its fields before Open
    // reads them.
    RecordingMenu* MakeMenu(const char* name, CloseMode mode) {
        auto* m = engine::SceneObject::Create(name)->AddComponent<RecordingMenu>();
        m->mode = mode;
        m->log = &log;
        return m;
    }
    // A 100 × 100 button centred at (100, 100) of its parent.
    static Button* MakeButton(const char* name, engine::Transform* parent) {
        auto* o = engine::SceneObject::Create(name, parent);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({100, 100});
        rect->SetAnchoredPosition({100, 100});
        return o->AddComponent<Button>();
    }
    // The release gets a frame of its own, so the next call is seen as a new key press and not as
    // a key still held.
    void PressEscape() {
        Input::QueueKey(KeyCode::Escape, true);
        driver.Step();
        Input::QueueKey(KeyCode::Escape, false);
        driver.Step();
    }

    engine::HeadlessDriver driver{0.01f};
    ScreenManager* screens = nullptr;
    GameInputScreen* game = nullptr;
    std::vector<std::string> log;
};

// All the buttons overlap at the tested point, and siblings added later are drawn on top: Bottom,
// the menu with its button, Between, then the blocker. The hit search starts at the blocker and
// passes over what lies between it and skipEnd, including the children of skipEnd.
TEST_F(ScreensAndHits, BlockerSkipsWhatIsDrawnAboveItsEndAndTheEndsSubtree) {
    auto* root = engine::SceneObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    Button* bottom = MakeButton("Bottom", root->transform());
    auto* menu =
        engine::SceneObject::Create("Menu", root->transform())->AddComponent<engine::RectTransform>();
    Button* inMenu = MakeButton("InMenu", menu->transform());
    Button* between = MakeButton("Between", root->transform());
    auto* blockerObject = engine::SceneObject::Create("Blocker", root->transform());
    auto* rect = blockerObject->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({100, 100});
    auto* blocker = blockerObject->AddComponent<PointerBlocker>();
    const TouchPosition at{{100, 100}};
    struct Case {
        engine::RectTransform* skipEnd;
        Touchable* hit;
    } cases[] = {
        {menu, bottom},                                             // skips Between and the menu's button
        {nullptr, between},                                         // swallows only itself
        {between->GetComponent<engine::RectTransform>(), between},  // the end itself is tested
        {root->GetComponent<engine::RectTransform>(), game},        // everything is in the end's subtree
    };
    for (const Case& c : cases) {
        blocker->skipEnd = c.skipEnd;
        EXPECT_EQ(Pointcast::FindTouchable(at), c.hit)
            << (c.skipEnd ? c.skipEnd->sceneObject()->name() : "none");
    }
    (void)inMenu;
}

// A point on a camera canvas has to be turned from pixels into world units before it is compared
// with the rectangle. With 440 as half the view height, 880 pixels span 880 units, so pixel (1005,
// 480) becomes (45, 40), inside the target's 50 unit half size. Pixel (1015, 440) becomes (55, 0)
// and misses.
TEST_F(ScreensAndHits, PointInRectOnACameraCanvasGoesThroughTheBuildCamera) {
    auto* cameraObject = engine::SceneObject::Create("BuildCamera");
    cameraObject->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(440);  // one world unit per pixel
    camera->SetAspect(1920.0f / 880.0f);
    auto* canvasObject = engine::SceneObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The camera stands at z = -10, so a distance of 10 places the canvas at z = 0.
    canvas->SetPlaneDistance(10);
    auto* o = engine::SceneObject::Create("Target", canvasObject->transform());
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    o->AddComponent<Button>();
    driver.Step();
    // The canvas centre (960, 440) is world (0, 0); as a raw world point it lies far outside.
    const TouchPosition centre{{960, 440}};
    // No positioner exists yet, so the pixel is compared as if it were a world point.
    EXPECT_FALSE(Pointcast::PointInRect(centre, o->transform()));
    auto* positioner = cameraObject->AddComponent<BuildUIPositioner>();
    positioner->cam = camera;
    struct Case {
        Vector2 pixel;
        bool hit;
    } cases[] = {{{960, 440}, true}, {{1005, 480}, true}, {{1015, 440}, false}, {{960, 380}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Pointcast::PointInRect(TouchPosition{c.pixel}, o->transform()), c.hit)
            << c.pixel.x << "," << c.pixel.y;
    // The static pointer would otherwise outlast this test and change how later ones convert
    // points.
    BuildUIPositioner::main = nullptr;
}

// A pausing screen wins over everything and gives 0. Otherwise the scale is the time warp speed,
// here 3, while real-time physics is on, and 1 when it is off.
TEST_F(ScreensAndHits, TimeScaleFromTheScreenWithWorldTime) {
    auto* world = engine::SceneObject::Create("World")->AddComponent<WorldTime>();
    world->timewarpSpeed = 3;
    RecordingMenu* menu = MakeMenu("Menu", CloseMode::Current);
    struct Case {
        bool pause, realtime;
        float scale;
    } cases[] = {{true, true, 0}, {false, true, 3}, {false, false, 1}};
    for (const Case& c : cases) {
        // Both settings are made before Open, because opening is what applies the new scale.
        menu->pauseWhileOpen = c.pause;
        world->realtimePhysics.SetValue(c.realtime);
        menu->Open();
        EXPECT_EQ(engine::Time::timeScale(), c.scale) << c.pause << c.realtime;
        menu->Close();
        EXPECT_EQ(engine::Time::timeScale(), c.realtime ? 3.0f : 1.0f);  // the game screen runs world time
    }
    WorldTime::main = nullptr;
}

// Each case starts with three entries: the game screen, Lower and Top. None leaves all three,
// Current removes Top and opens Lower again, and Stack goes straight down to the game screen
// without opening Lower.
TEST_F(ScreensAndHits, EscapeByCloseMode) {
    struct Case {
        CloseMode mode;
        int stackAfter;
    } cases[] = {{CloseMode::None, 3}, {CloseMode::Current, 2}, {CloseMode::Stack, 1}};
    for (const Case& c : cases) {
        MakeMenu("Lower", CloseMode::Current)->Open();
        RecordingMenu* top = MakeMenu("Top", c.mode);
        top->Open();
        // Forgets the opens, and Lower's close when Top covered it, so only the effect of Escape
        // is compared.
        log.clear();
        PressEscape();
        EXPECT_EQ(screens->GetStackCount(), c.stackAfter) << static_cast<int>(c.mode);
        const std::vector<std::string> expected = c.mode == CloseMode::None ? std::vector<std::string>{}
                                                  : c.mode == CloseMode::Current
                                                      ? std::vector<std::string>{"Top close", "Lower open"}
                                                      : std::vector<std::string>{"Top close"};
        EXPECT_EQ(log, expected) << static_cast<int>(c.mode);
        // Removes whatever the mode left behind, so the next case again starts from one entry.
        screens->CloseStack();
    }
}

// A call that yields no screen must report one error and leave the stack as it was, both in its
// current screen and in its depth. This holds for SetStack too, which does not drop the old stack
// before it has a new screen.
TEST_F(ScreensAndHits, AFactoryWithoutAScreenIsLoggedAndTheScreenBeforeStaysCurrent) {
    std::vector<std::string> errors;
    // The handler writes into a local vector, so it is removed under the same key before the test
    // ends.
    engine::Log::Subscribe(engine::HandlerKey(this, 1),
                           [&](std::string_view message, std::string_view, engine::LogType type) {
                               if (type == engine::LogType::Error) errors.emplace_back(message);
                           });
    // Unlike the empty factory of the first case this one can be called, but it returns no screen.
    const ScreenFactory none = [] { return static_cast<Screen*>(nullptr); };
    struct Case {
        const char* name;
        bool menuOnTop;  // a menu over the game screen before the call
        std::function<void(ScreenManager&)> call;
    };
    const Case cases[] = {
        {"open, empty factory", false, [](ScreenManager& m) { m.OpenScreen(nullptr); }},
        {"open, factory without a screen", false, [&](ScreenManager& m) { m.OpenScreen(none); }},
        {"open over a menu", true, [&](ScreenManager& m) { m.OpenScreen(none); }},
        {"set the stack", true, [&](ScreenManager& m) { m.SetStack(none); }},
    };
    RecordingMenu* menu = MakeMenu("Menu", CloseMode::Current);
    for (const Case& c : cases) {
        if (c.menuOnTop) menu->Open();
        // Taken after the optional menu has opened, so the comparison covers the game screen as
        // well as a menu on top.
        Screen* before = screens->CurrentScreen();
        const int count = screens->GetStackCount();
        errors.clear();
        c.call(*screens);
        EXPECT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(screens->CurrentScreen(), before) << c.name;
        EXPECT_EQ(screens->GetStackCount(), count) << c.name;
        if (c.menuOnTop) {
            PressEscape();  // the menu still takes its keys
            EXPECT_EQ(screens->CurrentScreen(), game) << c.name;
        }
        EXPECT_EQ(Pointcast::FindTouchable(TouchPosition{{5, 5}}), game)
            << c.name << ": the game screen is hit";
    }

    // A screen below that can no longer be made: closing the one above keeps it.
    bool gone = false;
    // The stack becomes the game screen, Lower, then the menu. The factory reads gone by
    // reference, so setting the flag later makes Lower impossible to create when CloseCurrent
    // wants it back. The menu then stays, since removing it would leave no current screen.
    engine::Ref<RecordingMenu> lower(MakeMenu("Lower", CloseMode::Current));
    screens->OpenScreen([lower, &gone]() -> Screen* { return gone ? nullptr : lower.Get(); });
    menu->Open();
    gone = true;
    errors.clear();
    screens->CloseCurrent();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(screens->CurrentScreen(), menu);
    EXPECT_EQ(screens->GetStackCount(), 3);
    screens->CloseStack();  // the game screen at the bottom still comes back
    EXPECT_EQ(screens->CurrentScreen(), game);
    engine::Log::Unsubscribe(engine::HandlerKey(this, 1));
}

// While a text field is focused, a typed letter goes to the field and reaches neither the screen's
// bindings nor the global ones. Without focus the global binding fires first and the game screen's
// follows, unless a menu covers the game screen, which leaves only the global one.
TEST_F(ScreensAndHits, AFieldThatHasTheKeyboardKeepsTypedLettersFromTheKeyBindings) {
    std::vector<std::string> actions;
    Key m = KeyCode::M;
    game->keysNode.AddOnKeyDown(&m, [&] { actions.push_back("map"); });
    // The global actions are static and the one added here captures locals, so the old list is put
    // back at the end.
    const auto saved = Screen::globalKeyDownActions;
    Screen::globalKeyDownActions.clear();
    Screen::AddOnKeyDown(&m, [&] { actions.push_back("global"); });
    auto* field = engine::SceneObject::Create("Name")->AddComponent<engine::InputField>();
    driver.Step();
    // Queues the key and its character for the same frame, as the two reach different readers:
    // bindings look at the key and the field takes the text.
    auto typeM = [&] {
        Input::QueueKey(KeyCode::M, true);
        Input::QueueText("m");
        driver.Step();
        Input::QueueKey(KeyCode::M, false);
        driver.Step();
    };
    struct Case {
        const char* name;
        bool menu;     // a menu over the game screen
        bool focused;  // the field has the keyboard
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"game screen, field focused", false, true, {}},
        {"game screen, no field", false, false, {"global", "map"}},
        {"menu, field focused", true, true, {}},
        {"menu, no field", true, false, {"global"}},
    };
    for (const Case& c : cases) {
        RecordingMenu* menu = c.menu ? MakeMenu("Menu", CloseMode::Current) : nullptr;
        if (menu) menu->Open();
        field->SetText("");
        if (c.focused) field->ActivateInputField();
        actions.clear();
        typeM();
        EXPECT_EQ(actions, c.actions) << c.name;
        EXPECT_EQ(field->text(), c.focused ? "m" : "") << c.name;
        if (menu) {
            PressEscape();  // Escape still closes the menu while the field has the keyboard
            EXPECT_EQ(screens->CurrentScreen(), game) << c.name;
        }
        // Takes the keyboard away again, so focus does not carry over into a case that expects
        // none.
        field->DeactivateInputField();
    }
    Screen::globalKeyDownActions = saved;
}

// Close on the current menu removes its entry and hides its holder. On a covered menu it does
// nothing unless closeAnyway is set, and even then it only hides the holder: the stack keeps its
// three entries.
TEST_F(ScreensAndHits, ABasicMenuClosesOnlyWhenCurrentUnlessToldToCloseAnyway) {
    struct Case {
        const char* name;
        bool current, closeAnyway, holder;
        bool holderShownAfter;
        int stackAfter;
    };
    const Case cases[] = {
        {"current", true, false, true, false, 1},
        {"current, close anyway", true, true, true, false, 1},
        {"covered", false, false, true, true, 3},
        {"covered, close anyway", false, true, true, false, 3},
        {"covered, close anyway, no holder", false, true, false, true, 3},
    };
    for (const Case& c : cases) {
        auto* object = engine::SceneObject::Create("Basic");
        auto* holder = engine::SceneObject::Create("Holder", object->transform());
        // Starts hidden, so finding it active after Open proves that the menu showed it.
        holder->SetActive(false);
        auto* menu = object->AddComponent<BasicMenu>();
        if (c.holder) menu->menuHolder = holder;
        menu->closeAnyway = c.closeAnyway;
        menu->Open();
        EXPECT_EQ(holder->activeSelf(), c.holder) << c.name << ": opening shows the holder it has";
        if (!c.current) {
            MakeMenu("Cover", CloseMode::Current)->Open();  // closing it for the cover hid the holder
            holder->SetActive(true);                        // shown again while covered, as a side panel
        }
        menu->Close();
        EXPECT_EQ(holder->activeSelf(), c.holderShownAfter) << c.name;
        EXPECT_EQ(screens->GetStackCount(), c.stackAfter) << c.name;
        screens->CloseStack();
    }
}

// Creating a manager pauses time until a screen opens. With selfInitialize it opens the initial
// screen at once, and as that screen does not pause, the scale becomes the time warp speed of 0.5.
// Without it the stack stays empty and the scale stays 0.
TEST_F(ScreensAndHits, AManagerThatInitializesItselfOpensItsInitialScreenWhenCreated) {
    struct Case {
        bool selfInitialize;
        float timeScale;
    } cases[] = {{true, 0.5f}, {false, 0}};
    for (const Case& c : cases) {
        RecordingMenu* initial = MakeMenu("Initial", CloseMode::None);
        initial->pauseWhileOpen = false;
        // Starts from a value that neither case expects, so the checked scale has to come from the
        // new manager.
        engine::Time::SetTimeScale(1);
        auto* world = engine::SceneObject::Create("World")->AddComponent<WorldTime>();
        world->realtimePhysics.SetValue(true);
        world->timewarpSpeed = 0.5f;
        // Fields set before the manager is created, as a scene template does.
        auto* object = engine::SceneObject::Create("Scene screens");
        // The component is added to an inactive object, so it does not initialize until
        // SetActive(true), when its fields are already filled in.
        object->SetActive(false);
        auto* manager = object->AddComponent<ScreenManager>();
        manager->selfInitialize = c.selfInitialize;
        manager->initialScreen = initial;
        log.clear();
        object->SetActive(true);
        EXPECT_EQ(ScreenManager::main.Get(), manager);
        EXPECT_EQ(manager->CurrentScreen(), c.selfInitialize ? initial : nullptr) << c.selfInitialize;
        EXPECT_EQ(manager->GetStackCount(), c.selfInitialize ? 1 : 0);
        EXPECT_EQ(log,
                  c.selfInitialize ? std::vector<std::string>{"Initial open"} : std::vector<std::string>{});
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale) << "paused until a screen opens";
        // Both objects go at once, so the next case does not meet the previous manager or world
        // clock.
        engine::DestroyImmediate(object);
        engine::DestroyImmediate(world->sceneObject());
        WorldTime::main = nullptr;
    }
    // The temporary managers took over the static pointer, so it is handed back to the fixture's
    // manager.
    ScreenManager::main = screens;
}

TEST_F(ScreensAndHits, QueueMenuFromAWorkerOpensOnTheMainThread) {
    engine::SceneObject::Create("Queue")->AddComponent<MainThreadQueue>();
    RecordingMenu* menu = MakeMenu("Queued", CloseMode::Current);
    engine::Ref<RecordingMenu> ref(menu);
    std::thread worker([ref] { QueueMenu([ref]() -> Screen* { return ref.Get(); }); });
    // Joining first means the request has certainly been made by the next check, which can then
    // show that it is still waiting. The following frame runs it on the main thread.
    worker.join();
    EXPECT_EQ(screens->CurrentScreen(), game);  // nothing opens on the worker
    driver.Step();
    EXPECT_EQ(screens->CurrentScreen(), menu);
    EXPECT_EQ(log, std::vector<std::string>{"Queued open"});
    MainThreadQueue::main = nullptr;
}

}  // namespace
}  // namespace Tavo
