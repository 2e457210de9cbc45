#pragma once

#include "model/EditObjects.h"
#include "params/ControlRows.h"

#include <cstdint>
#include <vector>

// Which layer (or program) parameter each point of the layer page's envelope
// and ASR graphs stands for, and how a parameter value and a place on a
// graph convert into each other. The graphs and their group sliders share
// these rules; they hold no values.
namespace LRC_EnvelopeRules {

// The envelope graphs: 0 amp envelope, 1 envelope 2, 2 envelope 3.
constexpr int kEnvelopes = 3;
// Points 1 to 7 of an envelope graph can be dragged; point 0 is the fixed start.
constexpr int kPoints = 7;
// The time axis of an envelope graph and of an ASR graph.
constexpr int64_t kEnvelopeMaxX = 255;
constexpr int64_t kAsrMaxX = 249;

// The layer parameter of the time (level) of point 1..7 of envelope 0..2;
// -1 when there is none.
int TimeId(int envelope, int point);
int LevelId(int envelope, int point);
// The level scale of a graph: 0..100 for the amp envelope, 0..200 standing for
// -100..100 for envelopes 2 and 3.
int64_t GraphMaxY(int envelope);
// A level as the graph places it, kept on the graph when the value lies
// outside the level range; and back.
int64_t GraphLevel(int envelope, int64_t level);
int64_t LevelOf(int envelope, int64_t graphLevel);
// The level range of an envelope: 0..100 (amp), -100..100.
int64_t LevelMin(int envelope);
int64_t LevelMax(int envelope);
// A time kept on a time axis of maxX.
int64_t GraphTime(int64_t time, int64_t maxX);

// The parameters a group slider moves together, in order: the seven times, or
// the levels (six for the amp envelope, whose last level stays put).
std::vector<int> GroupIds(int envelope, bool levels);

// The parameter of point 1..3 (delay, attack, release) of ASR 0 or 1; ASR 2
// edits the program's global ASR while the program's globals are on. id -1
// when there is none.
struct Target {
    ControlRows::Table table;
    int id;
};
Target AsrTime(int asr, int point, bool globals);

} // namespace LRC_EnvelopeRules

// Reading and writing through the page's controls, for the layer a graph edits.
namespace LRC_EnvelopeRules {

// The cached value of a parameter (0 when there is none).
int64_t Read(LayerRef ref, ControlRows::Table table, int id);
// Puts a value into the parameter's control, kept inside the control's range,
// so that it takes the control's change path (store, send, announce). False
// when the parameter has no control.
bool Put(LayerRef ref, ControlRows::Table table, int id, int64_t value);
// Whether the edit program of the channel uses its global ASR 2, LFO 2 and functions.
bool GlobalsOn(int channel);

} // namespace LRC_EnvelopeRules
