#pragma once

#include "midi/ProtocolCodes.h"

#include <QByteArray>

#include <cstdint>
#include <functional>

// Dump requests and sends: header, area, bank, program, channel, part, index, 00, F7.
// Object number 0 is an edit buffer (channel byte = its channel); a stored
// object carries channel byte 32 and its number split into bank and program.
// Requests are sent at once, never queued, and never repeated.
namespace DumpReq_Module {

constexpr int kStoredObject = kStoredSlot; // channel byte that addresses a stored object

// The 13-byte request; empty when refused.
QByteArray Print_Request(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index);
// Builds the request and sends it; false when refused (nothing sent).
bool Dump_Request(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index);
// Builds a dump send (Model_Module::Dump_Print) and sends it at once; false
// when refused (nothing sent).
bool Dump_Send(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index, const QByteArray& data,
               int64_t flag);
// The same message; the multi's zone send uses it.
bool Dump_Send_Slow(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index,
                    const QByteArray& data, int64_t flag);

// Named requests (id 0 = edit buffer, ch = MIDI channel of the edit program).
void ASK_MASTER_MIDI();
void ASK_MASTER_FX();
void ASK_MASTER_EDIT();
void ASK_MASTER_VOLP();
void ASK_PROGRAM_COMM(int64_t id, int64_t ch);
void ASK_PROGRAM_LAYER(int64_t id, int64_t ch, int64_t layer);
void ASK_PROGRAM_RQ8(int64_t id, int64_t ch);
void ASK_SUMMARY_PROGRAM(int64_t id, int64_t ch);
void ASK_PROGRAM_INFO(int64_t id, int64_t ch);
void ASK_PROGRAM_VPT(int64_t id, int64_t ch);
void ASK_PROGRAM_ARP(int64_t id, int64_t ch);
void ASK_PROGRAM_EXTRA(int64_t id, int64_t ch);
void ASK_PROGRAM_FM(int64_t id, int64_t ch, int64_t layer);
void ASK_PROGRAM_CCS(int64_t id, int64_t ch);
void ASK_PROGRAM_PAD(int64_t id, int64_t ch);
void ASK_ALG(int64_t id, int64_t ch, int64_t layer);
void ASK_SETUP_BASE(int64_t id);
void ASK_SETUP_FX(int64_t id);
void ASK_SETUP_ZONE(int64_t id, int64_t zone);
void ASK_SUMMARY_SETUP(int64_t id);
void ASK_SETUP_CCS(int64_t id, int64_t n);
void ASK_SETUP_ZONE_ADD(int64_t id, int64_t zone);
void ASK_FX_PRESET(int64_t id, int64_t part, int64_t index);
void ASK_FX_CHAIN(int64_t id, int64_t ch, int64_t chain);
void ASK_FX_CHAINBOX(int64_t id, int64_t ch, int64_t box, int64_t chain);
void ASK_FX_VP(int64_t id, int64_t ch, int64_t chain);

// Whole-object reads through the object protocol, behind the transfer progress
// window; each returns when the object has arrived or the window was closed.
// Nothing happens for an id of 0 or below.
void ASK_ROM_ALG(int64_t id);
void ASK_ROM_FXCHAIN(int64_t id);
void ASK_ROM_PROGRAM(int64_t id);
void ASK_ROM_SETUP(int64_t id);
// Reads a stored effect chain with the effect-chain write dialog's controls;
// returns at once.
void ASK_ROM_FXCHAIN_WRITE(int64_t id);

// The transfer progress window's single-object read (operation kind, receive
// kind, channel, layer, id); set by that window. Unset: nothing is read.
inline std::function<void(int, int, int, int, int64_t)> ShowRecR;
// Shows a stored multi's zone summary in the main window before its summary is
// requested; set by the main window.
inline std::function<void(int64_t)> ShowStoredMultiSummary;

} // namespace DumpReq_Module
