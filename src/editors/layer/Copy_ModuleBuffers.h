#pragma once

#include "model/EditObjects.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// The copy buffers of programs, program common parts, multis, zones, effect
// chains and effect boxes. Each copy replaces what its buffer held; nothing
// clears a buffer after a paste. A copy of an object that is not there (a
// number out of range, an empty slot) leaves the buffer as it was.
namespace Copy_Module {

inline constexpr int kListSize = 1001;

// The program common part as PackCommon gives it (20-byte name padded with
// zero bytes, then the packed block); empty when nothing was copied.
inline QByteArray Copy_ProgCom;
// Copied programs (20-byte name padded with blanks, one main-category byte,
// the tagged record) and multis (name, tagged record): the last copy is
// entry 0; the count is where the next record goes.
inline std::array<QByteArray, kListSize> Copy_Program{};
inline int Copy_Program_count = 0;
inline std::array<QByteArray, kListSize> Copy_Setup{};
inline int Copy_Setup_count = 0;
// The copied zone: a 20-byte name padded with zero bytes, then the framed
// zone block (the name alone when the block is 20 bytes or shorter).
inline QByteArray Copy_Zone;
// The copied algorithm of a layer, packed as the instrument sends it.
inline QByteArray Copy_Alg;

void Copy_ProgCom_Fun(const QByteArray& text);
// Each formats its record and stores it at the count (from 0 on restart);
// false, with a log line and the list unchanged, when there is no such
// object or the list is full.
bool Copy_Program_Fun(int channel, int64_t number, bool restart);
bool Copy_Setup_Fun(int64_t number, bool restart);
bool Copy_FXChain_Fun(int64_t index, int64_t number, bool restart);
// A program's record: the edit program of channel for number 0, else stored
// program number; empty when there is none.
QByteArray Format_Program_Fun(int channel, int64_t number);
// The edit multi (0) or stored multi number.
QByteArray Format_Setup_Fun(int64_t number);
// The edit chain at index (number 0) or stored chain number, both numbered 0
// in the record.
QByteArray Format_FXChain_Fun(int64_t index, int64_t number);

void Copy_Zone_Fun(const QByteArray& name, const QByteArray& data);
QByteArray CopiedZoneName();
QByteArray CopiedZoneBlock();

// Copies box 0..15 of the chain being edited into a new box copy object;
// a non-zero skip flag does nothing. False when the box or chain is not there.
bool Copy_FXBox_Fun(int64_t skip, int64_t box, ChainRef chain);

// Ask the instrument for a zone of the edit multi or a box of the chain
// being edited, whose arrival fills the zone or box buffer; a non-zero skip
// flag does nothing.
void CALL_Zone_Copy(int64_t skip, int64_t zone);
void CALL_FXBox_Copy(int64_t skip, int64_t unused, int64_t box);

// The last copy of a kind: 'P' program, 'M' multi, 'L' layer, 'Z' zone; empty
// for nothing copied and for any other kind.
QByteArray BufferOf(char kind);

// The completion step of the transfer window's copies: the program, multi,
// chain or layer that has just arrived becomes its list's only entry. Other
// kinds do nothing.
void TransferCompleted(int functionX, int chanX, int layerX, int prNo);

// Binds the buffers' commands and the transfer window's completion step.
void StartUp();

} // namespace Copy_Module
