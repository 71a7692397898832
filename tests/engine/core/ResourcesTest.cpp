/*
 * Checks asset loading by folder, by name and by kind: templates with their components, records,
 * texts and raw files. Most tests run on the AssetTest fixture, and two classes derived from it
 * pick other data folders, with duplicate names and with broken files. The plain tests at engine
 * level set the root themselves and put the previous one back at the end, because the root is
 * static state that later tests also use. They start engines in inner blocks, so that the end of a
 * block is the end of that engine and of its templates.
 */
#include "AssetTestSupport.h"

#include "engine/core/assets/AssetError.h"
#include "engine/core/assets/AudioClipFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/TextAsset.h"
#include "engine/core/assets/TextureFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace rocket {
namespace {

using engine::Resources;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Takes the results of LoadAll for both sorts of asset: raw pointers for templates, whose name is
// that of their scene object, and shared pointers for the others, which carry a name of their own.
template <class T>
std::vector<std::string> NamesOf(const std::vector<T>& assets) {
    std::vector<std::string> names;
    for (const auto& asset : assets) {
        if constexpr (std::is_pointer_v<T>)
            names.push_back(asset->sceneObject()->name());
        else
            names.push_back(asset->name());
    }
    return names;
}

// A kind that a higher layer adds: any file ending in ".csv" or ".json".
struct Table {
    // The loader registered below puts the display path into the text, not the file's contents, so
    // the test can tell which files were picked.
    std::string name;
    std::string text;
};

class ResourcesTest : public AssetTest {};

TEST_F(ResourcesTest, TemplateFoldersIncludeSubfoldersInPathOrder) {
    struct Case {
        const char* path;
        std::vector<std::string> excluded;
        std::vector<std::string> expected;
    };
    // A trailing slash makes no difference, in the path or in an exclusion. Paths match by whole
    // folder or asset names: "Part" finds nothing although "Parts" exists, and excluding
    // "Parts/Eng" leaves "Parts/Engines" in. The empty path stands for the whole tree.
    const Case cases[] = {
        {"Parts", {}, {"Old Tank", "Big Nozzle", "Small Nozzle", "Tank"}},
        {"Parts/", {}, {"Old Tank", "Big Nozzle", "Small Nozzle", "Tank"}},
        {"Parts", {"Parts/Disabled"}, {"Big Nozzle", "Small Nozzle", "Tank"}},
        {"Parts", {"Parts/Engines/Small Nozzle", "Parts/Disabled/"}, {"Big Nozzle", "Tank"}},
        {"Parts", {"Parts/Eng"}, {"Old Tank", "Big Nozzle", "Small Nozzle", "Tank"}},  // whole names only
        {"Parts", {""}, {"Old Tank", "Big Nozzle", "Small Nozzle", "Tank"}},           // "" excludes nothing
        {"Parts/Engines", {}, {"Big Nozzle", "Small Nozzle"}},
        {"Parts/Tank", {}, {"Tank"}},  // a path may name one asset
        {"Part", {}, {}},
        {"", {}, {"Spark", "Old Tank", "Big Nozzle", "Small Nozzle", "Tank", "Rocket"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesOf(Resources::LoadAll<engine::Transform>(c.path, c.excluded)), c.expected)
            << "path '" << c.path << "'";
}

TEST_F(ResourcesTest, ComponentKindsKeepTemplatesWhoseRootHasTheComponent) {
    // The two nozzles and Spark fall out of the full list because their roots have no Tank, while
    // the path order of the rest stays.
    EXPECT_THAT(NamesOf(Resources::LoadAll<Tank>("")), ElementsAre("Old Tank", "Tank", "Rocket"));
    EXPECT_THAT(NamesOf(Resources::LoadAll<Nozzle>("Parts")), ElementsAre("Big Nozzle", "Small Nozzle"))
        << "an interface or base type finds derived components";
    auto byName = Resources::LoadDictionary<Tank>("Parts");
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName.at("Tank")->mass, 4.0f);
    // Index 1 is Tank, since Old Tank comes first in path order. Equal pointers show that a query
    // by folder and one by dictionary give the same object.
    EXPECT_EQ(Resources::LoadAll<Tank>("Parts")[1], byName.at("Tank")) << "templates are loaded once";
    EXPECT_EQ(Resources::Load<Tank>("Small Nozzle"), nullptr) << "its root has no Tank";
    EXPECT_EQ(Resources::Load<Tank>("Nothing"), nullptr);
}

TEST_F(ResourcesTest, ClearDestroysTemplatesAndReadsThemAgain) {
    // Both are taken before Clear, to set the two kinds of lifetime side by side: the engine's
    // template goes, while a shared asset lasts as long as someone holds it.
    engine::Ref<Tank> before(Resources::Load<Tank>("Tank"));
    auto notes = Resources::Load<engine::TextAsset>("Readme");
    ASSERT_TRUE(before);
    Resources::Clear();
    EXPECT_FALSE(before) << "references to a forgotten template read as empty";
    EXPECT_EQ(notes->text(), "Read me first.\n") << "shared assets live on with their holders";
    Tank* after = Resources::Load<Tank>("Tank");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->mass, 4.0f);
}

// A record that names a template is read again under the next engine, so what it names is that engine's
// template and not the gone one of the engine before (tests start one engine after another).
TEST(ResourcesAcrossEngines, ARecordNamingATemplateIsReadAgainUnderTheNextEngine) {
    RegisterTypes();
    const std::filesystem::path previous = Resources::root();
    Resources::SetRoot(DataFolder() / "resources");
    // Declared outside the blocks so that the record outlives the engine it was read under.
    std::shared_ptr<const Segment> first;
    {
        engine::HeadlessDriver driver;
        first = Resources::Load<Segment>("Tank Segment");
        ASSERT_TRUE(first && first->transform);
        EXPECT_EQ(Resources::Load<Segment>("Tank Segment"), first) << "read once under one engine";
    }
    // The record itself is still held here, but the reference to a template inside it has become
    // empty with the engine.
    EXPECT_FALSE(first->transform) << "its engine is gone";
    {
        engine::HeadlessDriver driver;
        const std::shared_ptr<const Segment> second = Resources::Load<Segment>("Tank Segment");
        ASSERT_TRUE(second);
        // The old record is still held by `first`, so a new one cannot happen to get the same
        // address, and the comparison is meaningful.
        EXPECT_NE(second, first);
        ASSERT_TRUE(second->transform);
        EXPECT_EQ(second->transform->sceneObject()->name(), "Tank");
        EXPECT_EQ(second->offset, 2.0f);
    }
    Resources::SetRoot(previous);
}

TEST_F(ResourcesTest, FileKindsRecordsAndTexts) {
    EXPECT_THAT(NamesOf(Resources::LoadAll<engine::TextAsset>("Notes")), ElementsAre("Log", "Readme"));
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Log")->text(), "Deep log.\n");
    auto textures = Resources::LoadAll<engine::TextureFile>("");
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0]->name(), "Icon");
    EXPECT_EQ(textures[0]->file().resourcePath, "Textures/Icon");
    EXPECT_EQ(textures[0]->ReadBytes().size(), 16u);
    EXPECT_THAT(NamesOf(Resources::LoadAll<engine::AudioClipFile>("Sounds")), ElementsAre("Click"));

    // Asks the whole tree, so records of other types are met on the way and must be passed over.
    auto fuels = Resources::LoadDictionary<FuelType>("");
    ASSERT_EQ(fuels.size(), 2u) << "only records of the asked type";
    EXPECT_EQ(fuels.at("Hydrogen")->displayName, "Liquid hydrogen");
    EXPECT_EQ(fuels.at("Kerosene")->density, 0.82);
    EXPECT_EQ(Resources::Load<FuelType>("Kerosene"), fuels.at("Kerosene")) << "shared, not copied";
    EXPECT_EQ(Resources::Load<FuelType>("Lone Segment"), nullptr) << "a record of another type";
    ASSERT_EQ(Resources::LoadAll<Segment>("Records").size(), 1u);
    EXPECT_EQ(Resources::LoadAll<Segment>("Records")[0]->stage, Stage::Spent);
    // Asking for a record under the wrong type gives null, as above, but counts as no error.
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ResourcesTest, HigherLayersAddFileKinds) {
    // The extension is given in capitals while the file found is "Tables/Stats.csv", so case does
    // not matter in the match.
    Resources::RegisterFileKind<Table>({".CSV", ".json"}, [](const engine::AssetFile& file) {
        return std::make_shared<const Table>(Table{file.name, file.displayPath});
    });
    auto tables = Resources::LoadAll<Table>("");
    std::vector<std::string> paths;
    for (const auto& table : tables) paths.push_back(table->text);
    EXPECT_THAT(paths, ElementsAre("Tables/Data.json", "Tables/Stats.csv"))
        << "files of longer extensions (templates, records) are not plain .json files";
}

TEST(ResourcesAcrossEngines, TemplatesAreReadAgainForANewEngine) {
    RegisterTypes();
    const auto previous = Resources::root();
    Resources::SetRoot(DataFolder() / "resources");
    {
        engine::HeadlessDriver first;
        ASSERT_NE(Resources::Load<Tank>("Tank"), nullptr);
    }
    {
        engine::HeadlessDriver second;
        Tank* again = Resources::Load<Tank>("Tank");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->mass, 4.0f);
        // The template belongs to the second engine's asset scene, so it cannot be a leftover of
        // the first engine.
        EXPECT_EQ(again->sceneObject()->scene(), &second.engine().scenes().assetScene());
    }
    Resources::SetRoot(previous);
}

class DuplicateNamesTest : public AssetTest {
protected:
    // Chooses the data folder "duplicates" in place of the default one.
    DuplicateNamesTest() : AssetTest("duplicates") {}
};

TEST_F(DuplicateNamesTest, TwoAssetsOfOneKindWithOneNameAreAnError) {
    auto texts = Resources::LoadDictionary<engine::TextAsset>("");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.at("Same")->text(), "first\n") << "the first in path order is kept";
    ASSERT_EQ(log.errors.size(), 1u);
    // The message names both files in path order, the kept one first.
    EXPECT_THAT(log.errors[0], HasSubstr("Two TextAsset assets are named 'Same': A/Same.txt and B/Same.txt"));

    auto tanks = Resources::LoadDictionary<Tank>("");
    EXPECT_EQ(tanks.at("Twin")->mass, 1.0f);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_THAT(log.errors[1], HasSubstr("A/Twin.template.json and B/Twin.template.json"));

    // One tree-wide lookup by name reports it once.
    Resources::Load<engine::TextAsset>("Same");
    Resources::Load<engine::TextAsset>("Same");
    // The sum so far is one error from the text dictionary, one from the Tank dictionary and one
    // from the first of the two lookups by name. The second lookup adds none.
    EXPECT_EQ(log.errors.size(), 3u);

    auto problems = Resources::CheckAll();
    EXPECT_THAT(problems, UnorderedElementsAre(HasSubstr("named 'Twin'"), HasSubstr("named 'Same'")));
}

class BrokenAssetsTest : public AssetTest {
protected:
    BrokenAssetsTest() : AssetTest("broken") {}
};

TEST_F(BrokenAssetsTest, ABadFileIsLoggedOnceAndTheOthersStillLoad) {
    // Ambiguous loads and is listed although one of its paths is in doubt, and loading logs
    // nothing about it. Only the full check below brings that up.
    EXPECT_THAT(NamesOf(Resources::LoadAll<Tank>("")), ElementsAre("Ambiguous", "Good"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("Bad.template.json: Bad: Tank.mas: Tank has no field of this name"));
    Resources::LoadAll<Tank>("");
    EXPECT_EQ(log.errors.size(), 1u) << "a bad file is not read again";
    // The two ways to ask for a broken template differ: FindTemplate throws, while Load gives
    // null.
    EXPECT_THROW(Resources::FindTemplate("Bad"), engine::AssetError);
    EXPECT_EQ(Resources::Load<Tank>("Bad"), nullptr);
}

TEST_F(BrokenAssetsTest, TheCheckReportsErrorsAndWarnings) {
    auto problems = Resources::CheckAll();
    // Matched in any order. The first problem keeps its template from loading, the second is a
    // warning about one that loads.
    EXPECT_THAT(problems, UnorderedElementsAre(
                              HasSubstr("Bad.template.json: Bad: Tank.mas"),
                              HasSubstr("Ambiguous.template.json: Ambiguous: Tank.pivot: the path 'Twin' is "
                                        "ambiguous")));
}

// No HeadlessDriver is created here, so templates have no engine to live in.
TEST(ResourcesWithoutEngine, TemplateQueriesLogInsteadOfCrashing) {
    RegisterTypes();
    LogCapture log;
    const auto previous = Resources::root();
    Resources::SetRoot(DataFolder() / "resources");
    EXPECT_TRUE(Resources::LoadAll<Tank>("").empty());
    // One error for the whole query, not one for each template in the tree.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(Resources::Load<Tank>("Tank"), nullptr);
    Resources::SetRoot(DataFolder() / "no such folder");
    EXPECT_TRUE(Resources::LoadAll<engine::TextAsset>("").empty());
    // Looks at the last entry only, so the number of errors logged by the lookups before it is
    // left open.
    EXPECT_THAT(log.errors.back(), HasSubstr("does not exist"));
    Resources::SetRoot(previous);
}

}  // namespace
}  // namespace rocket
