/*
 * Lets a test work the shared save list, its text prompt and its question box, and read back what
 * they show. The readers are static and look at the current menus through Menu, ScreenManager and
 * MsgDrawer, so they keep no state of their own. The actions need the driver, because they step
 * frames for the interface to react before the next read.
 */
#pragma once
#include "tests/game/ScreenBox.h"

#include "src/input/ScreenManager.h"
#include "src/ui/menus/LoadMenu.h"
#include "src/ui/menus/LoadMenuElement.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/TextInputElement.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/TextBox.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/HeadlessDriver.h"

#include <string>
#include <vector>

namespace Tavo::testing {

// Plays the shared save list as a player does: clicks land through the pointer on the middle of what is
// clicked, so the template's buttons and their bindings take part.
class SaveListPlayer {
public:
    explicit SaveListPlayer(engine::HeadlessDriver& driver) : driver_(driver) {}

    // Menu::load must already be set, so a scene that installs the list has to be open before any
    // row helper is used.
    static LoadMenu& List() { return *Menu::load.Get(); }

    void Click(const engine::SceneObject* object) {
        const engine::Vector2 at = ScreenBox(object).centre();
        // Press and release are queued in separate steps, so the button sees the pointer go down
        // in one and up in the next.
        for (const bool down : {true, false}) {
            engine::Input::QueueMousePosition(at);
            engine::Input::QueueKey(engine::KeyCode::MouseLeft, down);
            driver_.Step();
        }
        // Further frames let the click's effects, such as a screen opening or rows changing,
        // settle before the caller reads them.
        driver_.StepFrames(2);
    }
    void Click(const Button* button) { Click(button->sceneObject()); }

    // Texts come in list order; rows that are null or have no text are left out.
    static std::vector<std::string> RowTexts() {
        std::vector<std::string> texts;
        for (const engine::Ref<LoadMenuElement>& row : List().rows)
            if (row && row->text) texts.push_back(row->text->Text());
        return texts;
    }
    // Gives the first row whose text matches exactly, or null when there is none.
    static LoadMenuElement* Row(const std::string& name) {
        for (const engine::Ref<LoadMenuElement>& row : List().rows)
            if (row && row->text && row->text->Text() == name) return row.Get();
        return nullptr;
    }
    // The selected row's name, empty when none.
    static std::string Selected() {
        const LoadMenuElement* row = List().SelectedRow();
        return row && row->text ? row->text->Text() : "";
    }
    // A name without a row clicks nothing and leaves the selection as it was.
    void Select(const std::string& name) {
        if (LoadMenuElement* row = Row(name)) Click(row->button.Get());
    }

    static bool IsCurrent(const Screen* screen) {
        return ScreenManager::main && ScreenManager::main->CurrentScreen() == screen;
    }
    static bool PromptOpen() { return IsCurrent(Menu::textInput.Get()); }
    // Reads the first input only. The result is empty both when there is no prompt and when its
    // box holds no text.
    static std::string PromptText() {
        TextInputMenu* prompt = Menu::textInput.Get();
        if (!prompt || prompt->elements.empty() || !prompt->elements.front()) return "";
        TextBox* box = prompt->elements.front()->textBox.Get();
        return box ? box->Text().value_or("") : "";
    }
    // Types into the open prompt and confirms it.
    void Enter(const std::string& text) {
        TextInputMenu* prompt = Menu::textInput.Get();
        if (!prompt || prompt->elements.empty() || !prompt->elements.front()) return;
        // The text is set on the box directly and confirmed by a call, so no key presses or
        // confirm button are involved.
        if (TextBox* box = prompt->elements.front()->textBox.Get()) box->SetText(text);
        prompt->Confirm();
        driver_.StepFrames(2);
    }

    // The open question's text and buttons; empty while none is open.
    static std::string QuestionText() {
        OptionsMenu* options = Menu::options.Get();
        if (!IsCurrent(options) || !options->content) return "";
        const std::vector<TextAdapter*> texts =
            options->content->sceneObject()->GetComponentsInChildren<TextAdapter>();
        // The first text under the content is taken as the question, ahead of the button captions.
        return texts.empty() ? "" : texts.front()->Text();
    }
    static Button* QuestionButton(const std::string& label) {
        OptionsMenu* options = Menu::options.Get();
        if (!IsCurrent(options) || !options->content) return nullptr;
        // Buttons are told apart by caption, so each one under the content needs a text of its
        // own.
        for (Button* button : options->content->sceneObject()->GetComponentsInChildren<Button>())
            if (button->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text() == label)
                return button;
        return nullptr;
    }

    static std::string Toast() {
        MsgDrawer* toast = MsgDrawer::main.Get();
        return toast && toast->text ? toast->text->Text() : "";
    }

private:
    // Held by reference: the driver must outlive the player.
    engine::HeadlessDriver& driver_;
};

}  // namespace Tavo::testing
