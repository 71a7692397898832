/*
 * Checks how a part's variants are identified, applied, tagged, owned, shown as icons and loaded
 * from templates. Most tests start from MakeTank, whose two groups of three sizes are addressed
 * through VariantRef by group and then by index, with -1, -1 standing for no variant. The later
 * fixtures build on the first one, adding categories for the tag test and a scene object with a
 * name label and an image for the icon tests. Career ownership, the icon renderer and the resource
 * root are reached through shared state, so the tests that set them up also undo that before they
 * end.
 */
#include "src/parts/Variants.h"

#include "src/career/CareerManager.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartIconDisplay.h"
#include "src/parts/PickCategory.h"
#include "src/parts/VariantRef.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using testing::StandInRockets;

// Width goes in first and height second, an order the tests rely on when they read changes[1] as
// the height.
Variant SizeVariant(double width, double height) {
    Variant v;
    v.changes.push_back({"width", VariantValueType::Number, width, false, {}});
    v.changes.push_back({"height", VariantValueType::Number, height, false, {}});
    return v;
}

// The driver member is constructed before the constructor body runs, so the part fields are
// registered with the headless engine already up, once per test.
class VariantsTest : public ::testing::Test {
protected:
    VariantsTest() { PartFields::Register(); }

    // "Fuel Tank" with two groups of three sizes.
    Part* MakeTank() {
        Part* tank = StandInRockets::MakePart("Fuel Tank");
        tank->displayName.TranslatableName = "Fuel Tank";
        tank->displayName.plainText = true;
        for (int group = 0; group < 2; ++group) {
            Variants& variants = tank->variants.emplace_back();
            // Group 0 holds the sizes 1x2, 1x4 and 1x6, and group 1 holds 2x2, 2x4 and 2x6. Width
            // tells the groups apart and height the variants within them.
            for (int i = 0; i < 3; ++i) variants.variants.push_back(SizeVariant(group + 1, i * 2 + 2));
        }
        return tank;
    }

    engine::HeadlessDriver driver;
};

TEST_F(VariantsTest, EveryVariantHasANameIdOfItsGroupAndIndex) {
    Part* tank = MakeTank();
    std::vector<std::string> ids;
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 3; ++b) ids.push_back(VariantRef(tank, a, b).GetNameID());
    EXPECT_EQ(ids, (std::vector<std::string>{"Fuel Tank_0_0", "Fuel Tank_0_1", "Fuel Tank_0_2",
                                             "Fuel Tank_1_0", "Fuel Tank_1_1", "Fuel Tank_1_2"}));
    EXPECT_EQ(VariantRef(tank, 1, 2).Name_ID(), "Fuel Tank_1_2") << "the tech-tree key";
    // A reference to no variant still yields an id, with the -1 indices written out, instead of
    // failing.
    EXPECT_EQ(VariantRef(tank, -1, -1).GetNameID(), "Fuel Tank_-1_-1");
    // Height of the last variant: 2 * 2 + 2 = 6.
    EXPECT_DOUBLE_EQ(VariantRef(tank, 1, 2).GetVariant().changes[1].numberValue, 6.0);
}

TEST_F(VariantsTest, ApplyWritesEachChangeIntoItsListAndIgnoresUnknownNames) {
    Part* part = StandInRockets::MakePart("Tank");
    Variables::VariablesModule& vars = *part->variablesModule;
    // Lets SetValue create the variables on a part that has none yet. Apply does not create them,
    // which the "depth" change below shows.
    const Variables::AddMissingVariables declare{true, true};
    vars.doubleVariables.SetValue("width", 1.0, declare);
    vars.boolVariables.SetValue("striped", false, declare);
    vars.stringVariables.SetValue("skin", "plain", declare);

    Variant variant;
    // A change has room for a number, a toggle and a text, and its type picks the one that is
    // used. "width" takes 2.5 and drops its toggle and its text, while "striped" takes true and
    // drops the 9.
    variant.changes = {{"width", VariantValueType::Number, 2.5, true, "ignored"},
                       {"striped", VariantValueType::Toggle, 9, true, {}},
                       {"skin", VariantValueType::Text, 0, false, "checked"},
                       {"depth", VariantValueType::Number, 7, false, {}},
                       {"width", VariantValueType::Toggle, 0, true, {}}};  // no toggle of that name
    variant.Apply(*part);

    EXPECT_DOUBLE_EQ(vars.doubleVariables.GetVariable("width")->Value(), 2.5);
    EXPECT_TRUE(vars.boolVariables.GetVariable("striped")->Value());
    EXPECT_EQ(vars.stringVariables.GetVariable("skin")->Value(), "checked");
    EXPECT_FALSE(vars.doubleVariables.Has("depth")) << "unknown names are not declared";
    // Names are looked up in the list of the change's own type, so the last change finds no toggle
    // called "width" and leaves the number of that name at 2.5.
    EXPECT_FALSE(vars.boolVariables.Has("width"));
}

// Adds four distinct, empty categories. The tests tell them apart by pointer, since their contents
// are the same.
class VariantTagsTest : public VariantsTest {
protected:
    static std::shared_ptr<const PickCategory> Category() { return std::make_shared<const PickCategory>(); }

    std::shared_ptr<const PickCategory> engines = Category(), tanks = Category(), heavy = Category(),
                                        untagged = Category();
};

TEST_F(VariantTagsTest, TagsComeFromTheGroupThenTheVariantEachCategoryOnce) {
    Part* tank = MakeTank();
    // The group's tags come first, in their order, followed by those of the variant that are new.
    // The variant's second entry for tanks is dropped, priority included, which leaves tanks 3,
    // engines 1, heavy 2.
    tank->variants[0].tags = {{tanks, 3}, {engines, 1}};
    tank->variants[0].variants[1].tags = {{tanks, 9}, {heavy, 2}};

    EXPECT_TRUE(VariantRef(tank, -1, -1).GetPickTags().empty());
    const std::vector<PickTag> tags = VariantRef(tank, 0, 1).GetPickTags();
    // Stops the test here on a wrong count, because the lines below index the list up to 2.
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0].tag, tanks);
    EXPECT_EQ(tags[0].priority, 3);
    EXPECT_EQ(tags[1].tag, engines);
    EXPECT_EQ(tags[2].tag, heavy);

    struct Case {
        const PickCategory* category;
        int priority;
    };
    for (const Case c : {Case{tanks.get(), 3}, Case{engines.get(), 1}, Case{heavy.get(), 2}})
        EXPECT_EQ(VariantRef(tank, 0, 1).GetPickPriority(c.category), c.priority);
    // Asking for the priority of a category the variant lacks throws, so callers cannot take some
    // default number for a real priority.
    try {
        VariantRef(tank, 0, 1).GetPickPriority(untagged.get());
        FAIL() << "an untagged category has no priority";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tag not found");
    }
}

// Owns the first variant of a group and no other, whichever part or group it belongs to.
class VariantLockingCareer : public CareerManager {
public:
    bool HasPart(const VariantRef& variant) const override { return variant.variantIndex_B == 0; }
};

TEST_F(VariantsTest, AVariantIsATechTreeItemTheCareerOwnsOrNot) {
    Part* tank = MakeTank();
    const VariantRef first(tank, 0, 0), second(tank, 0, 1);
    EXPECT_EQ(first.Value(), 1);
    // Has to be checked before the career object exists: without a career the variant counts as
    // complete, and the same reference turns incomplete once the career is added.
    EXPECT_TRUE(second.IsComplete()) << "outside a career world";
    SceneObject* career = SceneObject::Create("Career");
    career->AddComponent<VariantLockingCareer>();
    EXPECT_TRUE(first.IsComplete());
    EXPECT_FALSE(first.GrayOut());
    EXPECT_FALSE(second.IsComplete());
    EXPECT_TRUE(second.GrayOut());
    // Removed at once, as no frame is stepped in this test that could carry out a delayed removal.
    engine::DestroyImmediate(career);
}

// Draws every icon as a texture of the size it was asked for, aspect ratio wide.
class TestIconRenderer : public PartIconRenderer {
public:
    std::shared_ptr<engine::Texture> CreatePartIcon_TechTree(const std::vector<VariantRef>& variants,
                                                             int resolution, bool center,
                                                             float aspectRatio) override {
        asked = variants.size();
        centered = center;
        // The texture's size reveals the resolution and aspect ratio that the display passed in,
        // which lets the icon test work back from the size shown.
        return engine::Texture::Create(static_cast<int>(resolution * aspectRatio), resolution);
    }
    // Both fields keep the values of the latest call, so a test must read them before the next
    // display starts.
    std::size_t asked = 0;
    bool centered = false;
};

class PartIconDisplayTest : public VariantsTest {
protected:
    // Builds the label and the image, fills in the display's fields and leaves the object
    // inactive. GetName can be called on it as it is, whereas the text and the icon need Start.
    PartIconDisplay* MakeDisplay(std::vector<VariantRef> variants) {
        SceneObject* object = SceneObject::Create("Icon");
        object->SetActive(false);  // starts with the next frame, once filled in
        auto* display = object->AddComponent<PartIconDisplay>();
        SceneObject* name = SceneObject::Create("Name", object->transform());
        name->AddComponent<engine::RectTransform>();
        name->AddComponent<engine::TextLabel>();
        display->partName = name->AddComponent<TextAdapter>();
        SceneObject* image = SceneObject::Create("Image", object->transform());
        // A size that no test expects, so that a resize by the display shows up.
        image->AddComponent<engine::RectTransform>()->SetSizeDelta({1, 1});
        display->partIcon = image->AddComponent<engine::RawImage>();
        display->partVariants = std::move(variants);
        return display;
    }
    // Activation alone is not enough: the display starts during the step that follows, so its
    // label and icon are to be read after this returns.
    void Start(PartIconDisplay* display) {
        display->sceneObject()->SetActive(true);
        driver.Step();
    }
};

TEST_F(PartIconDisplayTest, FuelTanksAreNamedByTheirSize) {
    Part* tank = MakeTank();
    // A fractional width shows how sizes are printed: 2.5 keeps its decimal, while whole numbers
    // such as 4 appear without one.
    tank->variants[1].variants[0] = SizeVariant(2.5, 4);
    Part* engine = StandInRockets::MakePart("Engine");
    // Copies the whole name so that the plain-text setting comes along, then replaces the text.
    engine->displayName = tank->displayName;
    engine->displayName.TranslatableName = "Engine";
    struct Case {
        VariantRef ref;
        const char* name;
    };
    const Case cases[] = {
        {VariantRef(tank, 0, 1), "Fuel Tank 1x4"},
        {VariantRef(tank, 1, 0), "Fuel Tank 2.5x4"},
        {VariantRef(tank, -1, -1), "Fuel Tank"},
        {VariantRef(engine, -1, -1), "Engine"},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeDisplay({c.ref})->GetName(), c.name) << c.name;

    // Turns the 1x6 variant into 2x4 before the display is made. The width in the name thus comes
    // from the variant's own changes, not from its group, whose other variants are 1 wide.
    tank->variants[0].variants[2].changes = SizeVariant(2, 4).changes;
    PartIconDisplay* display = MakeDisplay({VariantRef(tank, 0, 2)});
    Start(display);
    EXPECT_EQ(display->partName->Text(), "Fuel Tank 2x4");
    EXPECT_EQ(display->partIcon->texture(), nullptr) << "no icon renderer in this build";
}

TEST_F(PartIconDisplayTest, AnIconFromTheRendererIsShownAtHalfItsSize) {
    auto* renderer = SceneObject::Create("Icons")->AddComponent<TestIconRenderer>();
    // The display finds its renderer through this static pointer, which would outlast the test's
    // scene and is therefore cleared at the end.
    PartIconRenderer::main = renderer;
    Part* tank = MakeTank();
    struct Case {
        bool custom;
        float maxAspect;
        engine::Vector2 size;
    };
    // Without a custom ratio the maximum of 3 has no effect: 180x120 is half of a 360x240 texture,
    // a ratio of 1.5. With it, the given 2 is used: 480x240, shown at 240x120.
    for (const Case c : {Case{false, 3.0f, {180, 120}}, Case{true, 2.0f, {240, 120}}}) {
        PartIconDisplay* display = MakeDisplay({VariantRef(tank, 0, 0), VariantRef(tank, 0, 1)});
        display->customAspectRatio = c.custom;
        display->maxAspectRatio = c.maxAspect;
        display->center = false;
        Start(display);
        ASSERT_NE(display->partIcon->texture(), nullptr);
        EXPECT_EQ(display->partIcon->sceneObject()->GetComponent<engine::RectTransform>()->sizeDelta(),
                  c.size);
        EXPECT_EQ(renderer->asked, 2u);
        EXPECT_FALSE(renderer->centered);
    }
    PartIconRenderer::main = nullptr;
}

// Picker categories are data records; part templates point at them by name.
TEST_F(VariantsTest, PickCategoriesLoadAsRecordsThatTemplatesTagVariantsWith) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "kestrel-pick-category-test";
    // Clears whatever an interrupted run may have left, so the record read below is the one
    // written here.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Categories");
    // The stream is a temporary that closes at the end of this statement, so the record is fully
    // on disk before it is loaded. It is found by its file name, "Fuel", and not by the display
    // name inside it.
    std::ofstream(root / "Categories" / "Fuel.record.json")
        << R"({"type": "PickCategory", "fields": {"displayName": {"TranslatableName": "Fuel_Tanks"}}})";
    const std::filesystem::path previous = engine::Resources::root();
    engine::Resources::SetRoot(root);

    const std::shared_ptr<const PickCategory> fuel = engine::Resources::Load<PickCategory>("Fuel");
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(fuel->displayName.TranslatableName, "Fuel_Tanks");
    SceneObject* tank = engine::TemplateLoader::LoadText(R"({"components": [{"type": "Part", "fields": {
        "variants": [{"tags": [{"tag": "Fuel", "priority": 4}],
                      "variants": [{"cost": 100, "changes": [{"name": "width", "type": "Number", "numberValue": 2}]}]}]}}]})",
                                                         "tank", "Tank");
    ASSERT_NE(tank, nullptr);
    const Part* part = tank->GetComponent<Part>();
    ASSERT_EQ(part->variants.size(), 1u);
    // Compares pointers: the template's "Fuel" resolves to the object loaded above, not to an
    // equal copy. Tag lookups depend on this, since they match categories by address.
    EXPECT_EQ(part->variants[0].tags[0].tag, fuel) << "the same record object";
    EXPECT_EQ(part->variants[0].tags[0].priority, 4);
    EXPECT_DOUBLE_EQ(part->variants[0].variants[0].cost, 100.0);
    EXPECT_EQ(part->variants[0].variants[0].changes[0].name, "width");

    // The old root goes back first, so that it does not point at a deleted directory and later
    // tests find their own resources.
    engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Tavo
