/*
 * Checks that moving a folder replaces its target and that no step of the move can lose the
 * source. A move sets the source aside under a name ending in kPremoveSuffix, deletes the target
 * and then renames the set-aside folder into the target's place. The plain cases go through
 * FolderPath's Move() and Rename(), while the failure cases call FolderMove::Run() with file
 * operations that throw at a chosen step. Recover() is tested on folders left behind under the
 * set-aside name.
 */
#include "src/foundation/io/FolderMove.h"
#include "src/foundation/io/FolderPath.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

class FolderMoveTest : public ::testing::Test {
protected:
    engine::testing::ScopedDataFolder data;
    // Declared after `data`, because members are initialised in order and this one reads
    // data.str().
    FolderPath root{data.str()};

    // A folder holding one file with `text`.
    FolderPath MakeFolder(const std::string& name, const std::string& text) {
        // The `true` creates the folder on the way. If the folder is already there, its save.txt
        // is overwritten and its other files stay.
        root.GetFile(name + "/save.txt", true).WriteText(text);
        return root.CloneAndExtend(name);
    }
    std::string Text(const std::string& name) const { return root.GetFile(name + "/save.txt").ReadText(); }
    bool Exists(const std::string& name) const { return root.CloneAndExtend(name).FolderExists(); }
};

TEST_F(FolderMoveTest, MoveReplacesTheTarget) {
    const FolderPath a = MakeFolder("A", "from A");
    const FolderPath b = MakeFolder("B", "from B");
    // Exists only in the target, so a move that merged the two folders would leave it behind and
    // be noticed.
    root.GetFile("B/only_in_b.txt").WriteText("x");
    a.Move(b);
    EXPECT_FALSE(Exists("A"));
    EXPECT_EQ(Text("B"), "from A");
    EXPECT_FALSE(root.GetFile("B/only_in_b.txt").FileExists()) << "B is replaced, not merged";
    EXPECT_FALSE(Exists(std::string("A") + FolderMove::kPremoveSuffix));
    EXPECT_EQ(a.ToString(), root.ToString() + "/A") << "the value keeps its path";
}

TEST_F(FolderMoveTest, MoveOntoItselfAndRename) {
    const FolderPath a = MakeFolder("A", "a");
    // The same folder spelled with a trailing slash: source and target are one, and deleting the
    // target must not take the data with it.
    a.Move(FolderPath(root.ToString() + "/A/"));
    EXPECT_EQ(Text("A"), "a");

    MakeFolder("Taken", "old");
    // Rename() takes a name beside the folder, not a path, and replaces a folder that already has
    // that name.
    a.Rename("Taken");
    EXPECT_FALSE(Exists("A"));
    EXPECT_EQ(Text("Taken"), "a");
}

TEST_F(FolderMoveTest, AFailedStepPutsTheFolderBackAndPassesTheErrorOn) {
    struct Case {
        const char* step;
        int failingRename;  // 1: set aside, 2: into place; 0: none
        bool failRemove;
    };
    const Case cases[] = {
        {"set the source aside", 1, false},
        {"delete the target", 0, true},
        {"move into the target's place", 2, false},
    };
    for (const Case& c : cases) {
        const FolderPath source = MakeFolder("Source", "keep me");
        const FolderPath target = MakeFolder("Target", "old");
        root.GetFile("Target/second.txt").WriteText("x");

        // Starts from the real operations and swaps one at a time, so the other steps still act on
        // the disk.
        FolderMove::Operations operations = FolderMove::FileSystem();
        int renames = 0;
        // A copy, because operations.rename is replaced next; calling it through `operations` from
        // inside the new function would recurse without end.
        const auto rename = operations.rename;
        operations.rename = [&](const std::string& from, const std::string& to) {
            // With failingRename 2 the first rename sets the source aside, the second throws, and
            // the third, which puts the source back, goes through. With 0 the test never matches,
            // as the count is already 1 at the first call.
            if (++renames == c.failingRename) throw std::runtime_error(std::string("injected: ") + c.step);
            rename(from, to);
        };
        if (c.failRemove) {
            // Part of the target is gone before the failure.
            operations.removeAll = [](const std::string& folder) {
                fs::remove(folder + "/second.txt");
                throw std::runtime_error("injected: delete the target");
            };
        }
        try {
            FolderMove::Run(source.ToString(), target.ToString(), operations);
            ADD_FAILURE() << c.step << ": no error reached the caller";
        } catch (const std::runtime_error& e) {
            // The exact text shows that the first error reaches the caller, not a later one from
            // putting the folder back.
            EXPECT_EQ(std::string(e.what()), std::string("injected: ") + c.step);
        }
        EXPECT_EQ(Text("Source"), "keep me") << c.step;
        EXPECT_FALSE(Exists(std::string("Source") + FolderMove::kPremoveSuffix)) << c.step;
        // The next row needs fresh folders. The target may be whole, half deleted or gone by now,
        // and deleting a missing folder does nothing.
        source.DeleteFolder();
        target.DeleteFolder();
    }
}

TEST_F(FolderMoveTest, AFolderLeftAsideByACrashIsRecoveredNeverDeleted) {
    const std::string premove = std::string("A") + FolderMove::kPremoveSuffix;
    // A crash after the first step: only the set-aside copy holds A.
    MakeFolder(premove, "A's data");
    MakeFolder("B", "old B");
    const FolderPath a = root.CloneAndExtend("A");
    // There is no folder A at this point, so Move() first has to find the set-aside copy and bring
    // it back.
    a.Move(root.CloneAndExtend("B"));
    EXPECT_EQ(Text("B"), "A's data");
    EXPECT_FALSE(Exists(premove));

    // With A present again, the leftover can't be put back: it stays, and the move still works.
    MakeFolder(premove, "older data");
    MakeFolder("A", "new A");
    // The usual set-aside name is taken by the older data, so the move must manage without
    // overwriting it and without leaving a "_2" folder behind.
    a.Rename("C");
    EXPECT_EQ(Text("C"), "new A");
    EXPECT_EQ(Text(premove), "older data");
    EXPECT_FALSE(Exists(premove + "_2"));

    // Put back only once A's place is free.
    MakeFolder("A", "another A");
    // False means nothing was put back: A exists, and recovering must not replace it.
    EXPECT_FALSE(FolderMove::Recover(root.ToString() + "/" + premove, FolderMove::FileSystem()));
    EXPECT_EQ(Text(premove), "older data");
    root.CloneAndExtend("A").DeleteFolder();
    EXPECT_TRUE(FolderMove::Recover(root.ToString() + "/" + premove, FolderMove::FileSystem()));
    EXPECT_EQ(Text("A"), "older data");
    // A name without the suffix gives false, not an error.
    EXPECT_FALSE(FolderMove::Recover(root.ToString() + "/NotAPremove", FolderMove::FileSystem()));
}

}  // namespace
}  // namespace Tavo
