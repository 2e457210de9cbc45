#pragma once

#include <QString>

#include <cstdint>

// Value texts of the layer DSP block parameters, read in the unit of the
// function the block runs (the catalogue rows of Alg_Fun_Module).
namespace ALg_DSPModule {

// Text of parameter kind 0..15 of block `slot` for `value`, by the codes the
// last caption call left in the block's rows. Empty: the value has no text
// (value lists leave it out).
QString Let_AlgMod_Label(int64_t slot, int64_t kind, int64_t value);
// Whether control source `source` is a MIDI controller the DSP panel shows.
bool isMIDIModControl(int64_t source);

// Makes these the DSP block labels of the parameter controls.
void InstallLabels();

QString Fun_BPW(int64_t value);      // octave width
QString Fun_BP_Frq(int64_t value);   // note and frequency
QString Fun_BP_OctK(int64_t value);  // octaves per key
QString Fun_BP_OctV(int64_t value);  // octaves
QString Fun_DBKey(int64_t value);    // decibels per key
QString Fun_KStart(int64_t value);   // key start
QString Fun_LPN_KtCt(int64_t value); // cents per key
QString Fun_LPN_VtCt(int64_t value); // cents
QString Fun_ShapAmt(int64_t value);  // shaper amount
QString Fun_ShapKt(int64_t value);   // shaper key tracking
QString Fun_ShapV(int64_t value);    // shaper change
QString Fun_Wrap_DB(int64_t value);  // decibels in quarter steps

} // namespace ALg_DSPModule
