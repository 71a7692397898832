/*
 * Checks how lookups behave when a second folder joins the main resource root. The fixture adds
 * that folder on top of the AssetTest setup, and each test then changes the list of roots through
 * static calls on Resources and compares what the loads return. Names come back in resource path
 * order across both roots, and where a name occurs in both, a lookup by name gives the main root's
 * file. Errors are read from the fixture's log, so a test that counts them relies on nothing else
 * having logged before.
 */
#include "AssetTestSupport.h"

#include "engine/core/assets/TextAsset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rocket {
namespace {

using engine::Resources;
using testing::ElementsAre;
using testing::HasSubstr;

// Goes through LoadAll and not LoadDictionary, so two files of one name both stay in the list.
std::vector<std::string> TextNames(std::string_view path) {
    std::vector<std::string> names;
    for (const auto& text : Resources::LoadAll<engine::TextAsset>(path)) names.push_back(text->name());
    return names;
}

// The fixture folder plus a folder of "generated" files, one of which shares a path with the fixture's.
class ResourceRootsTest : public AssetTest {
protected:
    // The base constructor has run by now, so the main root is in place before the extra one joins
    // it.
    ResourceRootsTest() { Resources::AddRoot(DataFolder() / "extra_root"); }
};

TEST_F(ResourceRootsTest, AnExtraRootJoinsTheOneTree) {
    // The order follows the paths and not the names, which is why Log stands before Generated.
    EXPECT_THAT(TextNames("Notes"), ElementsAre("Log", "Generated", "Readme", "Readme"))
        << "files of both roots, in resource path order";
    Tank* made = Resources::Load<Tank>("Made Tank");
    ASSERT_NE(made, nullptr) << "templates of the extra root load like any other";
    EXPECT_EQ(made->mass, 9.0f);
    std::vector<float> masses;
    for (Tank* tank : Resources::LoadAll<Tank>("Parts")) masses.push_back(tank->mass);
    EXPECT_THAT(masses, ElementsAre(testing::_, 9.0f, 4.0f))
        << "Disabled/Old Tank, Generated/Made Tank, Tank";
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Generated")->text(), "Made at build time.\n");
}

TEST_F(ResourceRootsTest, ANameInBothRootsIsADuplicate) {
    auto texts = Resources::LoadDictionary<engine::TextAsset>("Notes");
    EXPECT_EQ(texts.at("Readme")->text(), "Read me first.\n") << "the main root's file is kept";
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("Two TextAsset assets are named 'Readme'"));
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Readme")->text(), "Read me first.\n");
    EXPECT_THAT(Resources::CheckAll(), ElementsAre(HasSubstr("named 'Readme'")));
}

TEST_F(ResourceRootsTest, AddingARootTwiceOrTheMainRootChangesNothing) {
    Resources::AddRoot(DataFolder() / "extra_root");
    // The detour through ".." spells the same folder, so comparing the paths as plain text would
    // let it in a second time.
    Resources::AddRoot(DataFolder() / "extra_root" / ".." / "extra_root");
    Resources::AddRoot(DataFolder() / "resources");
    EXPECT_THAT(TextNames("Notes"), ElementsAre("Log", "Generated", "Readme", "Readme"));
}

TEST_F(ResourceRootsTest, SetRootLeavesTheNewFolderAlone) {
    // The folder is already the main root, and still the call has an effect: it drops the extra
    // root.
    Resources::SetRoot(DataFolder() / "resources");
    EXPECT_THAT(TextNames("Notes"), ElementsAre("Log", "Readme"));
    EXPECT_EQ(Resources::Load<Tank>("Made Tank"), nullptr);
}

TEST_F(ResourceRootsTest, ARemovedRootsFilesAreFoundNoMoreAndWhatWasLoadedStays) {
    Tank* tank = Resources::Load<Tank>("Tank");
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(Resources::Load<Tank>("Made Tank"), nullptr);
    Resources::RemoveRoot(DataFolder() / "extra_root" / ".." / "extra_root");
    EXPECT_THAT(TextNames("Notes"), ElementsAre("Log", "Readme"));
    EXPECT_EQ(Resources::Load<Tank>("Made Tank"), nullptr);
    // Compares pointers, so reading an equal template afresh after the removal would not pass.
    EXPECT_EQ(Resources::Load<Tank>("Tank"), tank) << "the main root's template is the one loaded before";
    EXPECT_EQ(tank->mass, 4.0f);

    // The main root and a folder never added stay as they are.
    Resources::RemoveRoot(DataFolder() / "resources");
    Resources::RemoveRoot(DataFolder() / "no such folder");
    EXPECT_THAT(TextNames("Notes"), ElementsAre("Log", "Readme"));
    Resources::AddRoot(DataFolder() / "extra_root");
    EXPECT_NE(Resources::Load<Tank>("Made Tank"), nullptr) << "added again, found again";
}

TEST_F(ResourceRootsTest, AMissingExtraRootIsLoggedAndTheRestLoads) {
    Resources::AddRoot(DataFolder() / "no such folder");
    EXPECT_THAT(TextNames("Notes"), ElementsAre("Log", "Generated", "Readme", "Readme"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("does not exist"));
}

}  // namespace
}  // namespace rocket
