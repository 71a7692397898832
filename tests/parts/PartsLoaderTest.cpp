/*
 * Tests how parts are created from saves, from variants and from other parts, and how templates
 * are read from disk. The first fixture replaces the loader's maps with templates parsed from the
 * JSON texts below; several of its tests turn the new part back into a PartSave and compare the
 * JSON. The second writes template files into a temporary folder and points the engine's resource
 * root there while a test runs. Both collect warnings and errors, and a test that counts messages
 * clears the earlier ones where set-up may have added some.
 */
#include "src/parts/PartsLoader.h"

#include "src/career/CareerManager.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

// A module whose set-up fails, as a broken template's would.
class FailingModule : public engine::Component, public I_InitializePartModule {
public:
    std::int32_t Priority() const override { return 0; }
    // The exception leaves through the part's initialisation into CreatePart. Its text is expected
    // again as the second line of the log.
    void Initialize() override { throw std::runtime_error("no fuel line"); }
};

// A career that has unlocked nothing.
class LoaderLockedCareer : public CareerManager {
public:
    bool HasPart(const Part&) const override { return false; }
};

// Warnings and errors written while it lives.
class LogLines {
public:
    LogLines() {
        // The messages are expected here, so they are kept out of the test output while this
        // object lives.
        engine::Log::SetDefaultSinkEnabled(false);
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   // Ordinary messages are dropped, so a test can compare the
                                   // whole list without knowing what else is logged.
                                   if (type == engine::LogType::Warning || type == engine::LogType::Error)
                                       lines.emplace_back(message);
                               });
    }
    ~LogLines() {
        // Has to happen before the vector goes, because the handler writes into it.
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        engine::Log::SetDefaultSinkEnabled(true);
    }
    // The subscription is bound to this object's address. A copy would collect nothing, and its
    // destructor would switch the default output back on too early.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::vector<std::string> lines;
};

// The mass is an expression over a variable: the default width of 2 gives 1, and a saved width of
// 4 gives 2. The tests use this to see whether a value arrived in time. One variable of each kind
// covers the three maps of a save.
constexpr const char* kTank = R"({"components": [
    {"type": "VariablesModule", "fields": {
        "doubleVariables": {"saves": [{"name": "width", "save": true, "data": 2}]},
        "boolVariables": {"saves": [{"name": "on", "save": true, "data": false}]},
        "stringVariables": {"saves": [{"name": "label", "save": true, "data": "none"}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "width * 0.5", "orientation": "", "variablesModule": ""}}]})";

// Its own trigger offers "width" at its origin facing up; its adapt point, facing down there, takes it.
constexpr const char* kFairing = R"({"components": [
    {"type": "VariablesModule", "fields": {"doubleVariables": {"saves": [
        {"name": "width", "save": true, "data": 1}, {"name": "inner", "save": true, "data": 0}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "1", "orientation": "", "variablesModule": "",
        "variants": [{"variants": [{"changes": [{"name": "width", "type": "Number", "numberValue": 3}]}]}]}},
    {"type": "AdaptTriggerModule", "fields": {"points": [
        {"position": {"x": "0", "y": "0"}, "normal": [0, 1], "type": "Fairing", "output": "width"}]}},
    {"type": "AdaptModule", "fields": {"adaptPoints": [{
        "position": {"x": "0", "y": "0"}, "normal": [0, -1], "type": "Fairing",
        "adaptRange": {"min": "0", "max": "10"}, "defaultOutput": "0", "output": {"variableName": "inner"}}]}}]})";

class PartsLoaderTest : public ::testing::Test {
protected:
    PartsLoaderTest() {
        // The types must be known before the first template is parsed, because the JSON refers to
        // them by name.
        PartFields::Register();
        engine::FieldRegistry::Register<FailingModule>();
        loader = SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        // The loader fills its maps by itself when it is created. Emptying them makes the tests
        // independent of the templates found in the resource folder.
        loader->parts.clear();
        loader->partVariants.clear();
        loader->parts["Tank"] = Template(kTank, "Tank");
        grid = SceneObject::Create("Grid")->transform();
    }

    static Part* Template(const char* text, const char* name) {
        SceneObject* root = engine::TemplateLoader::LoadText(text, name, name);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one. A failed load is recorded and gives null.
        EXPECT_NE(root, nullptr) << name;
        return root ? root->GetComponent<Part>() : nullptr;
    }

    // The parse result is dereferenced unchecked, so the text has to be a valid save.
    static PartSave Save(const std::string& json) { return *JsonFiles::FromJson<PartSave>(json); }
    // The variable must be declared in the template, as the lookup is used without a check.
    static double Number(Part* part, const char* name) {
        return part->variablesModule->doubleVariables.GetVariable(name)->Value();
    }

    // Comes first so that it already listens while the constructor runs, and still does while the
    // other members are destroyed.
    LogLines log;
    engine::HeadlessDriver driver;
    PartsLoader* loader = nullptr;
    engine::Transform* grid = nullptr;
};

TEST_F(PartsLoaderTest, ASaveOfAKnownPartIsAppliedBeforeTheTemplateInitialises) {
    const PartsLoader::Created made = loader->CreatePart(
        Save(R"({"n": "Tank", "p": {"x": 1, "y": 2}, "o": {"x": -1, "y": 1, "z": 90}, "t": 300,
                 "N": {"width": 4, "unknown": 7}, "B": {"on": true}, "T": {"label": "Main"}})"),
        grid, "Parts", PartCreationMode::Allow);
    ASSERT_NE(made.part, nullptr);
    EXPECT_EQ(made.state, OwnershipState::OwnedAndUnlocked);
    Part* part = made.part;
    EXPECT_EQ(part->sceneObject()->name(), "Tank");
    EXPECT_EQ(part->transform()->parent(), grid);
    // The position is local to the grid, which is the parent asked for.
    EXPECT_EQ(part->Position(), engine::Vector2(1.0f, 2.0f));
    EXPECT_EQ(part->orientation->orientation.Value(), Orientation(-1.0f, 1.0f, 90.0f));
    EXPECT_EQ(part->temperature, 300.0f);
    EXPECT_EQ(Number(part, "width"), 4.0);
    // 4 * 0.5 = 2. The template's own width would give 1, so the saved value is in place by the
    // time the mass is read.
    EXPECT_FLOAT_EQ(part->mass.Value(), 2.0f);
    EXPECT_FALSE(part->variablesModule->doubleVariables.Has("unknown")) << "undeclared names are ignored";
    EXPECT_TRUE(part->variablesModule->boolVariables.GetVariable("on")->Value());
    EXPECT_EQ(part->variablesModule->stringVariables.GetVariable("label")->Value(), "Main");
    // A save without burns leaves no burn mark behind, not an empty one.
    EXPECT_EQ(part->burnMark.Get(), nullptr);
}

TEST_F(PartsLoaderTest, BurnsComeBackOnAKnownPart) {
    const PartsLoader::Created made = loader->CreatePart(
        Save(
            R"({"n": "Tank", "burns": {"angle": 30, "intensity": 0.75, "x": 0.5, "top": "", "bottom": ""}})"),
        grid, "Parts", PartCreationMode::Allow);
    ASSERT_NE(made.part->burnMark.Get(), nullptr);
    ASSERT_TRUE(made.part->burnMark->burn.has_value());
    EXPECT_EQ(made.part->burnMark->burn->intensity, 0.75f);
    // The way back counts too: a save made from the new part contains the burns again.
    EXPECT_TRUE(PartSave(*made.part).burns.has_value());
}

TEST_F(PartsLoaderTest, ADamagedBurnIsDroppedWithOneWarningAndThePartLoads) {
    // The three texts are a letter in place of a number, an infinity and a NaN. Values that parse
    // but are not finite must be turned away like text that does not parse.
    for (const char* top : {"1,x,3,4,", "inf,0,0,0,", "0,0,0,nan,"}) {
        SCOPED_TRACE(top);
        // Without this the second pass would find two warnings where one is expected.
        log.lines.clear();
        const PartsLoader::Created made = loader->CreatePart(
            Save(
                std::string(
                    R"({"n": "Tank", "N": {"width": 3}, "burns": {"angle": 30, "intensity": 0.75, "x": 0, "top": ")") +
                top + R"(", "bottom": ""}})"),
            grid, "Parts", PartCreationMode::Allow);
        ASSERT_NE(made.part, nullptr);
        // Only the burn is lost; the width from the same save is still applied.
        EXPECT_EQ(Number(made.part, "width"), 3.0);
        EXPECT_EQ(made.part->burnMark.Get(), nullptr);
        EXPECT_FALSE(PartSave(*made.part).burns.has_value());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("burn mark is dropped"), std::string::npos) << log.lines[0];
    }
}

TEST_F(PartsLoaderTest, APartWithoutTemplateSurvivesTheNextSaveUnchanged) {
    const std::string original =
        R"({"n": "Lost Engine", "p": {"x": 3, "y": -1.5}, "o": {"x": 1, "y": -1, "z": 180},
        "t": 42.5, "N": {"thrust": 60}, "B": {"engineOn": true}, "T": {"name": "Main"},
        "burns": {"angle": 1, "intensity": 1, "x": 0, "top": "", "bottom": ""}})";
    // With no template to fall back on, the mode makes no difference. Even Delete keeps the part,
    // so a rocket does not lose it when it is saved again.
    for (const PartCreationMode mode :
         {PartCreationMode::Allow, PartCreationMode::UsePlaceholder, PartCreationMode::Delete}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const PartsLoader::Created made = loader->CreatePart(Save(original), grid, "Parts", mode);
        ASSERT_NE(made.part, nullptr);
        EXPECT_EQ(made.state, OwnershipState::OwnedAndUnlocked);
        // The fixed mass of a placeholder. It does not depend on any variable in the save.
        EXPECT_FLOAT_EQ(made.part->mass.Value(), 0.1f);

        // Comparing the whole JSON text covers name, position, orientation, temperature and the
        // three variable maps in one step, including values that no template declares.
        PartSave expected = Save(original);
        expected.burns.reset();  // a placeholder cannot show burns
        EXPECT_EQ(JsonFiles::ToJson(PartSave(*made.part)), JsonFiles::ToJson(expected));
    }
}

TEST_F(PartsLoaderTest, ASaveWithoutNameGivesAPlaceholderThatStaysNameless) {
    const PartsLoader::Created made =
        loader->CreatePart(Save(R"({"p": {"x": 1, "y": 1}})"), grid, "Parts", PartCreationMode::Allow);
    ASSERT_NE(made.part, nullptr);
    // An orientation missing from the save is read as unscaled and unturned: 1, 1 and 0 degrees.
    EXPECT_EQ(made.part->orientation->orientation.Value(), Orientation(1.0f, 1.0f, 0.0f));
    // The placeholder must not write a name of its own into the save, so the input is compared as
    // it was.
    EXPECT_EQ(JsonFiles::ToJson(PartSave(*made.part)), JsonFiles::ToJson(Save(R"({"p": {"x": 1, "y": 1}})")));
}

TEST_F(PartsLoaderTest, LockedPartsFollowTheCreationMode) {
    // From here on the career refuses every part, so only the creation mode decides what happens
    // to a known one.
    SceneObject::Create("Career")->AddComponent<LoaderLockedCareer>();
    ASSERT_NE(CareerManager::main.Get(), nullptr);
    struct Case {
        // The flag kept says whether a part comes back at all, and placeholder says whether it is
        // the substitute or the template's own part.
        PartCreationMode mode;
        bool kept;
        bool placeholder;
    };
    const Case cases[] = {{PartCreationMode::UsePlaceholder, true, true},
                          {PartCreationMode::Delete, false, false},
                          {PartCreationMode::Allow, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Parts from the earlier modes stay under the grid, so the check is on the growth: 2 for a
        // kept pair, 0 for a refused one.
        const std::size_t before = grid->childCount();
        auto [parts, states] = loader->CreateParts(
            {Save(R"({"n": "Tank", "N": {"width": 3}})"), Save(R"({"n": "Tank"})")}, grid, "Parts", c.mode);
        ASSERT_EQ(parts.size(), 2u);
        // The state reports the lock in each mode, even in Allow, where the real part is created.
        EXPECT_EQ(states,
                  (std::vector<OwnershipState>{OwnershipState::NotUnlocked, OwnershipState::NotUnlocked}));
        EXPECT_EQ(grid->childCount(), before + (c.kept ? 2u : 0u)) << "a refused part is gone at once";
        if (!c.kept) {
            // A refused part leaves null in its place, so the results still match the saves by
            // index.
            EXPECT_EQ(parts[0], nullptr);
            continue;
        }
        ASSERT_NE(parts[0], nullptr);
        // The placeholder carries the saved width as well, so the width alone does not show which
        // of the two was made.
        EXPECT_EQ(Number(parts[0], "width"), 3.0);
        // The template's part has a mass expression over its width; the placeholder's is fixed.
        EXPECT_FLOAT_EQ(parts[0]->mass.Value(), c.placeholder ? 0.1f : 1.5f);
    }
}

TEST_F(PartsLoaderTest, DuplicatesKeepOrderPlaceAndVariablesWithoutParent) {
    // The second save has no template and becomes a placeholder, so copying is tested for both
    // kinds. The third has a turned orientation and a changed switch.
    auto [originals, states] = loader->CreateParts(
        {Save(R"({"n": "Tank", "p": {"x": 0, "y": 1}, "N": {"width": 5}})"),
         Save(R"({"n": "Unknown", "p": {"x": 2, "y": 0}, "o": {"x": -1, "y": 1, "z": 0}, "N": {"w": 1}})"),
         Save(
             R"({"n": "Tank", "p": {"x": 0, "y": -1}, "o": {"x": 1, "y": 1, "z": 270}, "B": {"on": true}})")},
        grid, "Parts", PartCreationMode::Allow);
    const std::vector<Part*> copies = loader->DuplicateParts("Parts", originals);
    ASSERT_EQ(copies.size(), originals.size());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(copies[i], nullptr);
        EXPECT_NE(copies[i], originals[i]);
        // The copies are left without a parent, unlike their originals on the grid, so the caller
        // has to place them.
        EXPECT_EQ(copies[i]->transform()->parent(), nullptr);
        // Equal saves mean equal name, place, orientation and variables, without listing them one
        // by one.
        EXPECT_EQ(JsonFiles::ToJson(PartSave(*copies[i])), JsonFiles::ToJson(PartSave(*originals[i])));
    }
}

TEST_F(PartsLoaderTest, AFailedInstantiationIsLoggedCleanedUpAndPassedOn) {
    Part* broken = Template(kTank, "Broken Tank");
    // Added to the template itself, so the part made from it carries the failing module too.
    broken->sceneObject()->AddComponent<FailingModule>();
    loader->parts["Broken Tank"] = broken;
    // Drops anything written while the template was loaded, since the whole list is compared
    // below.
    log.lines.clear();
    EXPECT_THROW(loader->CreatePart(Save(R"({"n": "Broken Tank"})"), grid, "Parts", PartCreationMode::Allow),
                 std::runtime_error);
    // The first line names the part and the second holds the exception's own text. The exception
    // is still passed on to the caller.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Error during part instantiation! [Broken Tank]", "no fuel line"}));
    EXPECT_EQ(grid->childCount(), 0u) << "the half-made part is destroyed";
}

TEST_F(PartsLoaderTest, ANewPartFromAVariantAdaptsToItsOwnTriggersWhenAsked) {
    loader->parts["Fairing"] = Template(kFairing, "Fairing");
    // Another fairing at the same place is not part of the new part's run.
    Part* neighbour = loader->CreatePart(VariantRef(loader->parts["Fairing"].Get(), -1, -1), false);
    // With 8 here the two runs can be told apart: taking in the neighbour's trigger could set
    // inner to 8 instead of 3.
    neighbour->variablesModule->doubleVariables.GetVariable("width")->SetValue(8.0);

    // The variant sets the width to 3. The part's own trigger then offers that 3, and its adapt
    // point, whose range is 0 to 10, stores it in inner.
    Part* adapted = loader->CreatePart(VariantRef(loader->parts["Fairing"].Get(), 0, 0), true);
    EXPECT_EQ(Number(adapted, "width"), 3.0) << "the variant is applied";
    EXPECT_FLOAT_EQ(static_cast<float>(Number(adapted, "inner")), 3.0f);

    Part* plain = loader->CreatePart(VariantRef(loader->parts["Fairing"].Get(), 0, 0), false);
    // The variant still applies, but inner keeps the template's 0.
    EXPECT_EQ(Number(plain, "inner"), 0.0) << "no adaptation unless asked";
    EXPECT_EQ(plain->transform()->parent(), nullptr);
}

// Templates come from the resource folder "Parts", less the folders the build leaves out.
class PartsLoaderFilesTest : public ::testing::Test {
protected:
    // The old resource root is read in the initialiser list, before the body replaces it, so the
    // destructor can put it back.
    PartsLoaderFilesTest()
        : previous_(engine::Resources::root()),
          folder_(std::filesystem::temp_directory_path() /
                  ("parts-loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        PartFields::Register();
        // The folder's name can come up again in another run, so leftovers are removed before the
        // templates are written.
        std::filesystem::remove_all(folder_);
        // Pods is written before Other although Other should win, so the expected choice cannot
        // come from the order of writing. Only this Capsule has a variant, which shows later which
        // file was kept.
        Write("Parts/Pods/Capsule", "2", {{"Base", 0, 0}});
        Write("Parts/Other/Capsule", "1", {});
        Write("Parts/Test/Probe", "1", {});
        Write("Parts/Fuel/Tank", "1", {{"Size", 0, 0}, {"Size", 0, 1}, {"Size", 1, 0}});
        Write("Elsewhere/Rover", "1", {});
        // The root changes only once the files are there, before a loader can read it.
        engine::Resources::SetRoot(folder_);
    }
    ~PartsLoaderFilesTest() override {
        // The root is put back first, so it does not point to a folder that is already gone.
        engine::Resources::SetRoot(previous_);
        std::filesystem::remove_all(folder_);
    }

    struct VariantSlot {
        const char* group;
        // The index of the variant group; b is the variant's index within that group.
        int a;
        int b;
    };
    // A part of that mass whose variant groups hold as many variants as the slots ask for.
    void Write(const std::string& path, const char* mass, const std::vector<VariantSlot>& variants) {
        // Holds the number of variants for each group. Tank's slots (0, 0), (0, 1) and (1, 0) give
        // the sizes 2 and 1, from which the ids Tank_0_0, Tank_0_1 and Tank_1_0 follow.
        std::vector<int> sizes;
        for (const VariantSlot& v : variants) {
            if (sizes.size() <= static_cast<std::size_t>(v.a))
                sizes.resize(static_cast<std::size_t>(v.a) + 1);
            // An index of b needs b + 1 variants, and the maximum keeps a lower slot given later
            // from shrinking the group.
            sizes[static_cast<std::size_t>(v.a)] = std::max(sizes[static_cast<std::size_t>(v.a)], v.b + 1);
        }
        std::string groups;
        for (const int size : sizes) {
            std::string list;
            // The comma goes before every variant but the first, so a list of one or none is still
            // valid JSON.
            for (int i = 0; i < size; ++i) list += std::string(i ? ", " : "") + "{\"cost\": 1}";
            groups += std::string(groups.empty() ? "" : ", ") + "{\"variants\": [" + list + "]}";
        }
        const std::filesystem::path file = folder_ / (path + ".template.json");
        // The path contains subfolders, and opening the stream would not create them.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is closed at the end of this statement and
        // complete when the function returns.
        std::ofstream(file) << R"({"components": [{"type": "VariablesModule"}, {"type": "OrientationModule"},
            {"type": "Part", "fields": {"mass": ")"
                            << mass << R"(", "orientation": "", "variablesModule": "", "variants": [)"
                            << groups << "]}}]}";
    }

    LogLines log;
    engine::HeadlessDriver driver;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

TEST_F(PartsLoaderFilesTest, LoadsTemplatesAndVariantsOutsideTheLeftOutFolders) {
    const auto [parts, variants] = PartsLoader::LoadPartVariants();
    std::vector<std::string> names;
    for (const auto& [name, part] : parts) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Capsule", "Tank"}))
        << "nothing from Parts/Test or outside Parts";

    // The first of two templates of one name is kept, and the clash is logged naming both files.
    ASSERT_NE(parts.at("Capsule").Get(), nullptr);
    // The Capsule under Pods has one variant and the one under Other has none, so the empty list
    // identifies the file that was kept.
    EXPECT_TRUE(parts.at("Capsule")->variants.empty()) << "Parts/Other comes before Parts/Pods";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Other"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("Pods"), std::string::npos) << log.lines[0];

    std::vector<std::string> ids;
    for (const auto& [id, ref] : variants) ids.push_back(id);
    // An id is the template's name, the group index and the variant index. Capsule adds none,
    // because its variant belonged to the dropped file.
    EXPECT_EQ(ids, (std::vector<std::string>{"Tank_0_0", "Tank_0_1", "Tank_1_0"}));
    EXPECT_EQ(variants.at("Tank_0_1").variantIndex_B, 1);
}

TEST_F(PartsLoaderFilesTest, TheLoaderFillsItsMapsWhenCreated) {
    // Nothing is cleared this time: creating the component is enough to load the 2 templates and 3
    // variants of the test folder.
    auto* loader = SceneObject::Create("Parts")->AddComponent<PartsLoader>();
    EXPECT_EQ(loader->parts.size(), 2u);
    EXPECT_EQ(loader->partVariants.size(), 3u);
    EXPECT_TRUE(loader->colorTextures.empty());
}

}  // namespace
}  // namespace Tavo
