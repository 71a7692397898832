/*
 * Checks how the entries of a folder get an order that can be changed and is stored as a JSON
 * array in a file in that same folder. A DisplayOrder is built from the folder and its current
 * entries: stored names come first and the others follow by creation time. Its names method gives
 * the full list, while GetOrderedNames leaves out entries that have vanished and drops file
 * extensions.
 */
#include "src/foundation/io/DisplayOrder.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

using Names = std::vector<std::string>;

class DisplayOrderTest : public ::testing::Test {
protected:
    // Entries in the order given; a pause before each, so creation times differ on coarse file-system clocks.
    void MakeFolders(const Names& names) {
        for (const std::string& name : names) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            worlds.CloneAndExtend(name).CreateFolder();
        }
    }
    std::vector<FolderPath::Entry> Entries() const { return worlds.GetContents().ToVector(); }
    FilePath OrderFile() const { return worlds.GetFile(DisplayOrder::kFileName); }
    void Store(const std::string& json) const { OrderFile().WriteText(json); }

    // Declared first because the path of worlds is built from it, and members are initialised in
    // this order.
    engine::testing::ScopedDataFolder data;
    FolderPath worlds = FolderPath(data.str()).CloneAndExtend("Worlds").CreateFolder();
    testing::LogCounter log;
};

TEST_F(DisplayOrderTest, StoredOrderFirstThenNewEntriesOldestFirst) {
    MakeFolders({"A", "B", "C"});
    Store(R"(["B","A"])");
    // The order file lies in the listed folder too, yet it doesn't turn up among the names.
    DisplayOrder order(worlds, Entries());
    EXPECT_EQ(order.names(), (Names{"B", "A", "C"}));
    EXPECT_EQ(order.GetOrderedNames(), (Names{"B", "A", "C"}));
    EXPECT_EQ(OrderFile().ReadText(), R"(["B","A"])") << "creating an order writes nothing";

    worlds.CloneAndExtend("B").DeleteFolder();
    EXPECT_EQ(order.GetOrderedNames(), (Names{"A", "C"})) << "a vanished entry is skipped";
    EXPECT_EQ(order.names(), (Names{"B", "A", "C"})) << "... but stays listed until the next creation";
    // A new order built from the current entries no longer lists B.
    EXPECT_EQ(DisplayOrder(worlds, Entries()).names(), (Names{"A", "C"}));
}

TEST_F(DisplayOrderTest, NewEntriesFollowCreationTimeNotListingOrder) {
    // Not alphabetical, so a result sorted by name would fail.
    MakeFolders({"Zulu", "Alpha", "Mike"});
    EXPECT_EQ(DisplayOrder(worlds, Entries()).names(), (Names{"Zulu", "Alpha", "Mike"}));
    // Files count by their full name; the ordered names drop the extension.
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    worlds.GetFile("Quick.txt").WriteText("{}");
    DisplayOrder order(worlds, Entries());
    EXPECT_EQ(order.names().back(), "Quick.txt");
    EXPECT_EQ(order.GetOrderedNames().back(), "Quick");
}

TEST_F(DisplayOrderTest, MoveRenameAndRemove) {
    MakeFolders({"A", "B", "C"});
    struct Case {
        const char* name;
        int index;
        Names expected;
        bool written;
    };
    // The index is the place in the finished list: moving A to 1 gives B, A, C.
    const Case cases[] = {
        {"C", -3, {"C", "A", "B"}, true},  // before the start: first
        {"A", 99, {"B", "C", "A"}, true},  // past the end: last
        {"A", 1, {"B", "A", "C"}, true},       {"B", 0, {"B", "A", "C"}, true},
        {"Nobody", 0, {"A", "B", "C"}, false},
    };
    for (const Case& c : cases) {
        // Without a stored order each case starts from creation order, and a file found afterwards
        // must have been written by Move.
        OrderFile().DeleteFile();
        DisplayOrder order(worlds, Entries());
        ASSERT_EQ(order.names(), (Names{"A", "B", "C"}));
        order.Move(c.name, c.index);
        EXPECT_EQ(order.names(), c.expected) << c.name << " to " << c.index;
        EXPECT_EQ(OrderFile().FileExists(), c.written) << c.name;
        if (c.written) {
            // No entries are passed in, so these names can only come from the saved file.
            EXPECT_EQ(DisplayOrder(worlds, {}).names(), c.expected) << "saved as shown";
        }
    }

    OrderFile().DeleteFile();
    DisplayOrder order(worlds, Entries());
    order.Rename("Nobody", "X");
    EXPECT_FALSE(OrderFile().FileExists()) << "renaming a name that isn't listed writes nothing";
    order.Rename("B", "Beta");
    EXPECT_EQ(order.names(), (Names{"A", "Beta", "C"}));
    EXPECT_TRUE(OrderFile().FileExists());
    // Deleted so that the file read below must come from the Remove call.
    OrderFile().DeleteFile();
    order.Remove("Nobody");
    EXPECT_EQ(OrderFile().ReadText(), R"(["A","Beta","C"])") << "removing always saves, on one line";
    order.Remove("A");
    EXPECT_EQ(order.names(), (Names{"Beta", "C"}));
}

TEST_F(DisplayOrderTest, NamesThatLeaveTheFolderAreIgnoredAndNeverWrittenBack) {
    // Needs a file system that tells "A" from "a", otherwise there would be one folder for both.
    MakeFolders({"A", "a", "a/b"});
    FolderPath(data.str()).CloneAndExtend("Outside").CreateFolder();  // beside the folder
    // Only the two "A" entries are kept. Names with a separator, dot names, the empty name and
    // null are dropped, even where the folder exists, as for "../Outside" and "a/b". The "a" in
    // the result comes from the folder listing.
    Store(R"(["../Outside","A","a/b","a\\..\\A","..",".","",null,"/tmp","A"])");
    DisplayOrder order(worlds, Entries());
    EXPECT_EQ(order.names(), (Names{"A", "A", "a"})) << "a repeated stored name stays repeated";
    EXPECT_EQ(order.GetOrderedNames(), (Names{"A", "A", "a"}));
    order.Rename("A", "../Outside");
    EXPECT_EQ(order.names(), (Names{"A", "A", "a"}));
    // Removing saves the list, which shows that the dropped names are not written back.
    order.Remove("a");
    EXPECT_EQ(OrderFile().ReadText(), R"(["A","A"])");
    // Dropping such names and refusing the rename are silent.
    EXPECT_EQ(log.lines(), 0);
}

TEST_F(DisplayOrderTest, UnreadableStoredOrderCountsAsNone) {
    MakeFolders({"A", "B"});
    // An object instead of an array, broken JSON, and an array holding a number. Each discards the
    // whole stored order, unlike the null above, which is merely skipped.
    for (const char* stored : {R"({"A":1})", "[", R"(["A",1])"}) {
        Store(stored);
        // The counter runs on through the loop, so each case is measured as a difference of one
        // line.
        const int before = log.lines();
        EXPECT_EQ(DisplayOrder(worlds, Entries()).names(), (Names{"A", "B"})) << stored;
        EXPECT_EQ(log.lines() - before, 1) << stored;
    }
    // This folder is never created, and the order for it is simply empty.
    const FolderPath missing = worlds.CloneAndExtend("Missing");
    EXPECT_TRUE(DisplayOrder(missing, {}).GetOrderedNames().empty());
}

}  // namespace
}  // namespace Tavo
