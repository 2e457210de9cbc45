/*
 * Pins down how STCollection behaves when items are added, removed, inserted, replaced and swapped
 * by zero-based position. After the first test, lists come from listOf, are edited, and are
 * compared as one comma-joined string from items, so a wrong order or a lost item shows in a
 * single check. Positions past the end are tolerated, while negative ones throw in the three
 * methods tested for them.
 */
#include "platform/STCollection.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

STCollection listOf(std::initializer_list<const char*> items) {
    STCollection list;
    for (const char* s : items)
        list.Add(s);
    return list;
}

// The valid items, joined for exact comparison.
QByteArray items(const STCollection& list) {
    QByteArray out;
    // Bounded by Count, not Item.size(): a new list has 101 slots in Item while Count is 0.
    for (int64_t i = 0; i < list.Count; ++i)
        out += (i ? "," : "") + list.Item[static_cast<size_t>(i)];
    return out;
}

} // namespace

TEST(STCollection, NewListAndAdd) {
    STCollection list;
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.Item.size(), 101u);
    list.Add("a");
    list.Add("b");
    list.Add("c");
    EXPECT_EQ(list.Count, 3);
    EXPECT_EQ(list.Item.size(), 3u); // the first Add shrinks the initial storage
    EXPECT_EQ(items(list), "a,b,c");
    list.Clear();
    list.Add("z");
    EXPECT_EQ(items(list), "z");
}

TEST(STCollection, RemoveRanges) {
    struct Case {
        int64_t first, last;
        const char* expected;
    };
    const Case cases[] = {
        {1, 3, "a,e"},       {3, 1, "a,e"},     // either order
        {0, 0, "b,c,d,e"},   {4, 4, "a,b,c,d"}, //
        {5, 9, "a,b,c,d,e"},                    // starts beyond the end: nothing
        {3, 9, "a,b,c"},                        // runs past the end: up to the last item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        STCollection list = listOf({"a", "b", "c", "d", "e"});
        // Both ends are included: 1 to 3 takes out b, c and d.
        list.Remove(c.first, c.last);
        EXPECT_EQ(items(list), c.expected);
    }
}

TEST(STCollection, RemoveFirst) {
    STCollection list = listOf({"a", "b", "c"});
    list.Remove1st();
    EXPECT_EQ(items(list), "b,c");
    list.Remove1st();
    list.Remove1st();
    list.Remove1st(); // on an empty list: stays empty
    EXPECT_EQ(list.Count, 0);
}

TEST(STCollection, Insert) {
    struct Case {
        int64_t before;
        const char* expected;
    };
    const Case cases[] = {{0, "x,y,a,b,c"}, {1, "a,x,y,b,c"}, {3, "a,b,c,x,y"}, {99, "a,b,c,x,y"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        STCollection list = listOf({"a", "b", "c"});
        // The new items go ahead of the one at this position, so 1 puts them before b; 3 equals
        // Count and appends, as 99 does.
        list.Insert({"x", "y"}, c.before);
        EXPECT_EQ(items(list), c.expected);
    }
    STCollection list = listOf({"a", "b"});
    list.Insert({}, 1);
    EXPECT_EQ(items(list), "a,b");
    EXPECT_EQ(list.Item.size(), 2u);
}

TEST(STCollection, ReplaceAndExchangeIgnorePositionsPastTheEnd) {
    STCollection list = listOf({"a", "b", "c"});
    list.Replace(3, "x");
    // One valid position is not enough: the whole exchange is dropped and a stays first.
    list.ExhangeTwo(0, 3);
    EXPECT_EQ(items(list), "a,b,c");
    list.Replace(1, "x");
    list.ExhangeTwo(0, 2);
    // Swapping an item with itself must not lose it.
    list.ExhangeTwo(1, 1);
    EXPECT_EQ(items(list), "c,x,a");
}

TEST(STCollection, NegativePositionsAreErrors) {
    STCollection list = listOf({"a", "b"});
    EXPECT_THROW(list.Replace(-1, "x"), std::out_of_range);
    EXPECT_THROW(list.ExhangeTwo(-1, 0), std::out_of_range);
    EXPECT_THROW(list.Insert({"x"}, -1), std::out_of_range);
    // The failed calls must leave the list as it was.
    EXPECT_EQ(items(list), "a,b");
}
