/*
 * Drives translator components with a headless driver and checks what labels, world text and fonts
 * show as the current translation changes. That translation is static state shared by the tests,
 * so the fixture puts the built-in table back before and after each one. A translator writes
 * nothing until driver.Step() has started it; after that a switch of language reaches it at once,
 * with no further step.
 */
#include "src/translations/FontTranslator.h"
#include "src/translations/LanguageManager.h"
#include "src/translations/TextTranslator.h"
#include "src/translations/TranslationFields.h"
#include "src/translations/TranslationState.h"

#include "src/app/Base.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using engine::SceneObject;
using engine::TextLabel;
using Tavo::Tavo_Translation;
using Tavo::TextTranslator;
using Tavo::TranslationField;
using Tavo::TranslationState;

namespace {

class TextTranslatorTest : public testing::Test {
protected:
    void SetUp() override { English(); }
    void TearDown() override { English(); }

    static void English() {
        // When the default table is already current this changes nothing and raises no change
        // event, so it can be called at any point of a test.
        TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    }
    static void German() {
        Tavo_Translation table;
        // Entries not set here keep their built-in text. Font holds a name, which is looked up
        // among the manager's fonts.
        table.Cancel() = TranslationField::FromText("Abbrechen");
        table.Font() = TranslationField::FromText("wide");
        TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(table));
    }

    static SceneObject* UiObject(const char* name, engine::Transform* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name, parent);
        engine::RectTransform::GetOrAdd(*object);
        return object;
    }
    static TextTranslator* Translate(SceneObject* object, const char* key) {
        auto* translator = object->AddComponent<TextTranslator>();
        // Setting the key after AddComponent is early enough, because the translator does not
        // touch its label before the first driver.Step().
        translator->Selector.TranslatableName = key;
        return translator;
    }

    engine::HeadlessDriver driver;
};

}  // namespace

TEST_F(TextTranslatorTest, FollowsTheLanguageUntilDestroyed) {
    SceneObject* object = UiObject("Button Text");
    auto* label = object->AddComponent<TextLabel>();
    Translate(object, "Cancel");
    EXPECT_EQ(label->text(), "") << "nothing before it starts";
    driver.Step();
    EXPECT_EQ(label->text(), "Cancel");

    German();
    EXPECT_EQ(label->text(), "Abbrechen") << "without being made again";

    // The translator must be gone before the two switches below, hence the immediate form. No
    // check follows them: the test passes by getting through both without a call into the
    // destroyed object.
    engine::DestroyImmediate(object);
    English();  // reaches no destroyed translator
    German();
}

TEST_F(TextTranslatorTest, FillsTheLabelsAndWorldTextBelowIt) {
    SceneObject* root = UiObject("Root");
    SceneObject* hidden = UiObject("Hidden Child", root->transform());
    auto* childLabel = hidden->AddComponent<TextLabel>();
    // The child is switched off before the first step and stays off, so its label is inactive both
    // when the translator starts and when the language changes.
    hidden->SetActive(false);
    SceneObject* world = SceneObject::Create("World Text", root->transform());
    auto* mesh = world->AddComponent<engine::TextRenderer>();
    Translate(root, "Cancel");
    driver.Step();
    EXPECT_EQ(childLabel->text(), "Cancel") << "inactive labels count";
    EXPECT_EQ(mesh->text(), "Cancel");
    German();
    EXPECT_EQ(childLabel->text(), "Abbrechen");
    EXPECT_EQ(mesh->text(), "Abbrechen");
}

TEST_F(TextTranslatorTest, UnknownKeysShowNothingAndPlainTextShowsItself) {
    SceneObject* unknown = UiObject("Unknown");
    auto* unknownLabel = unknown->AddComponent<TextLabel>();
    // With text already in the label, the check below shows that an unknown key clears it and does
    // not merely leave it untouched.
    unknownLabel->SetText("placeholder");
    Translate(unknown, "NoSuchKey");
    SceneObject* plain = UiObject("Plain");
    auto* plainLabel = plain->AddComponent<TextLabel>();
    // The flag is set before the step, so the name itself is the text from the first fill on, and
    // the switch to German has nothing to look up.
    Translate(plain, "Version 1.0")->Selector.plainText = true;
    driver.Step();
    EXPECT_EQ(unknownLabel->text(), "");
    EXPECT_EQ(plainLabel->text(), "Version 1.0");
    German();
    EXPECT_EQ(plainLabel->text(), "Version 1.0");
}

TEST_F(TextTranslatorTest, FontFollowsTheTranslationsFontEntry) {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "DejaVu Sans is not installed";
    // Both fonts come from one file and differ in their names, which are what the Font entry of a
    // translation refers to.
    const auto normal = engine::Font::FromFile("normal", path);
    const auto wide = engine::Font::FromFile("wide", path);
    ASSERT_TRUE(normal && wide);

    // The manager only lends its fonts here; kept inactive, it never starts.
    SceneObject* managerObject = SceneObject::Create("Languages");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<Tavo::LanguageManager>();
    manager->fonts = {normal, wide};
    Tavo::Base::language = manager;

    SceneObject* object = UiObject("Text");
    auto* label = object->AddComponent<TextLabel>();
    object->AddComponent<Tavo::FontTranslator>();
    SceneObject* parent = UiObject("Parent");
    SceneObject* child = UiObject("Child", parent->transform());
    auto* childLabel = child->AddComponent<TextLabel>();
    // The parent has no label of its own, so this translator has to find the one on the child.
    parent->AddComponent<Tavo::FontTranslator>();
    driver.Step();
    EXPECT_EQ(label->font(), normal);
    EXPECT_EQ(childLabel->font(), normal) << "the first active label below";

    German();
    EXPECT_EQ(label->font(), wide);
    EXPECT_EQ(childLabel->font(), wide);

    // The label has the wide font at this point, so falling back to the first font of the
    // manager's list would show up as a failure here.
    Tavo_Translation unknownFont;
    unknownFont.Font() = TranslationField::FromText("no such font");
    TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(unknownFont));
    EXPECT_EQ(label->font(), wide) << "a font nobody has changes nothing";
    // The pointer is shared by all tests. Clearing it keeps this test's manager out of later tests
    // and out of the switch back to English in TearDown.
    Tavo::Base::language = nullptr;
}

// Templates carry the selector, so a copy shows the same entry.
TEST_F(TextTranslatorTest, ClonesKeepTheSelector) {
    engine::UIFields::Register();
    Tavo::TranslationFields::Register();
    Tavo::TranslationFields::Register();  // a second call does nothing
    SceneObject* original = UiObject("Original");
    original->AddComponent<TextLabel>();
    TextTranslator* translator = Translate(original, "Version 2");
    // The selector is complete before the copy is made, and the copy is checked before the first
    // step, so its values can only come from the cloning and not from the translator starting.
    translator->Selector.plainText = true;
    SceneObject* copy = engine::CloneObject(*original);
    auto* copied = copy->GetComponent<TextTranslator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Selector.TranslatableName, "Version 2");
    EXPECT_TRUE(copied->Selector.plainText);
    driver.Step();
    EXPECT_EQ(copy->GetComponent<TextLabel>()->text(), "Version 2");
}
