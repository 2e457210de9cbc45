#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QObject;

// The editor-size algorithm diagram: the block layout of one layer's
// algorithm (stage inputs and outputs, wiring, layout type) and the DSP
// function of each block. The algorithm editor draws from it.
class AlgControl {
public:
    virtual ~AlgControl() = default;

    std::array<QString, 4> Caption{};
    std::array<int64_t, 5> NoIns{};  // per stage: 0 one input, 1 two
    int64_t AlgTypeNo = 0;           // block layout type 0..7
    std::array<int64_t, 4> NoOuts{}; // per slot: 0 one output, 1 two
    std::array<std::array<int64_t, 2>, 5> ConnectIN{};
    std::array<int64_t, 4> BlockFunction{}; // function code of the block at each slot
    int width = 0;
    int height = 0;

    virtual void Constructor();
    // Takes the function codes of the blocks at slots 0..3, then redraws.
    virtual void ALGTYPECONFIG(int64_t a, int64_t b, int64_t c, int64_t d);
    // Redraws the diagram; the algorithm editor's renderer draws it.
    virtual void SetAlg() {}

    // The diagram of a layer of the channel's edit program: the layout,
    // stages and wiring decoded into the layer, and the DSP function the
    // channel's modulation boxes give each block. Null when there is no such
    // edit layer.
    static std::shared_ptr<AlgControl> FromLayer(int channel, int layer);
    // While context lives, every algorithm decoded into an edit layer becomes
    // the shared diagram (Alg_Fun_Module::AlgCnt), so the views draw the last
    // one; the algorithm views connect it when they open.
    static void FollowDecodedAlgorithms(QObject* context);
};
