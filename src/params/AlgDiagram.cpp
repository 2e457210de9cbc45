/*
 * Turns an algorithm's layout, counts and source numbers into an ordered run of pipes and boxes on
 * a fixed grid of rows and columns. Draw runs one Pass, which first records in Points where the
 * inputs and outputs of the blocks lie, then draws the feeds from those points and the boxes last.
 * A feed is either one of the two diagram inputs, led along a rail, or a block output, which is
 * resolved to a Link and drawn by drawLink. Stages 1 to 3 count the outputs to their left and
 * consult two tables of exceptions, while stage 4 asks OutputLink. The editor and the thumbnail
 * differ only in their Geometry.
 */
#include "params/AlgDiagram.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>

using std::size_t;

namespace AlgDiagram {

namespace {

// The slot pitch and the input columns follow from the column table, so they can't disagree with
// it. For the editor Spacer is 130 - 30 = 100 and the stage inputs lie at 25, 125, 225, 325 and
// 425.
Geometry makeGeometry(std::array<int64_t, 11> top, std::array<int64_t, 11> left, int64_t lineWidth,
                      int64_t boxTop, int64_t boxHeight, int width, int height) {
    Geometry g;
    g.LineTop = top;
    g.LineLeft = left;
    g.Spacer = left[8] - left[3];
    g.LineWidth = lineWidth;
    g.PointINLeft[0] = left[2];
    for (size_t k = 1; k < 5; ++k)
        g.PointINLeft[k] = g.PointINLeft[k - 1] + g.Spacer;
    g.BoxTop = boxTop;
    g.BoxHeight = boxHeight;
    g.width = width;
    g.height = height;
    return g;
}

// The order matters: drawLink switches on part * 3 + target, feed casts code % 3 to Part, and
// DrawLink casts the public Output and Input enums to these.
enum Part { OUT, OUTA, OUTB };
enum Target { IN, INA, INB };

struct Link {
    Part part = OUT;
    bool bridge = false;
    int from = 0; // slot of the source block
    int to = 0;   // the target stage of a bridge
};

// A cell of the tables below: no link, or one.
struct Cell {
    bool draws = false;
    Link link{};
};
constexpr Cell kNothing{};
// A straight link ends at the block next to its source, so the target stage stays 0 and is not
// read.
constexpr Cell Str(Part p, int from) {
    return {true, {p, false, from, 0}};
}
constexpr Cell Bridge(Part p, int from, int to) {
    return {true, {p, true, from, to}};
}

// Flags of the output counts in a row: 0 one output, 1 two, -1 either.
struct Case {
    int slot;
    unsigned layouts; // bit n: layout n
    int n0, n1, n2;
    int64_t source;
    Cell cells[3]; // single input, input A, input B
};
constexpr unsigned L(std::initializer_list<int> layouts) {
    unsigned m = 0;
    for (int l : layouts)
        m |= 1u << l;
    return m;
}

// Slot 2 in layouts 0 and 4: outputs of block 1 that go by the lane although
// block 1 stands next to block 2.
// clang-format off
constexpr Case kLaneCases[] = {
    {2, L({0, 4}), 0, 1, 1, 4, {Bridge(OUTB, 1, 2), {}, {}}},
    {2, L({0, 4}), 1, 0, 1, 4, {Bridge(OUT, 1, 2), Bridge(OUT, 1, 2), {}}},
    {2, L({0, 4}), 1, 1, 1, 4, {Bridge(OUTA, 1, 2), {}, {}}},
    {2, L({0, 4}), 1, 1, 1, 5, {Bridge(OUTB, 1, 2), {}, {}}},
};

// Codes that name no output left of the stage, where connections do not fit
// the layout (after a layout change), and what they still draw.
constexpr Case kStrayCases[] = {
    {1, L({0, 2, 4, 6}), 0, -1, -1, 3, {Str(OUTB, 0), Str(OUTB, 0), Str(OUTB, 0)}},
    {2, L({0, 1, 4, 5}), 0, 0, 0, 4, {Str(OUT, 1), Str(OUT, 1), Str(OUT, 1)}},
    {2, L({0, 1, 4, 5}), 0, 0, 0, 5, {kNothing, Str(OUTB, 1), kNothing}},
    {2, L({0, 1, 4, 5}), 0, 0, 1, 4, {Str(OUTA, 1), Str(OUTA, 1), Str(OUT, 1)}},
    {2, L({0, 1, 4, 5}), 0, 0, 1, 5, {Str(OUTB, 1), Str(OUTB, 1), kNothing}},
    {2, L({0, 4}), 0, 1, 0, 5, {Str(OUT, 1), Str(OUT, 1), Str(OUT, 1)}},
    {2, L({0, 4}), 0, 1, 1, 5, {Str(OUTA, 1), Str(OUT, 1), Str(OUT, 1)}},
    {2, L({0, 1, 4, 5}), 1, 0, 0, 5, {Str(OUT, 1), Str(OUT, 1), Str(OUT, 1)}},
    {2, L({0, 1, 4, 5}), 1, 0, 1, 5, {Str(OUTA, 1), Str(OUT, 1), Str(OUT, 1)}},
    {2, L({1, 5}), 0, 0, -1, 3, {Str(OUT, 1), Str(OUT, 1), Str(OUT, 1)}},
    {2, L({1, 5}), 1, 0, 0, 4, {Str(OUT, 1), Str(OUT, 1), Str(OUT, 1)}},
    {2, L({1, 5}), 1, 0, 1, 4, {Bridge(OUT, 1, 2), Bridge(OUT, 1, 2), Str(OUT, 1)}},
    {3, L({1, 2, 3}), 0, 0, 0, 4, {Str(OUT, 2), Str(OUT, 2), Str(OUT, 2)}},
    {3, L({1, 2, 3}), 1, 0, 0, 5, {Str(OUT, 2), Str(OUT, 2), Str(OUT, 2)}},
    {3, L({1}), 0, 0, 1, 5, {Str(OUTB, 2), Str(OUTB, 2), Str(OUTB, 2)}},
    {3, L({1}), 1, 0, 1, 6, {Str(OUTB, 2), Str(OUTB, 2), Str(OUTB, 2)}},
    {3, L({2}), 0, 1, 0, 5, {Str(OUT, 2), Str(OUT, 2), Str(OUT, 2)}},
    {3, L({2}), 1, 1, 0, 6, {Str(OUT, 2), Str(OUT, 2), Str(OUT, 2)}},
    {3, L({3}), 0, 0, 0, 3, {kNothing, Bridge(OUT, 1, 3), Bridge(OUT, 1, 3)}},
    {3, L({3}), 1, 0, 0, 4, {kNothing, Bridge(OUT, 1, 3), Bridge(OUT, 1, 3)}},
};
// clang-format on

bool flagMatches(int want, int64_t n) {
    // Only zero against nonzero counts here, so a count of 2 matches a wanted 1.
    return want < 0 || (want == 0) == (n == 0);
}

const Case* findCase(const Case* begin, const Case* end, int slot, int64_t layout,
                     const std::array<int64_t, 4>& n, int64_t source) {
    // Has to come before the shift by layout below, which is undefined for a negative or too large
    // count.
    if (layout < 0 || layout > 7)
        return nullptr;
    // The first matching row wins. The caller still has to check the cell of its input, which may
    // draw nothing.
    for (const Case* c = begin; c != end; ++c)
        if (c->slot == slot && (c->layouts >> layout & 1u) && c->source == source &&
            flagMatches(c->n0, n[0]) && flagMatches(c->n1, n[1]) && flagMatches(c->n2, n[2]))
            return c;
    return nullptr;
}

void drawLink(const Geometry& g, const Points& p, Sink& sink, const Link& l, Target t) {
    const auto T = [&](int i) { return g.LineTop[size_t(i)]; };
    const auto LL = [&](int i) { return g.LineLeft[size_t(i)]; };
    const auto H = [&](int64_t x, int64_t y, int64_t w) { sink.pipeH(x, y, w); };
    const auto V = [&](int64_t x, int64_t y, int64_t h) { sink.pipeV(x, y, h); };
    if (l.from < 0 || l.from > 3 || (l.bridge && (l.to < 0 || l.to > 4)))
        return;
    // P is where the output stub of the source block ends. In the editor the gap to the next input
    // is 20 wide (105 to 125), split at 115 into turn and tail.
    const int64_t P = p.PointOutLeft[size_t(l.from)];
    // Single connections use the middle row, pairs the rows above and below it: 33, 40 and 47 in
    // the editor.
    const int64_t yA = T(2), yM = T(3), yB = T(4), W = g.LineWidth;
    const int64_t run = LL(7) - LL(5), turn = LL(6) - LL(5), tail = LL(7) - LL(6);
    if (!l.bridge) {
        switch (l.part * 3 + t) {
        case OUT * 3 + IN:
            H(P, yM, run);
            break;
        case OUTA * 3 + INA:
            H(P, yA, run);
            break;
        case OUTB * 3 + INB:
            H(P, yB, run);
            break;
        case OUT * 3 + INA:
            H(P, yM, run);
            // W is added where a vertical must cover the thickness of the row it ends on. In the
            // editor this one starts at 33 and is 40 - 33 + 3 = 10 high, which closes the corner
            // with the pipe on row 40.
            V(P + run, yA, yM - yA + W);
            break;
        case OUTA * 3 + IN:
            H(P, yA, run);
            V(P + run, yA, yM - yA);
            break;
        case OUTB * 3 + IN:
            V(P, yM, yB - yM + W);
            H(P, yM, run);
            break;
        case OUTB * 3 + INA:
            V(P, yM, yB - yM + W);
            H(P, yM, run);
            V(P + run, yA, yM - yA + W);
            break;
        case OUT * 3 + INB:
            // Input B is reached by turning half way across the gap, at 115 in the editor, which
            // leaves column 125 to the vertical of input A.
            H(P, yM, turn);
            V(P + turn, yM, yB - yM + W);
            H(P + turn, yB, tail);
            break;
        case OUTA * 3 + INB:
            H(P, yA, turn);
            V(P + turn, yA, yB - yA + W);
            H(P + turn, yB, tail);
            break;
        }
        return;
    }
    const int64_t Q = g.PointINLeft[size_t(l.to)];
    // Each of slots 0 to 2 has a row of its own above and below the blocks, so bridges from
    // different blocks don't run over each other: in the editor 15, 10, 5 above and 65, 70, 75
    // below. Slot 3 has none and gets 0; neither feed nor OutputLink makes a bridge from it.
    const bool lane = l.from >= 0 && l.from <= 2;
    const int64_t U = lane ? T(l.from == 0 ? 1 : l.from == 1 ? 7 : 8) : 0;
    const int64_t D = lane ? T(l.from == 0 ? 5 : l.from == 1 ? 9 : 10) : 0;
    // The turning column before the target for input B: to stage 2 in the editor 115 + 100 = 215,
    // ten left of the input at 225.
    const int64_t E = LL(6) + g.Spacer * (l.to - 1);
    switch (l.part * 3 + t) {
    case OUT * 3 + IN:
        // From slot 0 to stage 2 in the editor: along row 15 from 105 to 225, down 25 to row 40,
        // and a riser at 105 that is 28 high so that it covers the output's row as well.
        H(P, U, Q - P);
        V(Q, U, yM - U);
        V(P, U, yM - U + W);
        break;
    case OUTA * 3 + INA:
        V(P, U, yA - U + W);
        H(P, U, Q - P);
        V(Q, U, yA - U);
        break;
    case OUTA * 3 + IN:
        H(P, U, Q - P);
        V(Q, U, yM - U);
        V(P, U, yA - U + W);
        break;
    case OUT * 3 + INA:
        H(P, U, Q - P);
        V(Q, U, yA - U);
        V(P, U, yM - U + W);
        break;
    case OUTA * 3 + INB:
        V(P, U, yA - U + W);
        H(P, U, Q - P - turn);
        V(E, U, yB - U + W);
        H(E, yB, tail);
        break;
    case OUTB * 3 + INA:
        // Output B leaves by the lower row D whatever the input. A single output takes it only for
        // input B; the other combinations use the upper row U.
        V(P, yB, D - yB);
        H(P, D, Q - P);
        V(Q, yA, D - yA + W);
        break;
    case OUTB * 3 + INB:
        V(P, yB, D - yB);
        H(P, D, Q - P);
        V(Q, yB, D - yB + W);
        break;
    case OUTB * 3 + IN:
        H(P, D, Q - P);
        V(Q, yM, D - yM + W);
        V(P, yB, D - yB);
        break;
    case OUT * 3 + INB:
        H(P, D, Q - P);
        V(P, yM, D - yM + W);
        V(Q, yB, D - yB + W);
        break;
    }
}

// One drawing. It holds references to its arguments, so it must not outlive them. The points are
// input as well as output: what this pass doesn't set is still there from an earlier one.
class Pass {
public:
    Pass(const Geometry& g, const Model& m, Points& p, Sink& s) : g(g), m(m), p(p), sink(s) {
        outs = m.NoOuts;
        // Joined slots have no outputs of their own; the model keeps its values.
        for (int k = 1; k < 4; ++k)
            if (m.AlgTypeNo >= 0 && m.AlgTypeNo <= 7 && !BlockBegins(m.AlgTypeNo, k))
                outs[size_t(k)] = 0;
    }

    void run() {
        // The stubs of the two diagram inputs: input 0 on row 0, input 1 on row 3.
        H(0, T(0), LL(1));
        H(0, T(3), LL(1));
        // The points of all slots are set before a feed is drawn, since links read the output
        // points of blocks to the left and the input points of their target.
        for (int s = 0; s < 4; ++s)
            setInputs(s);
        setOutputMode();
        connectIN0();
        // In a layout outside 0..7 only slot 0 begins a block, so its stubs and feeds and those of
        // the output mode are drawn, but no boxes.
        if (m.AlgTypeNo >= 0 && m.AlgTypeNo <= 7)
            for (int k = 1; k < 4; ++k)
                if (BlockBegins(m.AlgTypeNo, k))
                    stage(k);
        stage(4);
        // Boxes come last because the stubs reach under them: in the editor the input stub of slot
        // 0 runs from 25 to 50 and its box begins at 30. A box over two slots is 70 + 100 = 170
        // wide.
        if (m.AlgTypeNo >= 0 && m.AlgTypeNo <= 7)
            for (int s = 0; s < 4; ++s)
                if (const int n = Span(m.AlgTypeNo, s); n > 0)
                    sink.box(s, LL(3) + s * g.Spacer, g.BoxTop, LL(4) - LL(3) + g.Spacer * (n - 1),
                             g.BoxHeight);
    }

private:
    int64_t T(int i) const { return g.LineTop[size_t(i)]; }
    int64_t LL(int i) const { return g.LineLeft[size_t(i)]; }
    void H(int64_t x, int64_t y, int64_t w) { sink.pipeH(x, y, w); }
    void V(int64_t x, int64_t y, int64_t h) { sink.pipeV(x, y, h); }

    void setInputs(int s) {
        const size_t i = size_t(s);
        p.BOXE[i] = BlockBegins(m.AlgTypeNo, s);
        if (!p.BOXE[i])
            return;
        const int64_t xin = g.PointINLeft[i];
        // Counts other than 0 and 1 draw no stub and leave the earlier points standing.
        if (m.NoIns[i] == 0) {
            p.PointINTop[i][0] = T(3);
            H(xin, T(3), LL(2));
        } else if (m.NoIns[i] == 1) {
            p.PointINTop[i][0] = T(2);
            p.PointINTop[i][1] = T(4);
            H(xin, T(2), LL(2));
            H(xin, T(4), LL(2));
        }
        // For a layout outside 0..7 Span would give 4 at slot 0, as no other block begins there;
        // one slot is taken instead.
        const int span = m.AlgTypeNo >= 0 && m.AlgTypeNo <= 7 ? Span(m.AlgTypeNo, s) : 1;
        // The output point lies right of the last slot the block covers. In the editor a block at
        // slot 1 with span 2 gets 100 + 100 + 5 + 100 = 305, the same as a single block at slot 2,
        // so straight links work for both.
        p.PointOutLeft[i] = LL(4) + s * g.Spacer + (LL(5) - LL(4)) + (span - 1) * g.Spacer;
        const int64_t xo = p.PointOutLeft[i] - LL(2);
        if (outs[i] == 0) {
            H(xo, T(3), LL(2));
            p.PointOutTop[i][0] = T(3);
        } else if (outs[i] == 1) {
            H(xo, T(2), LL(2));
            H(xo, T(4), LL(2));
            p.PointOutTop[i][0] = T(2);
            p.PointOutTop[i][1] = T(4);
        }
    }

    // The output mode has input points but no box. BOXE[4] is not set here, which is why stage
    // tests BOXE only below 4.
    void setOutputMode() {
        const int64_t x = g.PointINLeft[4];
        if (m.NoIns[4] == 0) {
            p.PointINTop[4][0] = T(3);
            H(x, T(3), LL(2));
        } else if (m.NoIns[4] == 1) {
            p.PointINTop[4][0] = T(2);
            p.PointINTop[4][1] = T(4);
            H(x, T(2), LL(2));
            H(x, T(4), LL(2));
        }
    }

    // Nothing lies left of block 0, so its sources can only be the diagram inputs 0 and 1; other
    // numbers draw nothing.
    void connectIN0() {
        if (!p.BOXE[0])
            return;
        const int64_t x0 = g.PointINLeft[0];
        const auto& top = p.PointINTop[0];
        if (m.NoIns[0] == 0) {
            if (m.ConnectIN[0][0] == 0) {
                H(0, T(0), x0);
                V(x0, T(0), top[0] - T(0));
            } else if (m.ConnectIN[0][0] == 1) {
                H(0, top[0], x0);
            }
        } else if (m.NoIns[0] == 1) {
            for (int j = 0; j < 2; ++j) {
                const int64_t y = top[size_t(j)];
                const int64_t source = m.ConnectIN[0][size_t(j)];
                if (source == 0) {
                    H(0, T(0), LL(2));
                    V(LL(2), T(0), y - T(0));
                } else if (source == 1) {
                    // Input 1 forks at column 1 from its stub on row 3. In the editor the branch
                    // to A rises from row 40 to 33 and is 10 high to cover the stub, and the
                    // branch to B goes down 7 to row 47.
                    H(LL(1), y, LL(2) - LL(1));
                    if (j == 0)
                        V(LL(1), y, T(3) - y + g.LineWidth);
                    else
                        V(LL(1), T(3), y - T(3));
                }
            }
        }
    }

    // The feeds of stage k: one input, or inputs A and B.
    void stage(int k) {
        if (k < 4 && !p.BOXE[size_t(k)])
            return;
        // Any count but 0 is fed as two inputs, A before B, which also fixes their painting order.
        if (m.NoIns[size_t(k)] == 0) {
            feed(k, IN);
        } else {
            feed(k, INA);
            feed(k, INB);
        }
    }

    void feed(int k, Target t) {
        const int64_t source = m.ConnectIN[size_t(k)][t == INB ? 1 : 0];
        if (source == 0 || source == 1) {
            fromInput(k, t, source);
            return;
        }
        // Negative sources draw nothing.
        if (source < 2)
            return;
        if (k == 4) {
            // Codes 0..8 are bridges and 9..20 straight links, each packed as 3 * slot + part.
            // Code 13 gives 13 - 9 = 4, so output A of the block at slot 1, drawn straight; -1
            // draws nothing.
            const int64_t code = OutputLink(m.AlgTypeNo, outs, source);
            if (code >= 0 && code <= 8)
                link({Part(code % 3), true, int(code / 3), 4}, t);
            else if (code >= 9 && code <= 20)
                link({Part((code - 9) % 3), false, int((code - 9) / 3), 0}, t);
            return;
        }
        const int cellIndex = t == IN ? 0 : t == INA ? 1 : 2;
        // Layout 1, code 3 names the first output of block 2, which only a
        // count of 0 or 1 describes for its inputs A and B.
        if (k == 3 && t != IN && m.AlgTypeNo == 1 && source == 3 && outs[0] == 0 && outs[2] != 0 &&
            outs[2] != 1)
            return;
        // Asked before the count below, which would resolve these sources to straight links from
        // block 1. Input B is left out because its cells in this table are empty.
        if (k == 2 && t != INB)
            if (const Case* c =
                    findCase(std::begin(kLaneCases), std::end(kLaneCases), k, m.AlgTypeNo, outs, source);
                c && c->cells[cellIndex].draws) {
                link(c->cells[cellIndex].link, t);
                return;
            }
        // The outputs of the blocks left of stage k, numbered from 2.
        int64_t code = 2;
        // With layout 0 and counts 1, 0, 0, stage 3 sees sources 2 and 3 as A and B of block 0, 4
        // as block 1 and 5 as block 2. Source 3 is thus output B of block 0, and as block 1 begins
        // in between it becomes a bridge.
        for (int b = 0; b < k; ++b) {
            if (!BlockBegins(m.AlgTypeNo, b))
                continue;
            const int count = outs[size_t(b)] == 0 ? 1 : 2;
            if (source < code + count) {
                const Part part = count == 1 ? OUT : source == code ? OUTA : OUTB;
                bool between = false;
                // Only slots that begin a block count as being in the way. In layout 2 the block
                // at slot 1 covers slot 2 too, so its link to stage 3 is straight.
                for (int c = b + 1; c < k; ++c)
                    between = between || BlockBegins(m.AlgTypeNo, c);
                link({part, between, b, k}, t);
                return;
            }
            code += count;
        }
        // Reached only when the source lies past the last output counted. Some rows start at a
        // joined slot, such as slot 1 in layout 1; setInputs skips that slot, so its output point
        // is the one an earlier drawing left in Points. A source without a row draws nothing.
        if (const Case* c =
                findCase(std::begin(kStrayCases), std::end(kStrayCases), k, m.AlgTypeNo, outs, source);
            c && c->cells[cellIndex].draws)
            link(c->cells[cellIndex].link, t);
    }

    // Diagram input 0 along the upper rail, or input 1 along the lower rail.
    void fromInput(int k, Target t, int64_t source) {
        const int64_t xt = g.PointINLeft[size_t(k)];
        if (t != INB) {
            const int64_t yt = p.PointINTop[size_t(k)][0];
            if (source == 0) {
                // To the single input of stage 2 in the editor: the rail on row 22 from 25 to 225,
                // a drop of 18 to row 40, and last the piece from 10 to 25 that ties the rail to
                // the input's stub.
                H(LL(2), T(0), xt - LL(2));
                V(xt, T(0), yt - T(0));
                H(LL(1), T(0), LL(2) - LL(1));
            } else {
                // Input 1 first goes down from its stub at column 1 to the rail on row 6, then up
                // into the stage from below; the added width closes the corner at the rail.
                H(LL(1), T(6), xt - LL(1));
                V(xt, yt, T(6) - yt + g.LineWidth);
                V(LL(1), T(3), T(6) - T(3));
            }
            return;
        }
        const int64_t yb = p.PointINTop[size_t(k)][1];
        const int64_t jog = LL(7) - LL(6);
        // The vertical for input B stands one jog left of the input, 215 instead of 225 for stage
        // 2 in the editor, so that it doesn't run over the one for input A.
        const int64_t xd = xt - jog;
        if (source == 0) {
            H(LL(2), T(0), xd - LL(2));
            V(xd, T(0), yb - T(0));
            H(xd, yb, jog);
            H(LL(1), T(0), LL(2) - LL(1));
        } else {
            H(LL(1), T(6), xd - LL(1));
            V(xd, yb, T(6) - yb + g.LineWidth);
            V(LL(1), T(3), T(6) - T(3));
            H(xd, yb, jog);
        }
    }

    void link(const Link& l, Target t) { drawLink(g, p, sink, l, t); }

    const Geometry& g;
    const Model& m;
    Points& p;
    Sink& sink;
    std::array<int64_t, 4> outs{};
};

} // namespace

const Geometry& Editor() {
    // Built on the first call and kept for the whole run, so the reference may be held. The last
    // two columns are 0 because the drawing reads only columns up to 8.
    static const Geometry g =
        makeGeometry({22, 15, 33, 40, 47, 65, 58, 10, 5, 70, 75},
                     {0, 10, 25, 30, 100, 105, 115, 125, 130, 0, 0}, 3, 31, 22, 440, 82);
    return g;
}

const Geometry& Thumbnail() {
    static const Geometry g = makeGeometry({7, 15, 10, 12, 14, 19, 17, 10, 1, 21, 23},
                                           {0, 3, 10, 13, 30, 32, 33, 36, 38, 0, 0}, 1, 9, 7, 110, 22);
    return g;
}

void SegmentList::pipeH(int64_t x, int64_t y, int64_t width) {
    segments.push_back({Segment::Kind::PipeH, x, y, width});
}
void SegmentList::pipeV(int64_t x, int64_t y, int64_t height) {
    segments.push_back({Segment::Kind::PipeV, x, y, height});
}
// The height is dropped, as a Segment has no field for it; in a drawing pass it is the BoxHeight
// of the geometry for every box.
void SegmentList::box(int slot, int64_t x, int64_t y, int64_t width, int64_t) {
    segments.push_back({Segment::Kind::Box, x, y, width, slot});
}

bool BlockBegins(int64_t layout, int slot) {
    // Tested before the ranges, so slot 0 begins a block even in a layout outside 0..7.
    if (slot == 0)
        return true;
    if (slot < 0 || slot > 3 || layout < 0 || layout > 7)
        return false;
    // Layout 5 is binary 101: slot 1 is joined to slot 0 and slot 3 to slot 2, so blocks begin at
    // 0 and 2.
    return ((layout >> (slot - 1)) & 1) == 0;
}

int Span(int64_t layout, int slot) {
    if (!BlockBegins(layout, slot))
        return 0;
    // Counts the joined slots that follow. Layout 3 gives 3 at slot 0, 0 at slots 1 and 2, and 1
    // at slot 3.
    int n = 1;
    while (slot + n < 4 && !BlockBegins(layout, slot + n))
        ++n;
    return n;
}

void DrawLink(const Geometry& geometry, const Points& points, Sink& sink, Output from, Input into, int slot,
              int to) {
    // The casts rely on Output and Input listing their values in the same order as Part and
    // Target.
    drawLink(geometry, points, sink, {Part(int(from)), to >= 0, slot, to}, Target(int(into)));
}

void Draw(const Geometry& geometry, const Model& model, Points& points, Sink& sink) {
    Pass(geometry, model, points, sink).run();
}

// Numbers the outputs from 2, left to right. With layout 0 and counts 1, 0, 1, 0, sources 2 and 3
// give codes 1 and 2 (slot 0, A and B), 4 gives 3 (slot 1), 5 and 6 give 7 and 8 (slot 2), 7 gives
// 18 and 8 gives 20 (slot 3).
int64_t OutputLink(int64_t layout, const std::array<int64_t, 4>& noOuts, int64_t source) {
    if (layout < 0 || layout > 7 || source < 2)
        return -1;
    int firsts[4];
    int blocks = 0;
    for (int s = 0; s < 4; ++s)
        if (BlockBegins(layout, s))
            firsts[blocks++] = s;
    // The counts of the blocks before the last, packed as a row number; a
    // row the layout has no room for names nothing.
    int64_t row = 0;
    for (int b = 0; b + 1 < blocks; ++b)
        row += noOuts[size_t(firsts[b])] * (int64_t(1) << b);
    // A count above 1 carries into the bit of the next block: counts 2, 0, 0 make row 2, the same
    // as 0, 1, 0. The bits of row, not the counts, decide from here on. With a single block,
    // layout 7, only row 0 exists.
    if (row < 0 || row >= (int64_t(1) << (blocks - 1)))
        return -1;
    int64_t code = 2;
    for (int b = 0; b + 1 < blocks; ++b) {
        const int slot = firsts[b];
        if ((row >> b & 1) == 0) {
            if (source == code)
                return 3 * slot;
            code += 1;
        } else {
            if (source == code)
                return 3 * slot + 1;
            if (source == code + 1)
                return 3 * slot + 2;
            code += 2;
        }
    }
    // The last block always takes two: its single output or A, then B.
    const int last = firsts[blocks - 1];
    // The last block joins the output mode without a bridge, hence the offset of 9. A count of 0
    // gives the single output, any other count output A.
    if (source == code)
        return 9 + 3 * last + (noOuts[size_t(last)] == 0 ? 0 : 1);
    if (source == code + 1)
        return 9 + 3 * last + 2;
    return -1;
}

int GetBox(const Geometry& g, int64_t layout, int64_t x, int64_t y) {
    if (y < g.LineTop[2] || y > g.LineTop[5] || layout < 0 || layout > 7)
        return -1;
    for (int s = 0; s < 4; ++s)
        if (const int n = Span(layout, s); n > 0) {
            const int64_t left = g.LineLeft[3] + s * g.Spacer;
            // A joined block can be hit over its whole width, gaps included. In layout 1 in the
            // editor slot 0 reaches from 30 to 200, so x = 110 returns 0, while x = 30 and x = 215
            // return -1.
            const int64_t right = left + (g.LineLeft[4] - g.LineLeft[3]) + (n - 1) * g.Spacer;
            if (left < x && x < right)
                return s;
        }
    return -1;
}

} // namespace AlgDiagram
