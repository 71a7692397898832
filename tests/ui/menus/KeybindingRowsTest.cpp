/*
 * Clicks a rebinding row's key button, plays key events frame by frame and checks the captured key
 * in memory, on the button and in the saved file. The fixture opens the settings menu and has the
 * rows built from hidden templates; its helpers find an element by the Key it is bound to, click
 * it and feed it events. The bindings are static data behind KeybindingsPC::keys(), so a
 * KeybindingsPC made later works on the same ones. Tests without the fixture cover label wording,
 * key names and a KeybindingsPC that lacks templates.
 */
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/input/BasicMenu.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/ScreenManager.h"
#include "src/ui/InterfaceFields.h"
#include "src/ui/menus/KeybindingElement.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/widgets/ButtonPC.h"

#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/ui/menus/MenuTestScene.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::KeyCode;
using engine::SceneObject;

engine::TextLabel* AddLabel(const char* name, SceneObject* parent) {
    return SceneObject::Create(name, parent->transform())->AddComponent<engine::TextLabel>();
}

using Frame = std::vector<std::pair<KeyCode, bool>>;  // key events that arrive before one frame

// The settings menu open over a root screen, with the rebinding rows built from hidden templates. The row
// template keeps its key buttons in a "Keys" container placed before the row's label, and holds one key
// button whose label is a child "Text".
class KeybindingRows : public testing::MenuTestScene {
protected:
    // The screens come first because the settings menu is opened on them, and the KeybindingsPC
    // comes last because it is handed the templates and the rows object made in between. The
    // closing step gives it a frame before a test looks for its elements.
    void SetUp() override {
        InterfaceFields::Register();
        BuildScreens(driver);

        auto* settingsObject = SceneObject::Create("Settings");
        settings = settingsObject->AddComponent<BasicMenu>();
        holder = SceneObject::Create("Holder", settingsObject->transform());
        // Starts hidden, so a later activeSelf() of true shows that opening the menu switched it
        // on.
        holder->SetActive(false);
        settings->menuHolder = holder;
        rows = SceneObject::Create("Rows", holder->transform());

        auto* registry = SceneObject::Create("Menus");
        // The object is off while settingsMenu is assigned, so Menu is switched on with the field
        // already in place.
        registry->SetActive(false);
        registry->AddComponent<Menu>()->settingsMenu = settings;
        registry->SetActive(true);

        templates = SceneObject::Create("Templates");
        // Only this parent is switched off, which hides everything below it; the templates' own
        // active flags are left as created.
        templates->SetActive(false);
        rowTemplate = SceneObject::Create("Row", templates->transform());
        auto* keysBox = SceneObject::Create("Keys", rowTemplate->transform());
        auto* key = SceneObject::Create("Key", keysBox->transform());
        auto* element = key->AddComponent<KeybindingElement>();
        element->button = key->AddComponent<ButtonPC>();
        element->text = AddLabel("Text", key);
        AddLabel("Label", rowTemplate);
        spaceTemplate = SceneObject::Create("Space", templates->transform());
        textTemplate = SceneObject::Create("Heading", templates->transform());
        AddLabel("Title", textTemplate);

        settings->Open();
        pc = MakeKeybindings(true);
        driver.Step();
    }

    // Fields set before it is created, as a template clone has them.
    KeybindingsPC* MakeKeybindings(bool withTemplates) {
        // The batch lasts until the function returns, after the assignments. Without it the
        // component could start with null templates, and it would then build no rows.
        engine::CreationBatch batch;
        auto* made = SceneObject::Create("Keybindings")->AddComponent<KeybindingsPC>();
        if (withTemplates) {
            made->bindingTemplate = rowTemplate;
            made->spaceTemplate = spaceTemplate;
            made->textTemplate = textTemplate;
            made->keybindingsHolder = rows;
        }
        return made;
    }

    // The bindings as a fresh load reads them from the file.
    // The bindings as a restart reads them back, once this frame's end has written the file.
    KeybindingsData Reloaded() {
        driver.Step();
        // This second component has no templates, so it adds no rows while it loads the file. It
        // works on the static bindings that the rows of `pc` also use, so tests call Reloaded() as
        // their last step.
        MakeKeybindings(false);
        return KeybindingsPC::keys();
    }

    // Compares addresses, not key codes: W, for example, is bound both to flipping a part and to
    // moving with RCS, so a match by value could return the wrong row. The argument must therefore
    // be a reference into KeybindingsPC::keys(); a copy finds nothing. The result is null for a
    // key without a row, and entries whose element is gone are skipped.
    KeybindingElement* ElementOf(const Key& key) const {
        for (const auto& element : pc->bindingElements)
            if (element && element->BoundKey() == &key) return element.Get();
        return nullptr;
    }

    // Ends a left click directly on the button, without going through the pointer, then runs a
    // frame, so the click is dealt with before the first key event is queued.
    void Click(KeybindingElement* element) {
        ASSERT_NE(element, nullptr);
        element->button->OnInputEnd({InputType::MouseLeft, TouchPosition{{0, 0}}, true});
        driver.Step();
    }

    // Events within one Frame arrive together, and separate Frames arrive one step apart.
    // {{LeftControl down}, {K down}} takes two steps, so Control is already held when K comes. An
    // empty Frame just lets a step pass.
    void Play(const std::vector<Frame>& frames) {
        for (const Frame& frame : frames) {
            for (auto [code, down] : frame) engine::Input::QueueKey(code, down);
            driver.Step();
        }
    }

    // The text on the element's own label, which is "-" while it waits for a key.
    static std::string Shown(const KeybindingElement& element) { return element.text->text(); }

    // Declared before the driver and so destroyed after it: the test's own folder is still there
    // while the driver goes.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{0.01f};
    BasicMenu* settings = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* rows = nullptr;
    SceneObject* templates = nullptr;
    SceneObject* rowTemplate = nullptr;
    SceneObject* spaceTemplate = nullptr;
    SceneObject* textTemplate = nullptr;
    KeybindingsPC* pc = nullptr;
};

// The clicked element becomes the current screen, and the captured key returns control to the
// settings menu. Control gets special treatment: it is not taken when pressed, since it may be the
// start of a combination. Followed by K it gives K with ctrl set; released alone it becomes the
// key itself, with ctrl clear.
TEST_F(KeybindingRows, CaptureTakesTheNextKeyAndClosesAgain) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        KeyCode key;
        bool ctrl;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"F6", {{{KeyCode::F6, true}}}, KeyCode::F6, false, "F6"},
        {"Ctrl+K", {{{KeyCode::LeftControl, true}}, {{KeyCode::K, true}}}, KeyCode::K, true, "Ctrl + K"},
        {"Ctrl alone",
         {{{KeyCode::LeftControl, true}}, {{KeyCode::LeftControl, false}}},
         KeyCode::LeftControl,
         false,
         "LeftControl"},
        {"Comma", {{{KeyCode::Comma, true}}}, KeyCode::Comma, false, ">"},
    };
    for (const Case& c : cases) {
        // Back to F1 before each case, so a capture that did nothing can't pass on an earlier
        // result. The ctrl flag is left alone: it is still true from "Ctrl+K" when "Ctrl alone"
        // begins, so that case also shows that a capture clears it.
        KeyCode& bound = KeybindingsPC::keys().toggleConsole.key;
        bound = KeyCode::F1;
        KeybindingElement* element = ElementOf(KeybindingsPC::keys().toggleConsole);
        Click(element);
        ASSERT_EQ(screens->CurrentScreen(), element) << c.name;
        EXPECT_EQ(Shown(*element), "-") << c.name;
        EXPECT_TRUE(holder->activeSelf()) << c.name;  // the menu stays visible while capturing
        // Game time stands still during a capture, yet the frames played next must still be enough
        // to take the key.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << c.name;

        Play(c.frames);
        const Key& k = KeybindingsPC::keys().toggleConsole;
        EXPECT_EQ(k.key, c.key) << c.name;
        EXPECT_EQ(k.ctrl, c.ctrl) << c.name;
        EXPECT_EQ(Shown(*element), c.shown) << c.name;
        EXPECT_EQ(screens->CurrentScreen(), settings) << c.name;
        EXPECT_TRUE(holder->activeSelf()) << c.name;
        // Lets go of every key the cases use and adds an idle frame. A Control still held from
        // "Ctrl+K" would otherwise reach into the next case.
        Play({{{KeyCode::F6, false},
               {KeyCode::K, false},
               {KeyCode::LeftControl, false},
               {KeyCode::Comma, false}},
              {}});
    }
}

// The idle frame after Control goes down is the point here: holding Control is not a choice yet,
// so the capture stays open until U completes it as Ctrl + U.
TEST_F(KeybindingRows, ControlHeldWaitsForTheSecondKey) {
    KeybindingElement* element = ElementOf(KeybindingsPC::keys().undo);
    Click(element);
    Play({{{KeyCode::LeftControl, true}}, {}});
    EXPECT_EQ(screens->CurrentScreen(), element);
    EXPECT_EQ(Shown(*element), "-");
    Play({{{KeyCode::U, true}}});
    EXPECT_EQ(KeybindingsPC::keys().undo.key, KeyCode::U);
    EXPECT_TRUE(KeybindingsPC::keys().undo.ctrl);
    EXPECT_EQ(Shown(*element), "Ctrl + U");
}

// Each ignored key is pressed, released and followed by an idle frame, so neither edge of the
// press may end the capture or change the binding from M.
TEST_F(KeybindingRows, EscapeAndMouseButtonsAreNotCaptured) {
    const FilePath file = FileLocations::GetSettingsFile("Keybindings");
    for (KeyCode ignored : {KeyCode::Escape, KeyCode::MouseLeft, KeyCode::MouseRight}) {
        KeybindingElement* element = ElementOf(KeybindingsPC::keys().toggleMap);
        Click(element);
        Play({{{ignored, true}}, {{ignored, false}}, {}});
        EXPECT_EQ(screens->CurrentScreen(), element)
            << static_cast<int>(ignored);  // Escape does not close it
        EXPECT_EQ(Shown(*element), "-") << static_cast<int>(ignored);
        EXPECT_EQ(KeybindingsPC::keys().toggleMap.key, KeyCode::M) << static_cast<int>(ignored);
        // The data folder belongs to this test alone, so a file here would mean something was
        // saved without a captured key. Loading the defaults must not write one either.
        EXPECT_FALSE(file.FileExists()) << static_cast<int>(ignored);
        // The ignored key leaves the element on top of the stack, so it is closed by hand before
        // the next round clicks again.
        screens->CloseCurrent();
        EXPECT_EQ(screens->CurrentScreen(), settings);
        EXPECT_TRUE(holder->activeSelf());
    }
}

// Sends a plain key and a Control combination through the file. The combination goes into the
// second slot of a pair, and the untouched first slot must come back as LeftBracket, so positions
// within a list have to survive.
TEST_F(KeybindingRows, CaptureSavesTheFile) {
    Click(ElementOf(KeybindingsPC::keys().toggleRCS));
    Play({{{KeyCode::F6, true}}, {{KeyCode::F6, false}}});
    Click(ElementOf(KeybindingsPC::keys().switchRocket[1]));
    Play({{{KeyCode::LeftControl, true}},
          {{KeyCode::K, true}},
          {{KeyCode::K, false}, {KeyCode::LeftControl, false}}});

    const KeybindingsData read = Reloaded();
    EXPECT_EQ(read.toggleRCS.key, KeyCode::F6);
    EXPECT_FALSE(read.toggleRCS.ctrl);
    // Loading must replace the default pair; adding to it would give four entries.
    ASSERT_EQ(read.switchRocket.size(), 2u);
    EXPECT_EQ(read.switchRocket[0].key, KeyCode::LeftBracket);
    EXPECT_EQ(read.switchRocket[1].key, KeyCode::K);
    EXPECT_TRUE(read.switchRocket[1].ctrl);
}

// The row template has one key button and flipPart has four keys, so the row must grow by copying
// that button. Copies that still pointed at the original's button, label or Key would look right
// at first but react together, so each of these is checked.
TEST_F(KeybindingRows, FourKeyRowCopiesTheTemplatesKeyButton) {
    std::vector<KeybindingElement*> flip;
    for (const Key& k : KeybindingsPC::keys().flipPart) flip.push_back(ElementOf(k));
    // This counts keys, not buttons: a key without an element adds a null, which the loop below
    // catches.
    ASSERT_EQ(flip.size(), 4u);
    const std::vector<std::string> shown = {"W", "A", "S", "D"};
    SceneObject* box = flip[0] ? flip[0]->sceneObject()->parent() : nullptr;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "Keys");
    for (size_t i = 0; i < flip.size(); ++i) {
        ASSERT_NE(flip[i], nullptr) << i;
        EXPECT_EQ(flip[i]->sceneObject()->parent(), box) << i;
        EXPECT_EQ(flip[i]->sceneObject()->transform()->GetSiblingIndex(), i);  // keys in their order
        EXPECT_EQ(Shown(*flip[i]), shown[i]) << i;
        // Each copy has a button and label of its own.
        EXPECT_EQ(flip[i]->button->sceneObject(), flip[i]->sceneObject()) << i;
        EXPECT_EQ(flip[i]->text->sceneObject()->parent(), flip[i]->sceneObject()) << i;
    }
    // Counted from the row itself, so a surplus button that is bound to nothing would show up too.
    EXPECT_EQ(box->parent()->GetComponentsInChildren<KeybindingElement>(true).size(), 4u);
    // The template itself keeps its single key button.
    EXPECT_EQ(rowTemplate->GetComponentsInChildren<KeybindingElement>(true).size(), 1u);

    // The third copy rebinds the third key only.
    Click(flip[2]);
    Play({{{KeyCode::F6, true}}});
    // Only S has given way to F6. Had the copies shared one Key, the change would have landed in
    // another slot.
    const std::vector<KeyCode> expected = {KeyCode::W, KeyCode::A, KeyCode::F6, KeyCode::D};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(KeybindingsPC::keys().flipPart[i].key, expected[i]) << i;
}

// Flattens the built rows into lines of text, so that labels, default keys, order and spacing are
// compared in one go. A changed default or a new row needs its line in the expected list.
TEST_F(KeybindingRows, RowsAndSpacesInTheirOrder) {
    // A row as "label: key texts", a space as "-".
    std::vector<std::string> seen;
    std::vector<KeybindingElement*> elementsInRows;
    for (size_t i = 0; i < rows->childCount(); ++i) {
        SceneObject* row = rows->GetChild(i);
        if (row->name() == "Space") {
            seen.push_back("-");
            continue;
        }
        ASSERT_EQ(row->name(), "Row");
        // Builds the line piece by piece: "Save/Load:" first, then " F5" and " F9", which gives
        // "Save/Load: F5 F9".
        std::string line = row->Find("Label")->GetComponent<engine::TextLabel>()->text() + ":";
        for (KeybindingElement* e : row->GetComponentsInChildren<KeybindingElement>(true)) {
            line += " " + Shown(*e);
            elementsInRows.push_back(e);
        }
        seen.push_back(line);
    }
    // Each "-" is a space object of its own, so three in a row are three objects. "> <" after
    // Timewarp is how Comma and Period are written.
    const std::vector<std::string> expected = {
        "Save/Load: F5 F9",
        "-",
        "-",
        "-",
        "Select all: Ctrl + A",
        "Copy/Paste: Ctrl + C Ctrl + V",
        "Duplicate: Ctrl + D",
        "Delete: Delete",
        "-",
        "Rotate part: Q E",
        "Flip part: W A S D",
        "-",
        "Undo: Ctrl + Z",
        "Redo: Ctrl + Y",
        "-",
        "-",
        "-",
        "Toggle ignition: Space",
        "Adjust throttle: LeftControl Shift",
        "Min/Max throttle: X Z",
        "-",
        "Turn rocket: Q E",
        "-",
        "Toggle RCS: R",
        "Move using RCS: W A S D",
        "-",
        "Activate stage: Enter",
        "-",
        "Toggle map: M",
        "-",
        "Timewarp: > <",
        "-",
        "Switch rocket: [ ]",
        "-",
        "-",
        "-",
        "Toggle console: F1",
    };
    EXPECT_EQ(seen, expected);

    // bindingElements holds every element in creation order, which is the order of the rows.
    ASSERT_EQ(pc->bindingElements.size(), elementsInRows.size());
    // Compares the elements themselves, since texts can't tell rows apart: "Q E" appears for both
    // rotating a part and turning the rocket.
    for (size_t i = 0; i < elementsInRows.size(); ++i)
        EXPECT_EQ(pc->bindingElements[i].Get(), elementsInRows[i]) << i;
    EXPECT_EQ(ElementOf(KeybindingsPC::keys().openMenu), nullptr);  // Escape gets no row

    pc->CreateText("Keyboard");
    // CreateText adds to the same holder as the rows, after everything already there, so the
    // heading is the last child.
    SceneObject* heading = rows->GetChild(rows->childCount() - 1);
    EXPECT_EQ(heading->name(), "Heading");
    EXPECT_TRUE(heading->activeSelf());
    EXPECT_EQ(heading->Find("Title")->GetComponent<engine::TextLabel>()->text(), "Keyboard");
}

TEST(KeybindingLabels, UnderscoreLabelsAreShownAsWords) {
    // One underscore anywhere switches the conversion on: underscores turn into spaces and
    // capitals after the first character into small letters. Thus "Toggle_RCS_Mode" loses its
    // capitals while "Toggle RCS" keeps them. The non-ASCII letters come through unchanged. Their
    // literals are split because a hex escape would otherwise swallow a following letter such as b
    // or e, which is a hex digit too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Select_All", "Select all"},
        {"Toggle_RCS_Mode", "Toggle rcs mode"},
        {"Toggle RCS", "Toggle RCS"},  // no underscore: as it is
        {"Save/Load", "Save/Load"},
        {"_Hidden", "_hidden"},  // the first character is kept as it is
        {"A_", "A "},
        {"\xC3\x9C"
         "ber_Gr\xC3\xB6\xC3\x9F"
         "e",
         "\xC3\x9C"
         "ber gr\xC3\xB6\xC3\x9F"
         "e"},  // UTF-8 kept
        {"", ""},
    };
    for (const auto& [label, shown] : cases) EXPECT_EQ(KeybindingsPC::FormatLabel(label), shown) << label;
}

// Reset has to undo three kinds of change: a captured key that is already in the file, a key that
// gained Control, and a default that lost it. The result is checked in memory, on the buttons and
// in the file.
TEST_F(KeybindingRows, ResetRestoresDefaultsAndSaves) {
    // The file holds F6 first; the other changes are in memory only.
    Click(ElementOf(KeybindingsPC::keys().rotatePart[0]));
    Play({{{KeyCode::F6, true}}, {{KeyCode::F6, false}}});
    // Written over the existing Key, whose address stays the same, so the row's element remains
    // bound to it.
    KeybindingsPC::keys().rotatePart[1] = Key::Ctrl(KeyCode::K);
    KeybindingsPC::keys().selectAll = Key(KeyCode::A);  // its default needs Control

    pc->ResetKeybindings();
    const KeybindingsData& k = KeybindingsPC::keys();
    EXPECT_EQ(k.rotatePart[0].key, KeyCode::Q);
    EXPECT_EQ(k.rotatePart[1].key, KeyCode::E);
    EXPECT_FALSE(k.rotatePart[1].ctrl);
    EXPECT_TRUE(k.selectAll.ctrl);
    // Rows are still looked up by address here, so after a reset the elements must be bound to the
    // keys that keys() holds now.
    EXPECT_EQ(Shown(*ElementOf(k.rotatePart[0])), "Q");
    EXPECT_EQ(Shown(*ElementOf(k.rotatePart[1])), "E");
    EXPECT_EQ(Shown(*ElementOf(k.selectAll)), "Ctrl + A");

    // The file held F6 before the reset, so reading Q back proves that the reset saved and did not
    // only change memory.
    const KeybindingsData read = Reloaded();
    ASSERT_EQ(read.rotatePart.size(), 2u);
    EXPECT_EQ(read.rotatePart[0].key, KeyCode::Q);
    EXPECT_EQ(read.rotatePart[1].key, KeyCode::E);
    EXPECT_FALSE(read.rotatePart[1].ctrl);
    EXPECT_EQ(read.selectAll.key, KeyCode::A);
    EXPECT_TRUE(read.selectAll.ctrl);
}

TEST(KeybindingTexts, NamesOfKeys) {
    // Special names also apply behind the "Ctrl + " prefix, as in "Ctrl + >" for Comma. Several
    // keys share a text, such as both Shift keys or Return and KeypadEnter, so a text can't be
    // turned back into a key. The two Control keys keep separate names.
    const std::vector<std::pair<Key, std::string>> cases = {
        {KeyCode::Comma, ">"},
        {KeyCode::Period, "<"},
        {KeyCode::Return, "Enter"},
        {KeyCode::KeypadEnter, "Enter"},
        {KeyCode::LeftShift, "Shift"},
        {KeyCode::RightShift, "Shift"},
        {KeyCode::LeftBracket, "["},
        {KeyCode::RightBracket, "]"},
        {KeyCode::UpArrow, "Up"},
        {KeyCode::DownArrow, "Down"},
        {KeyCode::RightArrow, "Right"},
        {KeyCode::LeftArrow, "Left"},
        {KeyCode::F5, "F5"},
        {KeyCode::Space, "Space"},
        {KeyCode::LeftControl, "LeftControl"},
        {KeyCode::RightControl, "RightControl"},
        {KeyCode::Keypad1, "Keypad1"},
        {Key::Ctrl(KeyCode::K), "Ctrl + K"},
        {Key::Ctrl(KeyCode::Comma), "Ctrl + >"},
        {Key::Ctrl(KeyCode::RightShift), "Ctrl + Shift"},
    };
    for (const auto& [key, shown] : cases) EXPECT_EQ(key.Text(), shown) << static_cast<int>(key.key);
}

// Builds without a settings screen have a KeybindingsPC without templates.
TEST(KeybindingRowsMissing, NoTemplatesBuildNothingQuietly) {
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    std::vector<std::string> logged;
    // Only its address matters: it identifies the log subscription, so unsubscribing needs the
    // same variable.
    int tag = 0;
    engine::Log::Subscribe(engine::HandlerKey(&tag),
                           [&logged](std::string_view message, std::string_view, engine::LogType) {
                               logged.emplace_back(message);
                           });
    // With no field set, start-up, reset and the two Create calls must each do nothing and log
    // nothing.
    auto* bare = SceneObject::Create("Keys")->AddComponent<KeybindingsPC>();
    driver.Step();
    EXPECT_TRUE(bare->bindingElements.empty());
    bare->ResetKeybindings();
    bare->CreateSpace();
    bare->CreateText("x");

    // A row template but nowhere to put it, or rows without space and text templates.
    auto* row = SceneObject::Create("Row");
    row->SetActive(false);
    auto* rowsHolder = SceneObject::Create("Rows");
    {
        // The batch has a scope of its own, so it ends right after the fields are set and before
        // the driver steps.
        engine::CreationBatch batch;
        auto* noHolder = SceneObject::Create("Keys2")->AddComponent<KeybindingsPC>();
        noHolder->bindingTemplate = row;
    }
    EXPECT_EQ(rowsHolder->childCount(), 0u);
    KeybindingsPC* rowsOnly = nullptr;
    {
        engine::CreationBatch batch;
        rowsOnly = SceneObject::Create("Keys3")->AddComponent<KeybindingsPC>();
        rowsOnly->bindingTemplate = row;
        rowsOnly->keybindingsHolder = rowsHolder;
    }
    driver.Step();
    // Without a space template the spaces are left out, so only rows remain. The loop would also
    // pass on an empty holder, hence the count check after it.
    for (size_t i = 0; i < rowsHolder->childCount(); ++i) EXPECT_EQ(rowsHolder->GetChild(i)->name(), "Row");
    EXPECT_GT(rowsHolder->childCount(), 0u);
    EXPECT_TRUE(rowsOnly->bindingElements.empty());  // a row without key buttons binds nothing
    // The handler writes to `logged` by reference, so it has to be removed before that vector goes
    // out of scope.
    engine::Log::Unsubscribe(engine::HandlerKey(&tag));
    // The message is evaluated only when the check fails, and then `logged` has a first entry.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
}  // namespace Tavo
