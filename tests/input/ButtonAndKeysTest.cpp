/*
 * Checks the rules of Button and ButtonPC without a window, then how KeybindingsPC saves and loads
 * its file. Most button tests hand presses and releases directly to the button and step the driver
 * when a frame has to pass; the desktop test queues mouse positions instead. The fixture publishes
 * its sound player through the static Base::sound, which must be cleared again after each test.
 * The key bindings are static as well, so those tests add a second component to see what is read
 * back from disk.
 */
#include "src/app/Base.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/input/KeybindingsData.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/TouchInputManager.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ButtonPC.h"

#include "tests/engine/device/ScopedDataFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

// A button with a "Text" child, a sound player with a one-second click and the input manager that resets
// the one-frame key flags.
class ButtonRules : public ::testing::Test {
protected:
    // The order matters: the player is published and given its click before any button exists, and
    // the label is in place before the Button is added. The closing Step runs one frame, so each
    // test begins with components that have been through an update.
    void SetUp() override {
        engine::SceneObject::Create("Input")->AddComponent<TouchInputManager>();
        sound = engine::SceneObject::Create("Sound")->AddComponent<SoundPlayer>();
        Base::sound = sound;
        auto effect = std::make_shared<SoundEffect>();
        effect->sounds.push_back(
            {engine::AudioClip::FromSamples("click", 1, 8000, std::vector<float>(8000, 0.1f))});
        sound->clickSound = effect;
        auto* o = engine::SceneObject::Create("Button");
        o->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
        label = engine::SceneObject::Create("Text", o->transform());
        button = o->AddComponent<Button>();
        driver.Step();
    }
    // The player belongs to this test's scene, so the static pointer must not outlive it.
    void TearDown() override { Base::sound = nullptr; }

    // Sounds started since the last call: a source is handed the click's clip for each play.
    int TakePlays() const {
        // Counts the pooled sources that hold a clip and takes the clip away, so the next call
        // starts from zero. Call it once before the input to drop earlier plays and once after it
        // to read the result.
        int n = 0;
        for (const auto& pooled : sound->sourcePool())
            if (pooled.source && pooled.source->clip()) {
                ++n;
                pooled.source->SetClip(nullptr);
            }
        return n;
    }
    // The position is fixed at the origin because the release goes straight to the button, with no
    // hit test. The click flag says whether the release counts as a click.
    static InputEndData End(InputType type, bool click) { return {type, TouchPosition{{0, 0}}, click}; }

    engine::HeadlessDriver driver{0.01f};
    SoundPlayer* sound = nullptr;
    Button* button = nullptr;
    engine::SceneObject* label = nullptr;
};

TEST_F(ButtonRules, ClickSoundOnlyWithAListenerAndNeverWhenDisabled) {
    // Each row gives the state and input, then the expected calls of onClick and onClickDisabled
    // and the sounds. The fourth row, for instance, has a listener on a disabled button: onClick
    // stays at 0, onClickDisabled is raised once and nothing is heard.
    struct Case {
        bool listener, enabled;
        InputType type;
        int clicks, disabledClicks, sounds;
    } cases[] = {
        {false, true, InputType::MouseLeft, 0, 0, 0},  // nobody listens: no sound
        {true, true, InputType::MouseLeft, 1, 0, 1},  {true, true, InputType::Touch, 1, 0, 1},
        {true, false, InputType::MouseLeft, 0, 1, 0}, {false, false, InputType::Touch, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Each case needs its own button, because the handlers capture this iteration's counters
        // by reference and must not run once it is over.
        Button* b = engine::SceneObject::Create("B")->AddComponent<Button>();
        driver.Step();
        int clicks = 0, disabled = 0;
        if (c.listener)
            b->onClick += engine::Handler<>::Keyed(engine::HandlerKey(&clicks), [&] { ++clicks; });
        b->onClickDisabled += engine::Handler<>::Keyed(engine::HandlerKey(&disabled), [&] { ++disabled; });
        b->SetEnabled(c.enabled);
        // Empties the pool, so that the count below belongs to this release alone.
        TakePlays();
        b->OnInputEnd(End(c.type, true));
        EXPECT_EQ(clicks, c.clicks) << c.listener << c.enabled;
        EXPECT_EQ(disabled, c.disabledClicks) << c.listener << c.enabled;
        EXPECT_EQ(TakePlays(), c.sounds) << c.listener << c.enabled;
        b->OnInputEnd(End(c.type, false));  // a release that is no click calls nothing
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonRules, RightClickAndLongClick) {
    // Separate counters show which callback an input reaches: a right release raises onRightClick
    // and leaves onClick at 0. The later release on the disabled button must leave the right count
    // at 1.
    int clicks = 0, right = 0, longs = 0;
    button->onClick += engine::Handler<>::Keyed(engine::HandlerKey(&clicks), [&] { ++clicks; });
    button->onRightClick += engine::Handler<>::Keyed(engine::HandlerKey(&right), [&] { ++right; });
    button->onLongClick += engine::Handler<>::Keyed(engine::HandlerKey(&longs), [&] { ++longs; });
    button->OnInputStart({InputType::MouseRight, TouchPosition{{0, 0}}});
    EXPECT_FALSE(button->onKey.Value());  // the right button does not press it
    button->OnInputEnd(End(InputType::MouseRight, true));
    EXPECT_EQ(right, 1);
    EXPECT_EQ(clicks, 0);
    button->OnLongClick({});
    EXPECT_EQ(longs, 1);
    button->SetEnabled(false);
    button->OnInputEnd(End(InputType::MouseRight, true));
    EXPECT_EQ(right, 1);  // disabled
}

TEST_F(ButtonRules, KeyFlagsLastOneFrameAndPressedLookScalesTheText) {
    // The down flag lives for the frame of the press, while IsKey holds until the release. The up
    // flag then lives for one frame in the same way. The scale is checked before any Step, so the
    // pressed look must apply at once.
    button->OnInputStart({InputType::MouseLeft, TouchPosition{{0, 0}}});
    EXPECT_TRUE(button->IsKeyDown());
    EXPECT_TRUE(button->IsKey());
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, Button::kPressedScale);
    driver.Step();
    EXPECT_FALSE(button->IsKeyDown());
    EXPECT_TRUE(button->IsKey());
    button->OnInputEnd(End(InputType::MouseLeft, true));
    EXPECT_TRUE(button->IsKeyUp());
    EXPECT_FALSE(button->IsKey());
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, 1.0f);
    driver.Step();
    EXPECT_FALSE(button->IsKeyUp());
}

TEST_F(ButtonRules, ThePressedLookEnlargesTheIconElseTheTextFromItsOwnScale) {
    struct Case {
        const char* name;
        // The pressed size is the child's own scale times 1.08: 0.5 gives 0.54, 1 gives 1.08 and 2
        // gives 2.16. In the last case the text comes first among the children, so the icon must
        // win by its name and not by its position.
        std::vector<std::pair<const char*, float>> children;  // name, template scale
        const char* grows;
        float pressed;
    };
    const Case cases[] = {
        {"icon scaled 0.5 on the template", {{"Icon", 0.5f}}, "Icon", 0.54f},
        {"text only", {{"Text", 1}}, "Text", 1.08f},
        {"the icon wins over the text", {{"Text", 1}, {"Icon", 2}}, "Icon", 2.16f},
    };
    for (const Case& c : cases) {
        auto* o = engine::SceneObject::Create("B");
        o->AddComponent<engine::RectTransform>();
        engine::Transform* grows = nullptr;
        for (const auto& [name, scale] : c.children) {
            auto* child = engine::SceneObject::Create(name, o->transform());
            child->transform()->SetLocalScale({scale, scale, 1});
            if (std::string(name) == c.grows) grows = child->transform();
        }
        // Read before the press, since the release must return to this scale and not to 1: an icon
        // at 0.5 grows to 0.54 and goes back to 0.5.
        const float base = grows->localScale().x;
        Button* b = o->AddComponent<Button>();
        driver.Step();
        b->OnInputStart({InputType::Touch, TouchPosition{{0, 0}}});
        EXPECT_NEAR(grows->localScale().x, c.pressed, 1e-6f) << c.name;
        EXPECT_NEAR(grows->localScale().y, c.pressed, 1e-6f) << c.name;
        b->OnInputEnd(End(InputType::Touch, true));
        EXPECT_FLOAT_EQ(grows->localScale().x, base) << c.name;
    }
}

TEST_F(ButtonRules, SetEnabledTintsTheFirstTextAndTheIconImagesWhite) {
    auto* o = engine::SceneObject::Create("Tinted");
    o->AddComponent<engine::RectTransform>();
    auto* firstText =
        engine::SceneObject::Create("Caption", o->transform())->AddComponent<engine::TextLabel>();
    auto* secondText =
        engine::SceneObject::Create("Other", o->transform())->AddComponent<engine::TextLabel>();
    auto* icon = engine::SceneObject::Create("Icon", o->transform());
    auto* iconImage = icon->AddComponent<engine::Image>();
    auto* hidden = engine::SceneObject::Create("Inner", icon->transform());
    auto* innerImage = hidden->AddComponent<engine::Image>();
    hidden->SetActive(false);  // inactive ones are tinted too
    const engine::Color red{1, 0, 0, 1};
    // Starting from red makes the change visible: tinted graphics turn white, and the one left
    // alone stays red.
    for (engine::Graphic* g :
         std::initializer_list<engine::Graphic*>{firstText, secondText, iconImage, innerImage})
        g->SetColor(red);
    Button* b = o->AddComponent<Button>();
    driver.Step();
    struct Case {
        // Disabled comes first, so the second case also proves that the alpha climbs back from 0.4
        // to 1. The old red does not return; enabling gives plain white.
        bool enabled;
        float alpha;
    } cases[] = {{false, 0.4f}, {true, 1}};
    for (const Case& c : cases) {
        b->SetEnabled(c.enabled);
        for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{firstText, iconImage, innerImage}) {
            EXPECT_EQ(g->color(), engine::Color(1, 1, 1, c.alpha))
                << g->sceneObject()->name() << " " << c.enabled;
        }
        EXPECT_EQ(secondText->color(), red) << "only the first text";
    }
}

TEST_F(ButtonRules, ARightClickSoundsOnlyWithTwoSubscribers) {
    // The raised column is per subscriber and is multiplied below: two subscribers on an enabled
    // button give 2 calls but a single sound. Unlike a left click, one listener is not enough to
    // be heard.
    struct Case {
        int subscribers;
        bool enabled;
        int raised, sounds;
    } cases[] = {{1, true, 1, 0}, {2, true, 1, 1}, {2, false, 0, 0}, {1, false, 0, 0}};
    for (const Case& c : cases) {
        Button* b = engine::SceneObject::Create("R")->AddComponent<Button>();
        driver.Step();
        int raised = 0;
        // The index gives each subscriber a key of its own, although they share one counter.
        for (int i = 0; i < c.subscribers; ++i)
            b->onRightClick += engine::Handler<>::Keyed(engine::HandlerKey(&raised, i), [&] { ++raised; });
        b->SetEnabled(c.enabled);
        TakePlays();
        b->OnInputEnd(End(InputType::MouseRight, true));
        EXPECT_EQ(raised, c.raised * c.subscribers) << c.subscribers << " " << c.enabled;
        EXPECT_EQ(TakePlays(), c.sounds) << c.subscribers << " " << c.enabled;
    }
}

// A desktop button away from the mouse, with a caption label and a single icon, both tinted; the mouse
// moves over it through the fixture's input manager.
TEST_F(ButtonRules, ADesktopButtonTweensItsTintOnHoverKeepsItWhenSelectedAndSnapsWhenDisabled) {
    // Needed for the queued mouse positions to reach this engine. Input state is shared by the
    // whole process, so the test detaches and resets it at the end.
    engine::Input::Attach(driver.engine());
    auto* o = engine::SceneObject::Create("Desktop");
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 40});
    rect->SetAnchoredPosition({500, 500});  // x 450..550, y 480..520
    auto* text = engine::SceneObject::Create("Caption", o->transform())->AddComponent<engine::TextLabel>();
    auto* icon = engine::SceneObject::Create("Picture", o->transform())->AddComponent<engine::Image>();
    auto* b = o->AddComponent<ButtonPC>();
    const engine::Color normal{0.2f, 0.4f, 0.6f, 1}, over{1, 0.5f, 0, 1};
    // The colours and targets are set before SetSelected, which applies the tint to them.
    b->Color = normal;
    b->OverColor = over;
    b->ButtonText = text;
    b->ButtonIcon = icon;
    b->SetSelected(false);  // shows the normal tint at once
    driver.Step();
    EXPECT_EQ(text->color(), normal);
    EXPECT_EQ(icon->color(), normal);

    // Allows a small difference in each channel, alpha included, because the tint is compared
    // after a fade.
    const auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f &&
               std::abs(a.a - b.a) < 0.02f;
    };
    // A queued position takes effect in the next Step. After that single frame the tint must lie
    // strictly between the two colours, which tells a fade from a jump.
    engine::Input::QueueMousePosition({500, 500});
    driver.Step();
    EXPECT_FALSE(near(text->color(), over)) << "tweened, not set at once";
    EXPECT_FALSE(near(text->color(), normal));
    for (int i = 0; i < 12; ++i) driver.Step();
    EXPECT_TRUE(near(text->color(), over));
    EXPECT_TRUE(near(icon->color(), over));
    engine::Input::QueueMousePosition({100, 100});
    for (int i = 0; i < 12; ++i) driver.Step();
    EXPECT_TRUE(near(text->color(), normal));

    // The mouse enters and leaves again. The 12 steps that brought the unselected button back to
    // normal must now change nothing.
    b->SetSelected(true);
    engine::Input::QueueMousePosition({500, 500});
    driver.Step();
    engine::Input::QueueMousePosition({100, 100});
    for (int i = 0; i < 12; ++i) driver.Step();
    EXPECT_TRUE(near(text->color(), over)) << "a selected button stays highlighted";
    // Puts the normal tint back at once, so the hover below starts a new fade from there.
    b->SetSelected(false);

    // Disabling it halfway through a hover fade cancels the fade, which snaps to its target.
    engine::Input::QueueMousePosition({500, 500});
    // One frame only starts the fade. Without the snap, the colours would stay somewhere between
    // normal and over once the object is inactive.
    driver.Step();
    o->SetActive(false);
    driver.Step();
    EXPECT_TRUE(near(text->color(), over));
    EXPECT_TRUE(near(icon->color(), over));
    engine::Input::Detach(driver.engine());
    engine::Input::Reset();
}

TEST_F(ButtonRules, DisabledButtonIsNotPressed) {
    // No Step runs between the press and the checks, so a false IsKeyDown means the press was
    // refused, not that the frame reset cleared it.
    button->SetEnabled(false);
    button->OnInputStart({InputType::MouseLeft, TouchPosition{{0, 0}}});
    EXPECT_FALSE(button->IsKeyDown());
    EXPECT_FALSE(button->IsKey());
}

TEST(KeybindingsFile, DefaultsAreWrittenAndReadBack) {
    // Declared before the driver and therefore destroyed after it, so the folder outlasts the
    // engine that writes into it.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    auto* first = engine::SceneObject::Create("Keys")->AddComponent<KeybindingsPC>();
    first->SaveKeybindings();
    driver.Step();  // written at the frame's end
    const FilePath file = FileLocations::GetSettingsFile("Keybindings");
    ASSERT_TRUE(file.FileExists());
    EXPECT_EQ(file.FileName(), "Keybindings.txt");
    EXPECT_NE(file.ReadText().find("\"toggleConsole\""), std::string::npos);

    // The saved file still holds the default, so the second component must replace this U when it
    // loads. If it did not read the file, U would survive and the comparison below would fail.
    KeybindingsPC::keys().undo = Key(engine::KeyCode::U);  // changed in memory only
    engine::SceneObject::Create("Keys2")->AddComponent<KeybindingsPC>();
    // A default-constructed KeybindingsData holds the built-in bindings and serves as the expected
    // value.
    const KeybindingsData defaults;
    EXPECT_EQ(KeybindingsPC::keys().undo.Text(), defaults.undo.Text());
    EXPECT_TRUE(KeybindingsPC::keys().undo.ctrl);
    EXPECT_EQ(KeybindingsPC::keys().timewarp.size(), 2u);
    EXPECT_EQ(KeybindingsPC::keys().timewarp[1].Text(), defaults.timewarp[1].Text());
    EXPECT_EQ(KeybindingsPC::keys().openMenu.key, engine::KeyCode::Escape);
}

// Users read the pairs by position: a file with fewer keys than a binding has must not leave them short.
TEST(KeybindingsFile, ShortArraysAreCompletedFromTheDefaults) {
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    auto* first = engine::SceneObject::Create("Keys")->AddComponent<KeybindingsPC>();
    // Three sizes go into the file: one key where two are expected, none at all, and one more than
    // the defaults.
    KeybindingsPC::keys().rotatePart = {Key(engine::KeyCode::R)};
    KeybindingsPC::keys().timewarp.clear();
    KeybindingsPC::keys().flipPart.push_back(Key(engine::KeyCode::F));
    first->SaveKeybindings();
    driver.Step();

    engine::SceneObject::Create("Keys2")->AddComponent<KeybindingsPC>();
    const KeybindingsData& keys = KeybindingsPC::keys();
    // Gaps are filled by position: the saved R keeps index 0 and the default for index 1, E, is
    // added behind it. The empty timewarp gets both of its defaults, starting with Comma.
    ASSERT_EQ(keys.rotatePart.size(), 2u);
    EXPECT_EQ(keys.rotatePart[0].key, engine::KeyCode::R);  // the player's key stays
    EXPECT_EQ(keys.rotatePart[1].key, engine::KeyCode::E);
    ASSERT_EQ(keys.timewarp.size(), 2u);
    EXPECT_EQ(keys.timewarp[0].key, engine::KeyCode::Comma);
    // Five is the four default keys plus the F pushed above, so completing a list must never cut a
    // longer one.
    EXPECT_EQ(keys.flipPart.size(), 5u);  // extra keys are kept
}

}  // namespace
}  // namespace Tavo
