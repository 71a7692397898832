/*
 * Pins down the edge cases of small collection and map helpers: ties, empty input, NaN keys, index
 * bounds and absent keys. The helpers keep no state between the calls tested here, so those checks
 * stand alone. The object pool does keep state, and its test is one sequence in which each step
 * depends on how many items were made and handed out before.
 */
#include "src/foundation/util/CollectionExtensions.h"
#include "src/foundation/util/DictionaryExtensions.h"
#include "src/foundation/util/ObjectPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

TEST(CollectionExtensions, BestKeepsTheEarlierOfTies) {
    // Strictly longer, so a tie is no improvement: "hij" doesn't displace "efg".
    const auto longer = [](const std::string& candidate, const std::string& best) {
        return candidate.size() > best.size();
    };
    EXPECT_EQ(CollectionExtensions::Best(std::vector<std::string>{}, longer), "");
    EXPECT_EQ(CollectionExtensions::Best(std::vector<std::string>{"one"}, longer), "one");
    EXPECT_EQ(CollectionExtensions::Best(std::vector<std::string>{"ab", "cd", "efg", "hij"}, longer), "efg");
    // The predicate accepts any candidate, yet an empty list has none to offer, so the result is
    // the null pointer, just as it was "" for strings.
    const std::vector<int*> none;
    EXPECT_EQ(CollectionExtensions::Best(none, [](int*, int*) { return true; }), nullptr);
}

TEST(CollectionExtensions, MaxByReturnsTheFirstGreatestKey) {
    struct Item {
        int id;
        double key;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Item> items;
        int id;
    };
    // Any comparison with NaN is false, so a bare "key > best" would get the third row wrong: -5 >
    // NaN fails and item 1 would stay. A NaN held as best has to be tested for separately.
    const Case cases[] = {
        {"first of equal keys", {{1, 3}, {2, 7}, {3, 7}}, 2},
        {"NaN never replaces a number", {{1, 3}, {2, nan}}, 1},
        {"a number replaces NaN", {{1, nan}, {2, -5}}, 2},
        {"all NaN: the first", {{1, nan}, {2, nan}}, 1},
    };
    for (const Case& c : cases) {
        double best = 0;
        const Item found = CollectionExtensions::MaxBy(
            c.items, [](const Item& i) { return i.key; }, best);
        EXPECT_EQ(found.id, c.id) << c.name;
    }
    double best = 0;
    CollectionExtensions::MaxBy(
        std::vector<Item>{{1, 3}, {2, 9}}, [](const Item& i) { return i.key; }, best);
    EXPECT_EQ(best, 9);
    // Unlike Best, which returns an empty value, MaxBy throws when there is no item to return.
    EXPECT_THROW(CollectionExtensions::MaxBy(
                     std::vector<Item>{}, [](const Item& i) { return i.key; }, best),
                 std::invalid_argument);
}

TEST(CollectionExtensions, FlattenForEachAndRemoveAllIn) {
    EXPECT_TRUE(CollectionExtensions::Flatten(std::vector<std::vector<int>>{}).empty());
    EXPECT_EQ(CollectionExtensions::Flatten(std::vector<std::vector<int>>{{1, 2}, {}, {3}}),
              (std::vector<int>{1, 2, 3}));

    int sum = 0;
    // Shifting by a decimal digit makes the order visible: 1, then 12, then 123. A plain sum would
    // be 6 in any order.
    CollectionExtensions::ForEach(std::vector<int>{1, 2, 3}, [&](int v) { sum = sum * 10 + v; });
    EXPECT_EQ(sum, 123) << "in order";

    std::vector<int> list{1, 2, 3, 2, 4};
    EXPECT_EQ(CollectionExtensions::RemoveAllIn(list, std::vector<int>{}), 0);
    // The result counts removed elements, not matched values: both 2s and the 4 make 3, and the
    // absent 9 adds nothing. The survivors keep their order.
    EXPECT_EQ(CollectionExtensions::RemoveAllIn(list, std::vector<int>{2, 4, 9}), 3);
    EXPECT_EQ(list, (std::vector<int>{1, 3}));
}

TEST(CollectionExtensions, IndexChecks) {
    const std::vector<int> three{1, 2, 3};
    struct Case {
        int index;
        bool valid, insertable;
    };
    // Index 3 equals the size: there is no element to read, but inserting there appends. That is
    // the one row where the two checks differ.
    const Case cases[] = {
        {-1, false, false}, {0, true, true}, {2, true, true}, {3, false, true}, {4, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CollectionExtensions::IsValidIndex(three, c.index), c.valid) << c.index;
        EXPECT_EQ(CollectionExtensions::CanInsertAt(three, c.index), c.insertable) << c.index;
    }
}

TEST(DictionaryExtensions, MissingKeysGiveTheEmptyValue) {
    enum class Kind { A, B };
    // The maps are const, so a lookup can't add the absent key the way operator[] would.
    const std::map<Kind, std::shared_ptr<int>> refs{{Kind::A, std::make_shared<int>(1)}};
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(refs, Kind::B), nullptr);
    EXPECT_EQ(*DictionaryExtensions::GetOrDefault(refs, Kind::A), 1);
    const std::map<Kind, double> numbers{{Kind::A, 2.5}};
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(numbers, Kind::B), 0.0);
}

TEST(ObjectPool, ReusesItemsInCreationOrder) {
    int made = 0;
    std::vector<int> resets;
    // The factory numbers the items from 1, so a value tells when its item was made; the second
    // callback records which items were reset.
    ObjectPool<int> pool([&] { return ++made; }, [&](int& item) { resets.push_back(item); });

    // Resetting an empty pool calls nothing, as the exact list of resets below confirms.
    pool.ResetAll();
    for (int i = 0; i < 3; ++i) pool.Get();
    pool.ResetAll();
    EXPECT_EQ(resets, (std::vector<int>{1, 2, 3})) << "every item, handed out or not";
    // ResetAll also starts handing out from the first item again, so these calls reuse 1 and 2 and
    // made stays at 3.
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(pool.Items().size(), 3u);
    EXPECT_EQ(pool.UsedCount(), 2);
    EXPECT_EQ(made, 3);

    // This is the third item, still unused since the reset. The calls after it force the pool to
    // grow, so storage that moves its elements, as a vector of values does, would leave this
    // reference dangling.
    int& held = pool.Get();
    for (int i = 0; i < 100; ++i) pool.Get();
    EXPECT_EQ(held, 3) << "items stay in place as the pool grows";
    // Only the position goes back: items keep their contents, and the next Get returns the first
    // one again.
    pool.Rewind();
    resets.clear();
    EXPECT_EQ(pool.UsedCount(), 0);
    EXPECT_TRUE(resets.empty()) << "Rewind resets nothing";
    EXPECT_EQ(pool.Get(), 1);
}

}  // namespace
}  // namespace Tavo
