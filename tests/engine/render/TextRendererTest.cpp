/*
 * Loads a world text from a JSON template, clones its object and checks the clone's fields against
 * the values in the template. A second text, built by hand through setters, then serves as a
 * yardstick: its laid-out size must match the clone's while both treat tags as letters, and its
 * width must shrink once it reads them as tags.
 */
#include "engine/render/text/TextRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/render/RenderFields.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TextAlignment;
using engine::TextRenderer;

// The render layer alone reads a world text's look, alignment names included, and copies keep it.
TEST(TextRendererTemplates, AWorldTextKeepsItsLookInTemplatesAndCopies) {
    engine::HeadlessDriver driver;
    engine::RenderFields::Register();
    std::vector<std::string> warnings;
    engine::SceneObject* original =
        engine::TemplateLoader::LoadText(R"({"layer": 7, "components": [
        {"type": "TextRenderer", "fields": {"text": "<color=#FF0000>Mun</color>", "fontSize": 30,
            "characterSize": 0.25, "color": "#80FF80", "alignment": "MiddleLeft", "richText": false,
            "lineSpacing": 1.5, "sortingOrder": 4}}]})",
                                         "Label.template.json", "Label", &warnings);
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(warnings.empty());

    // The checks read the clone, not the loaded original, so a field lost in loading or in copying
    // shows up here alike.
    const TextRenderer& copy = *engine::CloneObject(*original)->GetComponent<TextRenderer>();
    EXPECT_EQ(copy.text(), "<color=#FF0000>Mun</color>");
    EXPECT_EQ(copy.fontSize(), 30.0f);
    EXPECT_EQ(copy.characterSize(), 0.25f);
    // The template's colour has no alpha digits, so alpha is 1; hex 80 is 128, hence 128 / 255.
    EXPECT_EQ(copy.color(), engine::Color(128.0f / 255, 1, 128.0f / 255, 1));
    EXPECT_EQ(copy.alignment(), TextAlignment::MiddleLeft);
    EXPECT_FALSE(copy.richText());
    EXPECT_EQ(copy.lineSpacing(), 1.5f);
    EXPECT_EQ(copy.sortingOrder(), 4);
    EXPECT_EQ(copy.sceneObject()->layer(), 7);

    // Without rich text the tags are letters too: the copy lays out the same text at the same size.
    TextRenderer& plain = *engine::SceneObject::Create("Plain")->AddComponent<TextRenderer>();
    plain.SetText(copy.text());
    plain.SetFontSize(30);
    plain.SetCharacterSize(0.25f);
    plain.SetLineSpacing(1.5f);
    plain.SetRichText(false);
    EXPECT_GT(copy.size().x, 0.0f);
    EXPECT_EQ(copy.size(), plain.size());
    // Now only "Mun" is measured, which must come out narrower than the string with its tags.
    plain.SetRichText(true);
    EXPECT_LT(plain.size().x, copy.size().x);
}

}  // namespace
