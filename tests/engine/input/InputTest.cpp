/*
 * Drives Input frame by frame: a test queues raw events, driver.Step() runs one engine frame that
 * turns them into that frame's state, and the getters are then compared with what the game should
 * see. Queued events show nothing before the Step. Presses, releases, deltas, scroll and typed
 * text belong to a single frame, while held keys and resting touches carry on. Input's state is
 * static, so the fixture attaches it to a fresh engine and resets it after each test.
 */
#include "engine/input/Input.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputFrames : public ::testing::Test {
protected:
    InputFrames() { Input::Attach(driver.engine()); }
    // Detaching needs the engine, which is still alive here because members are destroyed after
    // this body. Reset keeps held keys and touches from leaking into the next test.
    ~InputFrames() override {
        Input::Detach(driver.engine());
        Input::Reset();
    }

    // "id:phase" of each touch this frame.
    static std::vector<std::string> Touches() {
        // Indexed by the numeric value of TouchPhase, so the names must stay in the enum's order.
        static const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        std::vector<std::string> out;
        for (const auto& t : Input::touches())
            out.push_back(std::to_string(t.fingerId) + ":" + kPhases[static_cast<int>(t.phase)]);
        return out;
    }

    engine::HeadlessDriver driver;
};

// SDL's finger ids are arbitrary; the game indexes a table by finger, so each finger gets the lowest
// index free, and an index frees only the frame after its finger reported the lift.
TEST_F(InputFrames, FingersGetTheLowestFreeIndexAndReuseItAfterRelease) {
    struct Event {
        std::uint64_t device;
        TouchPhase phase;
    };
    struct Frame {
        std::vector<Event> events;
        std::vector<std::string> expected;
    };
    // The first id has its top bit set, so ids must be kept as full 64-bit unsigned values.
    const std::uint64_t a = 0x8000000000000001ull, b = 77, c = 123456789012345ull, d = 5;
    // In frame 2 the first finger lifts but still occupies 0, and 1 is taken, so the new finger
    // gets 2. In frame 3 index 0 is free again and goes to the next new finger. Touches are listed
    // by index, not by age: that newest finger comes first.
    const Frame frames[] = {
        {{{a, TouchPhase::Began}}, {"0:Began"}},
        {{{b, TouchPhase::Began}}, {"0:Stationary", "1:Began"}},
        {{{a, TouchPhase::Ended}, {c, TouchPhase::Began}}, {"0:Ended", "1:Stationary", "2:Began"}},
        {{{d, TouchPhase::Began}, {b, TouchPhase::Moved}}, {"0:Began", "1:Moved", "2:Stationary"}},
        {{{b, TouchPhase::Canceled}, {c, TouchPhase::Ended}, {d, TouchPhase::Ended}},
         {"0:Ended", "1:Canceled", "2:Ended"}},
        {{{c, TouchPhase::Began}}, {"0:Began"}},  // the same system id, a new touch
        {{}, {"0:Stationary"}},
    };
    int frameNumber = 0;
    for (const Frame& frame : frames) {
        // The position changes with the frame number, but only ids and phases are compared here.
        for (const Event& e : frame.events) Input::QueueTouch(e.device, e.phase, {10.0f * frameNumber, 5});
        driver.Step();
        EXPECT_EQ(Touches(), frame.expected) << "frame " << frameNumber;
        ++frameNumber;
    }
}

TEST_F(InputFrames, TouchDeltasAndEventsForUnknownFingers) {
    Input::QueueTouch(9, TouchPhase::Began, {100, 200});
    driver.Step();
    Input::QueueTouch(9, TouchPhase::Moved, {90, 230});
    Input::QueueTouch(42, TouchPhase::Moved, {1, 1});  // its press was never seen
    Input::QueueTouch(43, TouchPhase::Ended, {1, 1});
    driver.Step();
    // Events for fingers 42 and 43 must not create touches, so finger 9 is the only one.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(90, 230));
    // Movement since the previous frame: (90 - 100, 230 - 200) = (-10, 30).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(-10, 30));
    // With no event the finger stays down, but its phase and delta must not repeat the last move.
    driver.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

// A tap shorter than a frame still shows as a press and, one frame later, a release.
TEST_F(InputFrames, QuickPressesAreNotLost) {
    // Press and release arrive in the same frame. The first Step shows just the press; the release
    // is held over to the second, so code that polls once per frame sees both.
    Input::QueueTouch(1, TouchPhase::Began, {5, 5});
    Input::QueueTouch(1, TouchPhase::Ended, {6, 5});
    Input::QueueKey(KeyCode::MouseLeft, true);
    Input::QueueKey(KeyCode::MouseLeft, false);
    driver.Step();
    EXPECT_EQ(Touches(), std::vector<std::string>{"0:Began"});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    driver.Step();
    EXPECT_EQ(Touches(), std::vector<std::string>{"0:Ended"});
    // In the release frame the button already counts as not held, although GetMouseButtonUp is
    // true.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    driver.Step();
    EXPECT_TRUE(Touches().empty());
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputFrames, KeysGoDownStayHeldAndComeUp) {
    struct Frame {
        std::vector<std::pair<KeyCode, bool>> events;
        bool down, held, up, anyDown;
    };
    // The columns are down, held, up and any key down. Down and up mark changes, so a repeated
    // press or a stray release leaves them false. In the row with three events the second press
    // cancels the pending release: the key shows as pressed, and the next frame reports it held
    // with no release.
    const Frame frames[] = {
        {{{KeyCode::LeftControl, true}}, true, true, false, true},
        {{}, false, true, false, false},
        {{{KeyCode::LeftControl, true}}, false, true, false, false},  // a repeat press changes nothing
        {{{KeyCode::LeftControl, false}}, false, false, true, false},
        {{}, false, false, false, false},
        {{{KeyCode::LeftControl, false}}, false, false, false, false},  // a release of a key not held
        {{{KeyCode::LeftControl, true}, {KeyCode::LeftControl, false}, {KeyCode::LeftControl, true}},
         true,
         true,
         false,
         true},  // pressed again before the late release: still held
        {{}, false, true, false, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        for (auto [key, down] : f.events) Input::QueueKey(key, down);
        driver.Step();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::LeftControl), f.down) << "frame " << n;
        EXPECT_EQ(Input::GetKey(KeyCode::LeftControl), f.held) << "frame " << n;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::LeftControl), f.up) << "frame " << n;
        EXPECT_EQ(Input::anyKeyDown(), f.anyDown) << "frame " << n;
        ++n;
    }
    // Numbers below and far above the enumeration must simply answer false.
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-5)));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(5000)));
}

TEST_F(InputFrames, MouseButtonsAnswerAsKeysToo) {
    Input::QueueKey(KeyCode::MouseRight, true);
    Input::QueueMousePosition({12.5f, 40.5f});
    driver.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::MouseRight));
    // Mouse buttons share the key numbers: button 0 is 323 and button 1 is 324, so one press
    // answers through both kinds of getter.
    EXPECT_TRUE(Input::GetKey(static_cast<KeyCode>(324)));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_EQ(Input::mousePosition(), Vector2(12.5f, 40.5f));
}

TEST_F(InputFrames, ScrollAndTypedTextLastOneFrame) {
    Input::QueueScroll({0, 1});
    // Scroll within a frame adds up: 1 + 0.5 = 1.5.
    Input::QueueScroll({0, 0.5f});
    Input::QueueText("Ω");
    // Text is appended in queue order, and backspace and newline come through as characters for
    // the reader to handle.
    Input::QueueText("b\b\n");
    driver.Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
    EXPECT_EQ(Input::inputString(), "Ωb\b\n");
    driver.Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputFrames, TextInputReachesThePlatformAndTestsCanSetTouches) {
    std::vector<bool> calls;
    // The handler refers to the local `calls`, so it is cleared before the test returns.
    Input::SetTextInputHandler([&calls](bool on) { calls.push_back(on); });
    EXPECT_FALSE(Input::textInputActive());
    Input::StartTextInput();
    EXPECT_TRUE(Input::textInputActive());
    Input::StopTextInput();
    // No Step has run, so the handler is called directly by Start and Stop, not with the next
    // frame.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    Input::SetTextInputHandler(nullptr);

    // These touches skip the index assignment: id 3 is kept although lower ones are free. Unlike a
    // queued touch, this one does not turn Stationary in the next frame but disappears.
    Input::SetTouches({{3, TouchPhase::Moved, {1, 2}, {0, 1}}});
    driver.Step();
    EXPECT_EQ(Touches(), std::vector<std::string>{"3:Moved"});
    driver.Step();
    EXPECT_TRUE(Touches().empty());  // for one frame only
}
