#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <cstdint>

// Writes one part of an edit buffer to the instrument as a dump send to
// object 0: program common, layer and algorithm, info, control map and
// arpeggiator, the multi's and the master's effects, and the effect chain's
// base, boxes and control-map information. Where asked (the layer always),
// the part is also applied to the edit objects as if the instrument had sent
// it back.
class LayerIntClass;
class NQ1ProgClass;

namespace Sent_Module {

// The edit program of a channel and one of its layers; throws std::out_of_range when there is none.
NQ1ProgClass& EditProgram(int channel);
LayerIntClass& EditLayer(int channel, int64_t layer);

void Send_Edit_ProgCom(int channel, const QByteArray& data, int flag, bool apply);
// data: the layer's unpacked bytes, or empty for the layer as it stands.
void Send_Edit_Layer(int channel, int64_t layer, const QByteArray& data, int flag);
void Send_Edit_Alg(int channel, int64_t layer, const QByteArray& data, int flag, bool apply);
void Send_Edit_Prog_Info(int channel, const MemoryBlock& block, int flag, bool);
void Send_Edit_Prog_VPS(int channel, const MemoryBlock& block, int flag, bool);
void Send_Edit_Prog_Arp(int channel, const MemoryBlock& block, int flag, bool);
void Send_Edit_SetupFX(const QByteArray& data, int flag, bool apply);
void Send_Edit_MasterFX(const QByteArray& data, int flag, bool apply);
void Send_Edit_FXBase(int chain, const QByteArray& data, int flag, bool apply);
void Send_Edit_FXChainBox(int chain, int box, const QByteArray& data, int flag, bool apply);
void Send_Edit_FXBase_Info(int, const QByteArray& data, int flag, bool);
void Send_Edit_FXBase_JS(int, const QByteArray& data, int flag);
void Send_Edit_FXChainBox_JS(int chain, int box, const QByteArray& data, int flag);

} // namespace Sent_Module
