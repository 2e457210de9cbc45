/*
 * Sends parts of the edit buffers to the instrument as dump messages and, for many of them, feeds
 * the same data back into the program as if the instrument had replied. Where a sender can do
 * without data, it packs the current model instead; the others send nothing for an empty block.
 * Data is fed back only after Dump_Send reports success, either by replaying SysexSend through the
 * dispatcher or by calling a receive method directly. A replay has to follow its own send at once,
 * because it reads whatever message SysexSend holds.
 */
#include "midi/Sent_Module.h"

#include "midi/DumpReq_Module.h"
#include "state/Declaration_Module.h"
#include "midi/FIFOClass.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/ObjectModule.h"
#include "model/AlgDiagramTables.h"
#include "model/EditChains.h"
#include "model/FXChainClass.h"
#include "model/LayerIntClass.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"

#include <stdexcept>
#include <string>

namespace Sent_Module {

// Throws instead of returning null, so callers use the reference unchecked but must expect
// std::out_of_range for a channel outside 0..15 or an empty slot.
NQ1ProgClass& EditProgram(int channel) {
    if (channel < 0 || channel > 15 || !Program_Banks_Module::NQ1EDIT[static_cast<size_t>(channel)])
        throw std::out_of_range("no edit program on channel " + std::to_string(channel));
    return *Program_Banks_Module::NQ1EDIT[static_cast<size_t>(channel)];
}

LayerIntClass& EditLayer(int channel, int64_t layer) {
    NQ1ProgClass& program = EditProgram(channel);
    if (layer < 0 || layer >= static_cast<int64_t>(program.LAY_X.size()) ||
        !program.LAY_X[static_cast<size_t>(layer)])
        throw std::out_of_range("no layer " + std::to_string(layer) + " on channel " +
                                std::to_string(channel));
    return *program.LAY_X[static_cast<size_t>(layer)];
}

namespace {

// The message just sent, handed to the dispatcher as the instrument's data
// reply. Its flag byte sits where a reply has its status: it is made a data
// reply (1), so a flag such as 5 is not taken for an error status.
void applyLastSent() {
    // The flag is changed in a copy, so SysexSend keeps the bytes that went out.
    QByteArray message = MIDI_Module::SysexSend;
    // Guards the write to byte 11 below; a shorter message is not applied.
    if (message.size() < 13)
        return;
    message[11] = char(1);
    if (auto fifo = NQ1_MIDI_Declarations_Module::FIFO)
        fifo->Receive_OFF(MemoryBlock::fromByteArray(message));
}

// The senders pass a program channel, or 0 for multi, master and chains, and not kStoredSlot (32),
// which would address a stored object.
bool editSend(int64_t area, int64_t channel, int64_t part, int64_t index, const QByteArray& data, int flag) {
    return DumpReq_Module::Dump_Send(0, area, channel, part, index, data, flag);
}

// The send result is dropped here, so callers cannot tell a failed send from an empty block.
void sendBlock(int channel, int part, int index, const MemoryBlock& block, int flag) {
    if (!block.isEmpty())
        editSend(2, channel, part, index, block.toByteArray(), flag);
}

} // namespace

// Given data goes out as it stands, so it must already have the form PackCommon produces. The
// channel is checked only when data is empty.
void Send_Edit_ProgCom(int channel, const QByteArray& data, int flag, bool apply) {
    QByteArray common = data;
    if (common.isEmpty()) {
        NQ1ProgClass& program = EditProgram(channel);
        program.CollectCommon();
        common = program.PackCommon();
    }
    if (editSend(2, channel, 0, 0, common, flag) && apply)
        applyLastSent();
}

// Unlike the common part, data arrives unpacked here and is packed before sending. Both branches
// store the layer in the program first, so it stays changed even if the send fails.
void Send_Edit_Layer(int channel, int64_t layer, const QByteArray& data, int flag) {
    NQ1ProgClass& program = EditProgram(channel);
    QByteArray packed;
    if (!data.isEmpty()) {
        if (!program.Set_Layer(layer, MemoryBlock::fromByteArray(data)))
            return; // refused (logged): a layer of the wrong size is not sent either
        // Reached only once Set_Layer took the bytes, so a refused layer leaves the summary alone.
        program.Set_Summary(channel, layer);
        packed = MIDI_codec_Module::Data_Pack(MemoryBlock::fromByteArray(data)).toByteArray();
    } else {
        // PackLayer is given just the layer number, so the collected bytes must be stored before
        // it runs.
        const MemoryBlock bytes = EditLayer(channel, layer).Collect_Layer(layer);
        program.Set_Layer(layer, bytes);
        program.Set_Summary(channel, layer);
        packed = program.PackLayer(layer);
    }
    // Only a message that went out is applied: the last one sent is this one then.
    if (editSend(2, channel, 1, layer, packed, flag))
        applyLastSent();
}

void Send_Edit_Alg(int channel, int64_t layer, const QByteArray& data, int flag, bool apply) {
    NQ1ProgClass& program = EditProgram(channel);
    // No data: the layer's current algorithm, as the diagram shows it.
    const QByteArray algorithm =
        data.isEmpty() ? MakeAlgOf(EditLayer(channel, layer), channel, static_cast<int>(layer)) : data;
    // Stored before the send, which reads the program's Alg_Data entry; the receive method below
    // gets the algorithm bytes themselves.
    program.SetAlgData(layer, algorithm);
    const bool sent = editSend(5, channel, 1, layer, program.Alg_Data.at(static_cast<size_t>(layer)), flag);
    if (sent && apply)
        if (auto fifo = NQ1_MIDI_Declarations_Module::FIFO)
            fifo->Receive_Edit_Alg(channel, static_cast<int>(layer), algorithm);
}

// The unnamed bool is ignored: the info block is sent but not applied to the program.
void Send_Edit_Prog_Info(int channel, const MemoryBlock& block, int flag, bool) {
    sendBlock(channel, 4, 0, block, flag);
}

void Send_Edit_Prog_VPS(int channel, const MemoryBlock& block, int flag, bool) {
    sendBlock(channel, 5, 0, block, flag);
}

void Send_Edit_Prog_Arp(int channel, const MemoryBlock& block, int flag, bool) {
    sendBlock(channel, 6, 1, block, flag); // the request asks with index 0, the send carries 1
}

// With no data the edit multi supplies its effects; if there is none, std::logic_error is thrown
// before anything is sent.
void Send_Edit_SetupFX(const QByteArray& data, int flag, bool apply) {
    QByteArray fx = data;
    if (fx.isEmpty()) {
        if (!Program_Banks_Module::NQ1SET)
            throw std::logic_error("no edit multi");
        fx = Program_Banks_Module::NQ1SET->PackFX();
    }
    // The send stands first in the condition, so it happens even when apply is false.
    if (editSend(11, 0, 1, 0, fx, flag) && apply)
        applyLastSent();
}

void Send_Edit_MasterFX(const QByteArray& data, int flag, bool apply) {
    QByteArray fx = data;
    if (fx.isEmpty()) {
        if (!Declaration_Module::NQ1MASTER)
            throw std::logic_error("no master object");
        fx = Declaration_Module::NQ1MASTER->PackFX();
    }
    if (editSend(4, 0, 1, 0, fx, flag) && apply)
        applyLastSent();
}

// Empty data is not filled from the model here. Cur_Chain moves to this chain even if the send
// then fails, and later senders that read it follow.
void Send_Edit_FXBase(int chain, const QByteArray& data, int flag, bool apply) {
    if (data.isEmpty())
        return;
    ObjectModule::Cur_Chain = chain;
    // The edit chain holds what goes out, applied or not.
    if (FXChainClass* c = Declaration_Module::EditChain(chain))
        c->SetChain(data, chain);
    if (editSend(13, 0, 0, chain, data, flag) && apply)
        if (auto fifo = NQ1_MIDI_Declarations_Module::FIFO)
            fifo->Receive_Edit_FX_Chain(data, chain);
}

void Send_Edit_FXChainBox(int chain, int box, const QByteArray& data, int flag, bool apply) {
    if (data.isEmpty())
        return;
    ObjectModule::Cur_Chain = chain;
    if (FXChainClass* c = Declaration_Module::EditChain(chain))
        c->SetChainBox(data, box);
    // A box travels as part 16 plus its number: box 3 goes out as part 19, and part 32 is the last
    // that counts as a box.
    if (editSend(13, 0, 16 + box, chain, data, flag) && apply)
        if (auto fifo = NQ1_MIDI_Declarations_Module::FIFO)
            fifo->Receive_Edit_FX_ChainBox(data, box);
}

// The first argument is unused: the control map goes to the chain in Cur_Chain, so that must be
// set beforehand.
void Send_Edit_FXBase_Info(int, const QByteArray& data, int flag, bool) {
    if (!data.isEmpty())
        editSend(13, 0, 4, ObjectModule::Cur_Chain, data, flag);
}

// Sends only: neither the edit chain nor the receive method is touched, and Cur_Chain is read, not
// set.
void Send_Edit_FXBase_JS(int, const QByteArray& data, int flag) {
    if (!data.isEmpty())
        editSend(13, 0, 0, ObjectModule::Cur_Chain, data, flag);
}

// Also leaves the edit chain alone, but does make this chain the current one.
void Send_Edit_FXChainBox_JS(int chain, int box, const QByteArray& data, int flag) {
    if (data.isEmpty())
        return;
    ObjectModule::Cur_Chain = chain;
    editSend(13, 0, 16 + box, chain, data, flag);
}

} // namespace Sent_Module
