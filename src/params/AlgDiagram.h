#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The drawing of a layer DSP algorithm, for both sizes (the editor's diagram
// and the algorithm list's thumbnails): which pipes and boxes make it up, in
// painter's order, for a geometry. A sink receives them; the views paint them
// with their own pictures, the tests compare them.
namespace AlgDiagram {

struct Geometry {
    std::array<int64_t, 11> LineTop{};  // rows
    std::array<int64_t, 11> LineLeft{}; // columns of slot 0
    int64_t Spacer = 0;                 // slot pitch
    int64_t LineWidth = 0;              // added to a vertical pipe that covers the row it ends on
    std::array<int64_t, 5> PointINLeft{};
    int64_t BoxTop = 0;
    int64_t BoxHeight = 0;
    int width = 0; // the picture
    int height = 0;
};
// 440 x 82, slots 100 apart.
const Geometry& Editor();
// 110 x 22, slots 25 apart.
const Geometry& Thumbnail();

// An algorithm in table form: layout 0..7 (bit k-1 joins slot k to its left
// neighbour), inputs per stage (stage 4 the output mode), outputs per block's
// first slot, and the source of input A and B of every stage.
struct Model {
    int64_t AlgTypeNo = 0;
    std::array<int64_t, 5> NoIns{};
    std::array<int64_t, 4> NoOuts{};
    std::array<std::array<int64_t, 2>, 5> ConnectIN{};
};

// What a drawing pass records for the next: where blocks begin and their
// points. Points of slots that begin no block keep their earlier values.
struct Points {
    std::array<bool, 5> BOXE{};
    std::array<std::array<int64_t, 2>, 5> PointINTop{};
    std::array<int64_t, 4> PointOutLeft{};
    std::array<std::array<int64_t, 2>, 4> PointOutTop{};
};

struct Segment {
    enum class Kind { PipeH, PipeV, Box };
    Kind kind = Kind::PipeH;
    int64_t x = 0;
    int64_t y = 0;
    int64_t length = 0; // width of a horizontal pipe or a box, height of a vertical pipe
    int slot = -1;      // a box: the slot its block begins at
    bool operator==(const Segment&) const = default;
};

class Sink {
public:
    virtual ~Sink() = default;
    virtual void pipeH(int64_t x, int64_t y, int64_t width) = 0;
    virtual void pipeV(int64_t x, int64_t y, int64_t height) = 0;
    virtual void box(int slot, int64_t x, int64_t y, int64_t width, int64_t height) = 0;
};

// Keeps what it is given, in order.
class SegmentList : public Sink {
public:
    std::vector<Segment> segments;
    void pipeH(int64_t x, int64_t y, int64_t width) override;
    void pipeV(int64_t x, int64_t y, int64_t height) override;
    void box(int slot, int64_t x, int64_t y, int64_t width, int64_t height) override;
};

// Whether a block begins at slot 0..3 in the layout; slot 0 always does.
bool BlockBegins(int64_t layout, int slot);
// Slots the block beginning at slot spans; 0 where none begins.
int Span(int64_t layout, int slot);

// One drawing pass: stubs, the feeds of stages 0..4, then the boxes. The
// model is read only: the outputs of joined slots count as one output here
// without being written back.
void Draw(const Geometry& geometry, const Model& model, Points& points, Sink& sink);

// One link from an output of the block at slot `from` into an input of the
// stage right of that block (`to` < 0) or, over the lane of slot `from`, of
// stage `to`; from the points a drawing pass recorded.
enum class Output { OUT, OUTA, OUTB };
enum class Input { IN, INA, INB };
void DrawLink(const Geometry& geometry, const Points& points, Sink& sink, Output from, Input into, int slot,
              int to);

// The link a source number of the output stage stands for: 0..8 bridges from
// the block at slot code div 3 (single output, A, B by code mod 3), 9..20
// straight joints from the last block; -1 for a source no output has.
int64_t OutputLink(int64_t layout, const std::array<int64_t, 4>& noOuts, int64_t source);

// The slot of the block whose box holds x strictly inside it, within the
// band of rows 2..5; -1 elsewhere.
int GetBox(const Geometry& geometry, int64_t layout, int64_t x, int64_t y);

} // namespace AlgDiagram
