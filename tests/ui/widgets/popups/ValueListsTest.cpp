/*
 * Checks which captions and values a control's list offers and which value typed text picks from
 * it. The table test feeds Control records and fakeSources() to the builders; most fake texts
 * spell out the arguments they were asked with, so an expected caption also proves which label
 * family and parameter number a builder used. Further tests cover BuildForDomain's refusals, the
 * send and routing lists, and StoreSources(), which reads a store through program globals that
 * have to be set first. Rows keep the order in which they were added, and matching depends on that
 * order.
 */
#include "ui/widgets/popups/ValueLists.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/LabelStubs.h"
#include "support/ScopedValue.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace ValueLists;

namespace {

std::vector<QString> captionsOf(const ValueList& list) {
    return list.captions();
}

// Reads value(i) row by row, so the result lines up with captions() index by index.
std::vector<int64_t> valuesOf(const ValueList& list) {
    std::vector<int64_t> values;
    for (int i = 0; i < list.size(); ++i)
        values.push_back(list.value(i));
    return values;
}

// The order given here decides between captions that begin alike. A row with an empty caption
// would be dropped by add().
ValueList listOf(std::initializer_list<std::pair<const char*, int64_t>> rows) {
    ValueList list;
    for (auto [caption, value] : rows)
        list.add(QString::fromLatin1(caption), value);
    return list;
}

} // namespace

// The typed text has to be the beginning of a caption, whatever its case. "1" takes the row "1"
// although "10" and "12  Piano" begin with it too, while "10" passes over "1" and stops at its own
// row.
TEST(ValueList, TypedTextChoosesTheFirstCaptionItBegins) {
    const ValueList list = listOf(
        {{"1", 1}, {"10", 10}, {"100", 100}, {"OFF", 0}, {"0.5 s", 55}, {"Piano", 12}, {"12  Piano", 212}});
    struct Case {
        const char* typed;
        // Empty means that no row may match. A plain 0 is a real value, as for "OFF".
        std::optional<int64_t> value;
    };
    // Blanks around the typed text do not count, so " 12 " finds "12  Piano", but the two blanks
    // inside "12  p" do. ".5" is read like "0.5". Blank input matches nothing, and neither does
    // "0.5 s and", which runs on past its caption.
    const Case cases[] = {
        {"1", 1},      {"10", 10},   {"100", 100}, {"off", 0}, {"Of", 0},   {".5", 55},     {" 12 ", 212},
        {"PIANO", 12}, {"1000", {}}, {"x", {}},    {"", {}},   {"   ", {}}, {"12  p", 212}, {"0.5 s and", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.matchValue(QString::fromLatin1(c.typed)), c.value) << c.typed;
}

// Count() is the last index and not the number of rows: -1 for an empty list, 0 after one row. The
// row with value 3 is refused for its empty caption, so value 4 takes index 0.
TEST(ValueList, EmptyCaptionsAreNotOfferedAndCountIsTheLastIndex) {
    ValueList list;
    EXPECT_EQ(list.Count(), -1);
    list.add(QString(), 3);
    list.add(QStringLiteral("a"), 4);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.value(0), 4);
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.matchRow(QStringLiteral("a")));
}

namespace {

// Texts that show which function and arguments a builder used; values that
// are multiples of 3 have no text.
Sources fakeSources() {
    Sources s;
    // 0 is a multiple of 3 as well, so a range from 0 to 2 gives only 1 and 2 in the families that
    // use this.
    const auto gap = [](int64_t v) { return v % 3 == 0; };
    namespace L = LabelFamilies;
    using namespace LabelStubs;
    const std::map<L::Key, L::Family> families = {
        {L::kCommon, ByChannel([=](int ch, int p, int64_t v) {
             // The letter tells the family and the arguments follow: C5/1084/2 is channel 5,
             // parameter 1084, value 2.
             return gap(v) ? QString() : QStringLiteral("C%1/%2/%3").arg(ch).arg(p).arg(v);
         })},
        {L::kLayer, Layer([=](int ch, int l, int p, int64_t v) {
             return gap(v) ? QString() : QStringLiteral("L%1/%2/%3/%4").arg(ch).arg(l).arg(p).arg(v);
         })},
        {L::kBlock, Block([=](int b, int p, int64_t v) {
             return gap(v) ? QString() : QStringLiteral("D%1/%2/%3").arg(b).arg(p).arg(v);
         })},
        {L::kAsrTime, Value([](int64_t v) { return QStringLiteral("%1 s").arg(v); })},
        {L::kPercent, Value([](int64_t v) { return QStringLiteral("%1 %").arg(v); })},
        {L::kOrgan, ByChannel([](int ch, int f, int64_t v) {
             // These texts begin with a blank, so a number put straight in front gives "0 None" or
             // "1 DrawBar  1".
             if (f == 18)
                 return v == 0 ? QStringLiteral(" None") : QStringLiteral(" DrawBar  %1").arg(v);
             return QStringLiteral("O%1/%2/%3").arg(ch).arg(f).arg(v);
         })},
        {L::kSetup, ByFormat([=](int f, int64_t v) {
             return gap(v) ? QString() : QStringLiteral("S%1/%2").arg(f).arg(v);
         })},
        {L::kMaster, ByFormat([](int f, int64_t v) { return QStringLiteral("M%1/%2").arg(f).arg(v); })},
        {L::kEffectFunctions, EffectMod([](int box, int col, int d, int u, int64_t v, int e) {
             return QStringLiteral("X%1/%2/%3/%4/%5/%6").arg(box).arg(col).arg(d).arg(u).arg(v).arg(e);
         })},
        {L::kEffectRack, Effect([=](int d, int u, int64_t v) {
             return gap(v) ? QString() : QStringLiteral("R%1/%2/%3").arg(d).arg(u).arg(v);
         })},
        {L::kEffectChainCommon,
         ByFormat([](int page, int64_t v) { return QStringLiteral("F%1/%2").arg(page).arg(v); })},
    };
    // The map is captured by value because the returned Sources outlives this function.
    s.Text = [families](L::Key family, const L::Query& query) {
        const auto it = families.find(family);
        // A family that is not in the map gives an empty text, so a builder that asks for the
        // wrong one shows up through missing rows.
        return it == families.end() ? QString() : it->second(query);
    };
    // This text carries the number and two blanks, SongName below just the name, so a caption
    // shows which of the two was used. Ids other than 1, 5 and 9 have no name.
    s.SongNameClean = [](int id) {
        return id == 1 || id == 5 || id == 9 ? QStringLiteral("%1  Song%1").arg(id) : QString();
    };
    s.SongName = [](int id) {
        return id == 1 || id == 5 || id == 9 ? QStringLiteral("Song%1").arg(id) : QString();
    };
    s.KeyMaps = [](const Sources::SlotVisitor& visit) {
        visit(12, "Piano");
        visit(40, "Strings");
        visit(5000, "User map");
    };
    s.Programs = [](const Sources::SlotVisitor& visit) {
        visit(1, "Grand");
        visit(2, "Organ");
        visit(500, "Pad");
    };
    // Channel 3, layer 1 counted from zero, and 3 layers in all.
    s.Position = [] { return EditPosition{3, 1, 3}; };
    return s;
}

// Both ends belong to the range: range(-1, 2) stands for four values. The other fields keep the
// defaults of Control.
Control range(int64_t min, int64_t max) {
    Control c;
    c.min = min;
    c.max = max;
    return c;
}

// Works on its own copy and returns it, so a case can set fields inline without a named variable.
Control with(Control c, const std::function<void(Control&)>& set) {
    set(c);
    return c;
}

struct TypedCase {
    const char* typed;
    std::optional<int64_t> value;
};

// One builder call and the list it has to give. Entry i of captions and entry i of values describe
// the same row.
struct BuilderCase {
    const char* name;
    std::function<bool(const Sources&, ValueList&)> build;
    std::vector<QString> captions; // the whole list, in order
    std::vector<int64_t> values;   // its values, when they are not checked by typing alone
    std::vector<TypedCase> typed;
};

} // namespace

// The ranges are tiny so that whole lists can be written out. Where the expected rows do not fit
// the range, they come from the sources and the range plays no part.
TEST(ValueLists, BuildersListTheShownTextsAndTypingFindsTheirValues) {
    const BuilderCase cases[] = {
        {"controller numbers list NONE for negatives",
         [](auto& s, auto& out) {
             // The negative value is shown as NONE but keeps -1 as its value.
             return Make_COM(with(range(-1, 2), [](Control& c) { c.domain = 99; }), s, out);
         },
         {"NONE", "0", "1", "2"},
         {-1, 0, 1, 2},
         {{"none", -1}, {"2", 2}}},
        {"a program's effect chain takes the bare reference variant",
         [](auto& s, auto& out) {
             return Make_COM(with(range(0, 2),
                                  [](Control& c) {
                                      // 84 is asked for as 1084, that is with 1000 added. Value 0
                                      // drops out because the fake has no text for it.
                                      c.xIndex = 84;
                                      c.channel = 5;
                                  }),
                             s, out);
         },
         {"C5/1084/1", "C5/1084/2"},
         {1, 2},
         {{"c5/1084/2", 2}}},
        {"other common parameters walk their labels, leaving out empty texts",
         [](auto& s, auto& out) {
             return Make_COM(with(range(2, 4),
                                  [](Control& c) {
                                      // 20 is passed on unchanged. Value 3 has no text and so no
                                      // row, which is why typing c1/20/3 finds nothing.
                                      c.xIndex = 20;
                                      c.channel = 1;
                                  }),
                             s, out);
         },
         {"C1/20/2", "C1/20/4"},
         {2, 4},
         {{"c1/20/3", {}}}},
        {"alternative input lists NONE and the other layers",
         [](auto& s, auto& out) {
             // Captions count layers from 1 and values from 0. The current layer is 1, so caption
             // 2 is left out, and layers 0 and 2 appear as 1 and 3. NONE has the value 127.
             return Make_LAY(with(range(0, 127), [](Control& c) { c.xIndex = 301; }), s, out);
         },
         {"NONE", "1", "3"},
         {127, 0, 2},
         {{"3", 2}, {"2", {}}, {"n", 127}}},
        {"keymaps by name then by number, ids above 999 included",
         [](auto& s, auto& out) {
             // Each keymap is listed twice with the same value, first by name and then by number,
             // two blanks and name, so both "str" and "40" can find Strings. The range 0 to 0 does
             // not limit the ids.
             return Make_LAY(with(range(0, 0), [](Control& c) { c.xIndex = 1; }), s, out);
         },
         {"Piano", "Strings", "User map", "12  Piano", "40  Strings", "5000  User map"},
         {12, 40, 5000, 12, 40, 5000},
         {{"str", 40}, {"12", 12}, {"5000", 5000}, {"user", 5000}}},
        {"envelope times take the time texts",
         [](auto& s, auto& out) {
             // The time family has a text for each value, so 0 is listed too.
             return Make_LAY(with(range(0, 2), [](Control& c) { c.xIndex = 93; }), s, out);
         },
         {"0 s", "1 s", "2 s"},
         {0, 1, 2},
         {{"1", 1}}},
        {"envelope levels take the percent texts",
         [](auto& s, auto& out) {
             return Make_LAY(with(range(0, 1), [](Control& c) { c.xIndex = 144; }), s, out);
         },
         {"0 %", "1 %"},
         {0, 1},
         {}},
        {"the insert chain takes the bare-name variant",
         [](auto& s, auto& out) {
             // 277 is asked for as 1277 here, whereas MakeLMX further down asks for plain 277.
             // Channel and layer go in as 0, although Position() gives 3 and 1.
             return Make_LAY(with(range(1, 2), [](Control& c) { c.xIndex = 277; }), s, out);
         },
         {"L0/0/1277/1", "L0/0/1277/2"},
         {1, 2},
         {}},
        {"DSP-block parameters take their block and number within it",
         [](auto& s, auto& out) {
             // 612 reaches the block family as number 12, with mixP 2 as its block.
             return Make_LAY(with(range(1, 2),
                                  [](Control& c) {
                                      c.domain = 5;
                                      c.mixP = 2;
                                      c.xIndex = 612;
                                  }),
                             s, out);
         },
         {"D2/12/1", "D2/12/2"},
         {1, 2},
         {}},
        {"drawbars read opposite to the stored value",
         [](auto& s, auto& out) {
             // The caption is 8 minus the value, so stored 0 reads 8. Typing goes by the caption:
             // "8" gives 0.
             return Make_RQ8(with(range(0, 8), [](Control& c) { c.param = 25; }), s, out);
         },
         {"8", "7", "6", "5", "4", "3", "2", "1", "0"},
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         {{"8", 0}, {"0", 8}}},
        {"harmonic settings put the number before the text",
         [](auto& s, auto& out) {
             // The number comes first so that typing "1" finds the row; the text brings the blank
             // between them.
             return Make_RQ8(with(range(0, 1), [](Control& c) { c.param = 18; }), s, out);
         },
         {"0 None", "1 DrawBar  1"},
         {0, 1},
         {{"1", 1}}},
        {"other organ controls take the current channel",
         [](auto& s, auto& out) {
             // Channel 3 comes from Position(); the control's own channel is not set here.
             return Make_RQ8(with(range(0, 0), [](Control& c) { c.param = 7; }), s, out);
         },
         {"O3/7/0"},
         {0},
         {}},
        {"a multi list with plain numbers after the texts",
         [](auto& s, auto& out) {
             // Two runs over the same range. Value 3 has no text and is missing from the first
             // run, yet typing "3" still reaches it among the plain numbers.
             return Make_STP(with(range(1, 4),
                                  [](Control& c) {
                                      c.xIndex = 472;
                                      c.param = 66;
                                  }),
                             s, out);
         },
         {"S66/1", "S66/2", "S66/4", "1", "2", "3", "4"},
         {1, 2, 4, 1, 2, 3, 4},
         {{"3", 3}, {"s66/4", 4}}},
        {"zone songs: NONE then the named songs",
         [](auto& s, auto& out) {
             // 65535 is the value for no song. Songs 1 and 5 lie outside the range 7 to 10 and are
             // listed all the same. MakeSTP in the last case walks its range instead and lists
             // unnamed songs as well.
             return Make_STP(with(range(7, 10), [](Control& c) { c.xIndex = 460; }), s, out);
         },
         {"0 NONE", "1  Song1", "5  Song5", "9  Song9"},
         {65535, 1, 5, 9},
         {{"0", 65535}, {"5", 5}}},
        {"the zone's program lists the stored programs",
         [](auto& s, auto& out) {
             // Program 500 is listed although the range ends at 3. Typing "5" takes it, since no
             // earlier caption begins with 5.
             return Make_STP(with(range(0, 3), [](Control& c) { c.xIndex = 93; }), s, out);
         },
         {"1 Grand", "2 Organ", "500 Pad"},
         {1, 2, 500},
         {{"5", 500}, {"2 o", 2}}},
        {"global pages: song and multi references take their variants",
         [](auto& s, auto& out) {
             // Parameter 200 is asked for as 1200, in the global family.
             return Make_MST(with(range(0, 0),
                                  [](Control& c) {
                                      c.group = 33;
                                      c.param = 200;
                                  }),
                             s, out);
         },
         {"M1200/0"},
         {0},
         {}},
        {"global equaliser shares the multi texts",
         [](auto& s, auto& out) {
             // Group 3 goes to the setup family, hence S and not M, with its number unchanged.
             return Make_MST(with(range(1, 1),
                                  [](Control& c) {
                                      c.group = 3;
                                      c.param = 9;
                                  }),
                             s, out);
         },
         {"S9/1"},
         {1},
         {}},
        {"global effect override chains take their variant",
         [](auto& s, auto& out) {
             // The setup family again, but with 1000 added: 101 becomes 1101.
             return Make_MST(with(range(1, 1),
                                  [](Control& c) {
                                      c.group = 27;
                                      c.param = 101;
                                  }),
                             s, out);
         },
         {"S1101/1"},
         {1},
         {}},
        {"effect functions take the layer texts of their number",
         [](auto& s, auto& out) {
             // In group 3 the layer parameter is taken from xIndex.
             return Make_FXF(with(range(1, 1),
                                  [](Control& c) {
                                      c.group = 3;
                                      c.xIndex = 120;
                                  }),
                             s, out);
         },
         {"L0/0/120/1"},
         {1},
         {}},
        {"effect LFOs take the layer texts of their parameter",
         [](auto& s, auto& out) {
             // In group 5 the layer parameter is taken from param, so the 4 in xIndex must not
             // show up in the text.
             return Make_FXF(with(range(1, 1),
                                  [](Control& c) {
                                      c.group = 5;
                                      c.param = 98;
                                      c.xIndex = 4;
                                  }),
                             s, out);
         },
         {"L0/0/98/1"},
         {1},
         {}},
        {"modulation routings take the effect texts of their box",
         [](auto& s, auto& out) {
             // The text lists modBoxFxId 0, param 505, displayType 4, unitType 2, the value 0 and
             // exception 9, in that order.
             return Make_FXF(with(range(0, 0),
                                  [](Control& c) {
                                      c.group = 7;
                                      c.param = 505;
                                      c.displayType = 4;
                                      c.unitType = 2;
                                      c.modBoxFxId = 0;
                                      c.exception = 9;
                                  }),
                             s, out);
         },
         {"X0/505/4/2/0/9"},
         {0},
         {}},
        {"effect rack parameters leave out values without text",
         [](auto& s, auto& out) {
             return Make_FXR(with(range(2, 4),
                                  [](Control& c) {
                                      c.displayType = 1;
                                      c.unitType = 6;
                                  }),
                             s, out);
         },
         {"R1/6/2", "R1/6/4"},
         {2, 4},
         {}},
        {"effect-chain common controls",
         [](auto& s, auto& out) { return MakeFXC(range(0, 1), s, out); },
         {"F0/0", "F0/1"},
         {0, 1},
         {}},
        {"canvas aux levels in dB list every value",
         [](auto& s, auto& out) {
             // The caption is the value minus 96, so 0 reads -96 dB and 1 reads -95 dB.
             return MakeLMX(290, with(range(0, 1), [](Control& c) { c.dbOn = true; }), s, out);
         },
         {"-96 dB", "-95 dB"},
         {0, 1},
         {{"-95", 1}}},
        {"canvas aux levels in percent",
         [](auto& s, auto& out) { return MakeLMX(291, range(0, 1), s, out); },
         {"0 %", "1 %"},
         {0, 1},
         {}},
        {"canvas DSP-block parameters keep their own number, even a special one",
         [](auto& s, auto& out) {
             // The first argument is the parameter number. It stays 0 in the text, and domain 5
             // with mixP 1 sends it to block 1.
             return MakeLMX(0,
                            with(range(1, 1),
                                 [](Control& c) {
                                     c.domain = 5;
                                     c.mixP = 1;
                                 }),
                            s, out);
         },
         {"D1/0/1"},
         {1},
         {}},
        {"canvas insert chain has no variant of its own",
         [](auto& s, auto& out) { return MakeLMX(277, range(1, 1), s, out); },
         {"L0/0/277/1"},
         {1},
         {}},
        {"canvas multi songs: every song slot, number, one blank and name",
         [](auto& s, auto& out) { return MakeSTP(460, range(1, 5), s, out); },
         {"0 NONE", "1 Song1", "2 ", "3 ", "4 ", "5 Song5"},
         {65535, 1, 2, 3, 4, 5},
         {{"0", 65535}, {"2", 2}, {"5 s", 5}}},
    };
    const Sources sources = fakeSources();
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        ValueList list;
        // A refused build ends the whole test here, while the EXPECT checks below let the next
        // cases run.
        ASSERT_TRUE(c.build(sources, list));
        EXPECT_EQ(captionsOf(list), c.captions);
        // Compared in every case, because correct captions could still carry wrong values.
        EXPECT_EQ(valuesOf(list), c.values);
        for (const TypedCase& t : c.typed)
            EXPECT_EQ(list.matchValue(QString::fromLatin1(t.typed)), t.value) << t.typed;
    }
}

// False tells the caller that there is no list to open, and the list must then have no rows
// either.
TEST(ValueLists, ControlsWithoutAListOpenNothing) {
    const Sources s = fakeSources();
    struct Case {
        const char* name;
        int domainType;
        Control control;
    };
    const Case cases[] = {
        {"control-map table", 799, range(0, 10)},
        {"global group 9", kGlobal, with(range(0, 10), [](Control& c) { c.group = 9; })},
        {"global group 15", kGlobal, with(range(0, 10), [](Control& c) { c.group = 15; })},
        {"effect group 4", kEffectFunctions, with(range(0, 10), [](Control& c) { c.group = 4; })},
    };
    for (const Case& c : cases) {
        ValueList list;
        EXPECT_FALSE(BuildForDomain(c.domainType, c.control, s, list)) << c.name;
        EXPECT_TRUE(list.isEmpty()) << c.name;
    }
    // A control that does have a list, for contrast: the same entry point returns true and gives
    // one row each for 0 and 1.
    ValueList layer;
    EXPECT_TRUE(BuildForDomain(kLayer, with(range(0, 1), [](Control& c) { c.xIndex = 144; }), s, layer));
    EXPECT_EQ(layer.size(), 2);
}

TEST(ValueLists, SendRowsAndRoutingButtonsListEveryState) {
    struct Case {
        const char* name;
        // Lowest value, highest value, format, and whether percent is shown instead of dB.
        SendRow row;
        std::vector<std::pair<int64_t, QString>> probes; // value, caption
        int size;
    };
    // Formats 2 and 3 show dB as the value minus 96: 96 reads 0 dB and 127 reads 31 dB. Format 2
    // shows 0 as OFF, and format 3 adds -1 as PRG, which makes 129 rows. Format 1 shows the value
    // itself. An unknown format still returns true but gives no rows.
    const Case cases[] = {
        {"plain", {0, 3, 0, false}, {{0, "0"}, {3, "3"}}, 4},
        {"dB", {0, 1, 1, false}, {{1, "1 dB"}}, 2},
        {"format 2 in dB", {0, 127, 2, false}, {{0, "OFF"}, {96, "0 dB"}, {127, "31 dB"}}, 128},
        {"format 2 in percent", {0, 100, 2, true}, {{0, "0 %"}, {100, "100 %"}}, 101},
        {"format 3", {-1, 127, 3, false}, {{-1, "PRG"}, {0, "-96 dB"}}, 129},
        {"unknown format", {0, 5, 7, false}, {}, 0},
    };
    for (const Case& c : cases) {
        ValueList list;
        ASSERT_TRUE(MakeMAFX(c.row, list));
        EXPECT_EQ(list.size(), c.size) << c.name;
        for (auto [value, caption] : c.probes) {
            // matchRow() stops at the first caption that begins with the probe, so a probe has to
            // be long enough to single out its row.
            const auto row = list.matchRow(caption);
            ASSERT_TRUE(row) << c.name << " " << caption.toStdString();
            EXPECT_EQ(list.value(*row), value) << c.name;
        }
    }
    struct ButtonCase {
        int typeX;
        std::vector<QString> captions;
        int64_t max;
    };
    const ButtonCase buttons[] = {
        {0, {"Main", "Sub"}, 1},
        {1, {"Post", "Pre"}, 1},
        {2, {"Auto", "Main", "Sub"}, 2},
        {3, {"Prg", "Post", "Pre"}, 2},
        {4, {}, 77},
    };
    for (const ButtonCase& b : buttons) {
        ValueList list;
        // 77 is not the last index of a list in this table, so it shows whether max was written.
        // The known types set it to their last index; type 4 leaves it alone and adds no rows.
        int64_t max = 77;
        ASSERT_TRUE(MakeFXMST(b.typeX, list, &max));
        EXPECT_EQ(list.captions(), b.captions) << b.typeX;
        EXPECT_EQ(max, b.max) << b.typeX;
        // The value of a row is the button state itself, counted from 0.
        for (int i = 0; i < list.size(); ++i)
            EXPECT_EQ(list.value(i), i);
    }
}

// The store's own lists: every keymap and program that holds data, whatever
// its id, and the edit program's layers.
TEST(ValueLists, StoreSourcesListWhatTheStoreHolds) {
    auto store = std::make_shared<NQ1Class>();
    // The data block is what makes a slot count as filled; the name alone is not what the lists go
    // by.
    const auto put = [](StoredImage& obj, const char* name) {
        obj.DATA = MemoryBlock(64);
        obj.ReName(QByteArray(name));
    };
    store->KeyMap[0]->DATA = MemoryBlock(); // the store's built-in map is not wanted here
    put(*store->KeyMap[12], "Piano");
    put(*store->KeyMap[4500], "User keys");
    put(*store->KeyMap[8191], "Last");
    // Slot 0 is filled too but must stay out of the program list, so "3 Bright" is the one row
    // expected below.
    put(*store->Program[0], "Edit buffer");
    put(*store->Program[3], "Bright");
    put(*store->Song[5], "Tune");
    // The sources find the store, the edit program and the position through these globals. NQ1EDIT
    // is set at the index that CUR_CHANNEL holds, so the 4 layers belong to the current channel.
    ScopedValue obj(Declaration_Module::NQ1OBJ, store);
    auto program = std::make_shared<NQ1ProgClass>();
    program->ProgramLayerNo = 4;
    ScopedValue edit(Program_Banks_Module::NQ1EDIT[2], program);
    ScopedValue channel(Declaration_Module::CUR_CHANNEL, 2);
    ScopedValue layer(Declaration_Module::CUR_LAYER, 2);

    const Sources s = StoreSources();
    ValueList keymaps;
    // xIndex 0 lists keymaps just as 1 does in the table test.
    Make_LAY(with(range(0, 0), [](Control& c) { c.xIndex = 0; }), s, keymaps);
    EXPECT_EQ(keymaps.captions(), (std::vector<QString>{"Piano", "User keys", "Last", "12  Piano",
                                                        "4500  User keys", "8191  Last"}));
    ValueList programs;
    MakePrgNo(s, programs);
    EXPECT_EQ(programs.captions(), std::vector<QString>{"3 Bright"});
    EXPECT_EQ(s.SongNameClean(5), "5  Tune");
    EXPECT_EQ(s.SongNameClean(6), "");
    EXPECT_EQ(s.SongName(5), "Tune");
    EXPECT_EQ(s.SongName(6), "");
    ValueList layers;
    // CUR_LAYER 2 counts from zero, so it is caption 3 that is missing from the four layers.
    Make_LAY(with(range(0, 127), [](Control& c) { c.xIndex = 301; }), s, layers);
    EXPECT_EQ(layers.captions(), (std::vector<QString>{"NONE", "1", "2", "4"}));
    EXPECT_EQ(valuesOf(layers), (std::vector<int64_t>{127, 0, 1, 3}));

    // Value texts come from the label families, installed after the sources were made.
    LabelFamilies::Scoped labels(
        LabelFamilies::kLayer, LabelStubs::Layer([](int64_t ch, int64_t l, int64_t p, int64_t v) {
            return v == 1 ? QString() : QStringLiteral("%1/%2/%3/%4").arg(ch).arg(l).arg(p).arg(v);
        }));
    ValueList texts;
    // The texts begin with 0/0 although the current channel and layer are both 2, so Make_LAY does
    // not pass the position on to value texts. Value 1 has no text and gets no row.
    Make_LAY(with(range(0, 2), [](Control& c) { c.xIndex = 20; }), s, texts);
    EXPECT_EQ(texts.captions(), (std::vector<QString>{"0/0/20/0", "0/0/20/2"}));
}
