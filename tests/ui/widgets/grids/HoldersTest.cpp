/*
 * Exercises three fixed-capacity holders: a list of strings, a queue of integer triples and a
 * two-dimensional integer table. The list and the queue keep their live entries at indexes 0 to
 * Count - 1, so the checks read Count together with the arrays. Adding beyond capacity throws,
 * while removing from an empty holder or editing at a bad index changes nothing.
 */
#include "ui/widgets/grids/ColClass.h"
#include "ui/widgets/grids/ColStrClass.h"
#include "ui/widgets/grids/DoubleIntClass.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

QStringList entries(const ColStrClass& list) {
    QStringList out;
    // Count marks the end of the live entries, so slots of A beyond it are never read.
    for (int64_t i = 0; i < list.Count; ++i)
        out << list.A[size_t(i)];
    return out;
}

} // namespace

TEST(ColStrClass, EditsOfThreeEntries) {
    const struct {
        std::function<void(ColStrClass&)> edit;
        QStringList result;
    } cases[] = {
        {[](ColStrClass& l) { l.Remove(); }, {"b", "c"}},
        {[](ColStrClass& l) { l.RemoveItem(1); }, {"a", "c"}},
        {[](ColStrClass& l) { l.Up(2); }, {"a", "c", "b"}},
        {[](ColStrClass& l) { l.Down(0); }, {"b", "a", "c"}},
        {[](ColStrClass& l) { l.Up(0); }, {"a", "b", "c"}},
        {[](ColStrClass& l) { l.Down(2); }, {"a", "b", "c"}},
        {[](ColStrClass& l) { l.Up(3); }, {"a", "b", "c"}},
        {[](ColStrClass& l) { l.RemoveItem(3); }, {"a", "b", "c"}},
        {[](ColStrClass& l) { l.RemoveItem(-1); }, {"a", "b", "c"}},
    };
    // Edits change the list in place, so each case starts from a fresh a, b, c. Up(2) swaps c with
    // b and gives a, c, b; Up(0) and Down(2) have no neighbour to swap with.
    for (const auto& c : cases) {
        ColStrClass list;
        for (const char* s : {"a", "b", "c"})
            list.Add(QString::fromLatin1(s));
        c.edit(list);
        EXPECT_EQ(entries(list), c.result);
    }
    ColStrClass one;
    one.Add(QStringLiteral("x"));
    one.Up(0);
    one.Down(0);
    EXPECT_EQ(entries(one), QStringList{"x"});
    one.Remove();
    EXPECT_EQ(one.Count, 0);
    // Removing from an empty list must leave Count at 0, not take it to -1.
    one.Remove();
    EXPECT_EQ(one.Count, 0);
}

TEST(ColStrClass, AFullListRefusesTheNextEntry) {
    ColStrClass list;
    for (int i = 0; i < 2001; ++i)
        list.Add(QString::number(i));
    // Indexes 0 to 2000 are taken, so this 2002nd entry throws and leaves both Count and the last
    // entry as they were.
    EXPECT_THROW(list.Add(QStringLiteral("extra")), std::out_of_range);
    EXPECT_EQ(list.Count, 2001);
    EXPECT_EQ(list.A[2000], QStringLiteral("2000"));
}

TEST(ColClass, FirstInFirstOut) {
    ColClass queue;
    queue.Add(1, 60, 100);
    queue.Add(2, 62, 90);
    EXPECT_EQ(queue.A[0], 1);
    EXPECT_EQ(queue.B[0], 60);
    EXPECT_EQ(queue.C[0], 100);
    queue.Remove();
    EXPECT_EQ(queue.Count, 1);
    EXPECT_EQ(queue.A[0], 2);
    EXPECT_EQ(queue.B[0], 62);
    EXPECT_EQ(queue.C[0], 90);
    queue.Remove();
    // This call meets an empty queue. Count must still be 0 afterwards for the 2001 entries below
    // to fit exactly.
    queue.Remove();
    EXPECT_EQ(queue.Count, 0);
    for (int i = 0; i < 2001; ++i)
        queue.Add(i, i, i);
    EXPECT_THROW(queue.Add(0, 0, 0), std::out_of_range);
    EXPECT_EQ(queue.Count, 2001);
}

TEST(DoubleIntClass, ZeroedAndCheckedAtItsBounds) {
    DoubleIntClass table;
    // The last valid indexes are 9000 and 40, which makes 9001 rows of 41 values.
    EXPECT_EQ(table.Values.at(9000).at(40), 0);
    table.Values.at(17).at(3) = 5;
    EXPECT_EQ(table.Values.at(17).at(3), 5);
    EXPECT_THROW(table.Values.at(9001), std::out_of_range);
    EXPECT_THROW(table.Values.at(0).at(41), std::out_of_range);
}
