#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SpoolClass;
class NQ1Class;
namespace Platform {
class StepProgress;
}

// The transmit queue in use and the switch of a running transfer; writes of
// edit buffers and parts into stored slots, renames, and the bank and
// dependent-object transfers that fill the queue.
namespace Write_Module {

// Replaced by a fresh queue by every sender that queues; none at start.
inline std::shared_ptr<SpoolClass> SendSpool;
// True while a queued transfer runs: acknowledgements then drive the queue.
inline bool SendSpoolON = false;

// Set by the windows that own them; unset, they do nothing.
// The layer page's algorithm control (number 300) takes a value as a user edit would.
inline std::function<void(int channel, int layer, int algorithm)> PutLayerAlgorithm;

// ---- stored objects on the transmit queue
enum class Record { Image, SecondImage };
// Queues the object-protocol write of one stored object on SendSpool. With
// onlyChanged, an object already on this queue or equal to the main store's
// is left out. The main store's object of that type and number records the
// image only once the instrument has acknowledged its save, so a transfer
// cancelled half-way sends the rest again next time. A named image travels
// without its 20 name bytes, the name going separately. True when queued.
bool SpoolStored(int type, int64_t id, const MemoryBlock& image, const QByteArray& name, bool named,
                 const QString& description, bool onlyChanged, Record record = Record::Image);
// "Program: 0005 NAME"; the algorithm's label has no blank and no name.
QString SpoolLabel(const char* prefix, int64_t id, const QByteArray& name);

// ---- parts of stored objects (id above 0)
QByteArray Write_ProgCom(int64_t id, const QByteArray& common, bool);
QByteArray Write_Prog_Info(int64_t id, const MemoryBlock& block, bool);
QByteArray Write_Prog_VPS(int64_t id, const MemoryBlock& block, bool);
QByteArray Write_SetupBase(int64_t id, const QByteArray& base, bool);

// ---- store an edit buffer into a slot under a name
void Write_Prog_Obj(const QByteArray& name, int64_t channel, int64_t id);
void Write_Setup_Obj(const QByteArray& name, int64_t id);
void Write_FXChain_Obj(const QByteArray& name, int64_t id, int64_t chain);
void Write_Alg_As(int64_t channel, int64_t layer, int64_t id);

// ---- names and categories
void Change_ProgNameEdit(int channel, const QByteArray& name);
void Change_ProgCatMEdit(int channel, int64_t category);
void Change_ProgCatSEdit(int channel, int64_t category);
void Change_ProgLayerNameEdit(int channel, int64_t layer, const QByteArray& name);
void Change_SetupNameEdit(const QByteArray& name);
void Change_ProgNameRom(int64_t id, const QByteArray& name);
void Change_ProgCatMRom(int64_t id, int64_t category);
void Change_SetupNameRom(int64_t id, const QByteArray& name);

// ---- all-zero layer and organ parts, and the info / control-map header
QByteArray Print_ZeroLayer(int64_t id, int64_t layer);
QByteArray Print_ZeroRQ8(int64_t id);
QByteArray Print_Edit_ZeroLayer(int64_t channel, int64_t layer, int64_t flag);
QByteArray Print_Edit_ZeroRQ8(int64_t channel, int64_t flag);
MemoryBlock IPVP_Header(const MemoryBlock& block);

// ---- banks: a range of one kind, or everything, from a store
void SpoolSetup_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolProgram_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolFXChain_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolKeyMap_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolPattVel_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolPattShift_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolArp_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolPattInt_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolSong_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolSample_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolAlg_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void SpoolCCS_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
void Spool_ALL(NQ1Class& store, bool onlyChanged);
void Spool_USER_ALL(NQ1Class& store);

// ---- programs and multis with the chains, algorithms and programs they use
void SpoolProgram_ALL_obj(NQ1Class& store, Platform::StepProgress* bar, bool onlyChanged);
void SpoolSetup_ALL_obj(NQ1Class& store, Platform::StepProgress* bar, bool onlyChanged);
QStringList DisplayProgram_ALL_obj(NQ1Class& store, Platform::StepProgress* bar);
QStringList DisplaylSetup_ALL_obj(NQ1Class& store, Platform::StepProgress* bar);

} // namespace Write_Module
