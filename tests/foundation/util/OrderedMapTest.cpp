#include "src/foundation/util/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

std::vector<std::pair<std::string, int>> Entries(const OrderedMap<std::string, int>& map) {
    return {map.begin(), map.end()};
}

// Erasing keeps the others in insertion order and every later lookup pointing at its own value.
TEST(OrderedMapTest, EraseKeepsTheOrderAndTheLookupsOfTheRest) {
    OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_TRUE(map.Erase("b"));
    EXPECT_FALSE(map.Erase("b"));
    EXPECT_FALSE(map.Erase("z"));
    EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 3}, {"d", 4}}));
    EXPECT_EQ(map.at("c"), 3);
    EXPECT_EQ(map.at("d"), 4);
    EXPECT_EQ(map.Find("b"), nullptr);

    map.Set("b", 5);  // comes back last
    map.Set("c", 6);  // keeps its place
    EXPECT_TRUE(map.Erase("a"));
    EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"c", 6}, {"d", 4}, {"b", 5}}));
    EXPECT_EQ(map.at("b"), 5);
    EXPECT_TRUE(map.Erase("b"));
    EXPECT_TRUE(map.Erase("c"));
    EXPECT_TRUE(map.Erase("d"));
    EXPECT_TRUE(map.empty());
}

}  // namespace
}  // namespace Tavo
