#pragma once

#include "model/AlgFunctionCodes.h"
#include "ui/widgets/popups/MenuTree.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class AlgControl;
class VtXVirPRGCont;

// DSP function catalogue: what each span of a layer algorithm's DSP blocks
// runs, the names and unit codes of its blocks' parameters, the ranges of the
// block parameter controls and the function codes the modulation tables use.
namespace Alg_Fun_Module {

// The one diagram the algorithm views draw: replaced by every algorithm
// received or sent, so the views show the last one.
inline std::shared_ptr<AlgControl> AlgCnt;

// Catalogue rows, one per block 0..3, as the last caption call left them:
// DSPType (b, 0) parameter name, (b, 1) value unit code; DSPCnt (b, 0) fine
// code, (b, 1) "Hz" when the offset reads in hertz, (b, 2) pad range "18" or
// "36"; DSPMod (b, 0) tracking unit code. DSPCntOn (b, k): slot k applies.
inline std::array<std::array<QString, 3>, 4> DSPType{};
inline std::array<std::array<QString, 4>, 4> DSPCnt{};
inline std::array<std::array<QString, 3>, 4> DSPMod{};
inline std::array<std::array<bool, 16>, 4> DSPCntOn{};

// Caption of function f on the span that starts at block b, loading the
// rows of the span's blocks for f. "NONE": the span has no such function;
// empty: no span starts at b (or no algorithm is known yet).
QString ALGTSETCAPTION(int64_t block, int64_t function);
// The same caption without touching any row: for menus and value texts that
// ask about functions the span does not run.
QString CaptionOf(int64_t block, int64_t function);

// The caption of function f on a span of width slots whose first block has
// the given input and output counts; touches no row.
QString CaptionFor(int width, int64_t noIns, int64_t noOuts, int64_t function);

// Entry points by span width; they clear the rows of the span's blocks.
QString ALGFUN0_1(int64_t block, int64_t function);
QString ALGFUN0_2(int64_t block, int64_t function);
QString ALGFUN0_3(int64_t block, int64_t function);
QString ALGFUN0_4(int64_t block, int64_t function);
// Catalogue tables by width, input and output flags of the span's first block.
QString ALGFUN0_100(int64_t block, int64_t function);
QString ALGFUN0_110(int64_t block, int64_t function);
QString ALGFUN0_200(int64_t block, int64_t function);
QString ALGFUN0_201(int64_t block, int64_t function);
QString ALGFUN0_211(int64_t block, int64_t function);
QString ALGFUN0_300(int64_t block, int64_t function);
QString ALGFUN0_400(int64_t block, int64_t function);
// Pad step after a "NONE" caption.
void ALGTSETPAD(int64_t block, int64_t function);

// Width of the span that starts at block b in layout code `layout`; 0 when
// none starts there.
int SpanWidth(int64_t layout, int64_t block);

// Whether slot k (0..15) of block b applies to the block's function and the
// value range of its control, by the unit codes in the block's rows. Source
// slots (4, 6, 9) apply and keep the range they were made with.
struct SlotRange {
    bool applies = false;
    bool hasRange = false;
    int64_t min = 0;
    int64_t max = 0;
};
SlotRange AlgModRange(int64_t block, int64_t slot);

// Sets DSPCntOn (block, slot) and gives the slot's control, layer page
// control 400 + 100 x block + slot of `controls`, its range; a value outside
// the new range is brought inside it. A missing control only sets the flag.
void Let_AlgModMinMax0(int64_t block, int64_t slot, std::span<VtXVirPRGCont* const> controls);
void Let_AlgModMinMax1(int64_t block, int64_t slot, std::span<VtXVirPRGCont* const> controls);
void Let_AlgModMinMax2(int64_t block, int64_t slot, std::span<VtXVirPRGCont* const> controls);
void Let_AlgModMinMax3(int64_t block, int64_t slot, std::span<VtXVirPRGCont* const> controls);

// Layer parameter number of slot k (0..10, 13) of block b, or of its
// function (k = 14); -1 for a slot that does not exist.
int64_t BlockParameter(int64_t block, int64_t slot);

// Sets slot k (0..10, 13) or the function (k = 14) of block b of a layer of
// the channel's edit program: the block copy and the layer's bytes, the edit
// to the instrument (unless sending is off), and the views of the current
// layer. A new function clears the block's slots and reloads the diagram's
// catalogue rows; a slot edit changes that slot alone.
void LAY_Mod_Parameter(int64_t block, int64_t slot, int64_t channel, int64_t layer, int64_t value);

// The function menu of the span starting at block b: "NONE" (tag 60), a
// separator, then every function the span can run, in rising order, tagged
// by its number. No entries when no span starts at b or it can run none.
// Building it changes nothing.
MenuTree AlgFunMenu(int64_t block);
// Applies a value chosen from that menu to the current layer: the function
// (60 stands for no function and applies 0), the layer and its algorithm
// asked for again. 0, 999 (dismissed) and values not in the menu change
// nothing.
void ApplyAlgFun(int64_t block, int64_t chosen);
// Shows the menu at the screen position and applies the choice.
void PopMenuAlgFun(int64_t block, int64_t x, int64_t y);

} // namespace Alg_Fun_Module
