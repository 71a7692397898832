/*
 * Drives a text prompt that lies over a root menu and checks how it closes. Each test builds rows
 * of text boxes, hands them to the prompt with a confirm callback, and then ends it by confirming,
 * cancelling or pressing Escape. The callback may run on confirming alone, but each way out has to
 * bring back the base screen.
 */
#include "src/input/ScreenManager.h"
#include "src/ui/menus/TextInputElement.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/MobileTextInput.h"
#include "src/ui/widgets/TextBox.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

// A prompt over a root menu; rows carry a text box that edits through a mobile text input.
class TextPrompt : public testing::MenuTestScene {
protected:
    void SetUp() override {
        BuildScreens(driver);
        auto* o = SceneObject::Create("Prompt");
        prompt = o->AddComponent<TextInputMenu>();
        prompt->holder = engine::RectTransform::GetOrAdd(*SceneObject::Create("Holder", o->transform()));
        // Hidden to begin with, so a test can tell that opening the prompt is what shows it. The
        // rows' parent lies under this holder and is shown and hidden with it.
        prompt->holder->sceneObject()->SetActive(false);
        prompt->elementsParent = engine::RectTransform::GetOrAdd(
            *SceneObject::Create("Rows", prompt->holder->sceneObject()->transform()));
        driver.Step();
    }

    // Builds a row without a parent; opening the prompt is what moves it under elementsParent. The
    // text sits in the input's label, below an edit holder that starts inactive, and confirming
    // must still find it there.
    TextInputElement* Row(const std::string& text) {
        auto* o = SceneObject::Create("Row");
        auto* row = o->AddComponent<TextInputElement>();
        auto* boxObject = SceneObject::Create("Box", o->transform());
        auto* holder = SceneObject::Create("Edit", boxObject->transform());
        holder->SetActive(false);
        auto* input = boxObject->AddComponent<MobileTextInput>();
        input->holder = holder;
        input->textField =
            SceneObject::Create("Text", holder->transform())->AddComponent<engine::TextLabel>();
        input->textField->SetText(text);
        row->textBox = boxObject->AddComponent<TextBox>();
        return row;
    }

    engine::HeadlessDriver driver{0.01f};
    TextInputMenu* prompt = nullptr;
};

TEST_F(TextPrompt, ConfirmGivesEveryRowsTextInRowOrder) {
    // An optional keeps a callback that never ran apart from one that ran with an empty list.
    std::optional<std::vector<std::string>> confirmed;
    // A braced list is evaluated from left to right, so the rows are created in the order in which
    // their texts are expected back.
    prompt->Open("Cancel", "OK", [&](const std::vector<std::string>& t) { confirmed = t; },
                 CloseMode::Current, {Row("first"), Row("second")});
    EXPECT_TRUE(prompt->holder->sceneObject()->activeSelf());
    ASSERT_EQ(prompt->elements.size(), 2u);
    EXPECT_EQ(prompt->elements[0]->sceneObject()->parent(), prompt->elementsParent->sceneObject());
    prompt->Confirm();
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(*confirmed, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(screens->CurrentScreen(), base);
    EXPECT_FALSE(prompt->holder->sceneObject()->activeSelf());
}

TEST_F(TextPrompt, EscapeAndCancelCloseWithoutConfirming) {
    // Both ways out use the same prompt, so the second pass also opens it again after it was
    // closed by Escape.
    for (bool escape : {true, false}) {
        bool confirmed = false;
        prompt->Open("Cancel", "OK", [&](const std::vector<std::string>&) { confirmed = true; },
                     CloseMode::Current, {Row("a"), Row("b")});
        prompt->CloseTextBox();
        if (escape) {
            // The Escape check needs the prompt as the current screen. Should closing the text box
            // have left another one there, the prompt is opened again, this time without new rows
            // or a new callback.
            if (screens->CurrentScreen() != prompt) prompt->Open();
            PressEscape();
        } else {
            prompt->CancelTextInputMenu();
        }
        EXPECT_FALSE(confirmed) << "escape " << escape;
        EXPECT_EQ(screens->CurrentScreen(), base) << "escape " << escape;
    }
}

}  // namespace
}  // namespace Tavo
