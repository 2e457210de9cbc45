#pragma once

#include "model/EditObjects.h"
#include "params/AlgDiagram.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

// The editor-size algorithm diagram: the block layout of one layer's
// algorithm (stage inputs and outputs, wiring, layout type), the caption of
// each block, and the drawing made of them. The views paint the drawing.
class AlgControl {
public:
    virtual ~AlgControl() = default;

    std::array<QString, 4> Caption{};
    std::array<int64_t, 5> NoIns{};  // per stage: 0 one input, 1 two
    int64_t AlgTypeNo = 0;           // block layout type 0..7
    std::array<int64_t, 4> NoOuts{}; // per slot: 0 one output, 1 two
    std::array<std::array<int64_t, 2>, 5> ConnectIN{};
    std::array<int64_t, 4> BlockFunction{}; // function code of the block at each slot
    std::array<bool, 5> BOXE{};             // a block begins at the slot, as the last drawing found
    int width = 0;
    int height = 0;
    // The layer whose algorithm it was made from (FromLayer); none for a
    // diagram of no layer in particular.
    std::optional<LayerRef> Shows;

    virtual void Constructor();
    // The function codes of the blocks at slots 0..3: the captions of the
    // blocks of the current layout (a layout outside 0..7 keeps them), then
    // a redraw. Only the shared diagram refills the catalogue's rows.
    virtual void ALGTYPECONFIG(int64_t a, int64_t b, int64_t c, int64_t d);
    // Draws the diagram again from the fields; the fields are not changed.
    virtual void SetAlg();
    // The slot of the block under a point of the drawing, or -1.
    virtual int GetBox(int64_t x, int64_t y) const;

    // The last drawing, in painter's order, and a number that changes with
    // every drawing.
    const std::vector<AlgDiagram::Segment>& Segments() const { return m_drawing.segments; }
    uint64_t Revision() const { return m_revision; }
    AlgDiagram::Model Model() const;

    // The diagram of a layer of the channel's edit program: the layout,
    // stages and wiring decoded into the layer, and the DSP function the
    // channel's modulation boxes give each block, not yet configured. Null
    // when there is no such edit layer.
    static std::shared_ptr<AlgControl> FromLayer(int channel, int layer);
    // While context lives, every algorithm decoded into an edit layer becomes
    // the shared diagram (Alg_Fun_Module::AlgCnt), so the views draw the last
    // one; the algorithm views connect it when they open.
    static void FollowDecodedAlgorithms(QObject* context);
    // The same for the algorithms of one layer: the one `layer` names when
    // each arrives (the layer a window or pane edits).
    static void FollowDecodedAlgorithms(QObject* context, std::function<LayerRef()> layer);
    // From now on the shared diagram is made again from its layer whenever
    // that layer's algorithm is decoded, also with no view open: what the
    // senders pack from it is never an older algorithm. Called again, it
    // keeps one such follower.
    static void KeepSharedDiagramCurrent();

private:
    AlgDiagram::Points m_points;
    AlgDiagram::SegmentList m_drawing;
    uint64_t m_revision = 0;
};
