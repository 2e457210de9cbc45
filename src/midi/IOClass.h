#pragma once

#include "midi/TransferProgress.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// The instrument's object protocol: opens objects by type and id, reads them
// in chunks into the object store, scans id ranges, writes objects as
// prepare / data chunks / save through the transmit queue and deletes them.
// Replies arrive through Receive as the dispatcher's handler buffer: four
// zero bytes, then the wire message from byte 5 on.
class IOClass {
public:
    // Negative-acknowledgement reasons.
    enum Nack {
        Nack_bad_checksum = 2,
        Nack_bad_type_or_id = 3,
        Nack_object_not_found = 4,
        Nack_object_not_prepared = 6,
        Nack_size_or_offset_bad = 7,
        Nack_no_mem_to_process = 8,
        Nack_object_being_edited = 9,
        Nack_mismatched_type_id = 10,
    };
    static QString NackName(int reason);

    // Running operations.
    static constexpr int kActionDeleted = 783;
    static constexpr int kActionNameScan = 784;
    static constexpr int kActionBankScan = 786;
    static constexpr int kActionSingle = 787;

    int64_t Ob_Type = 0;
    int64_t Ob_Len = 0;
    int64_t Ob_Offs = 0;
    int64_t Range_Hi = 0;
    int64_t Range_Lo = 0;
    int64_t Action_Type = 0;
    // Names by id, as the object headers gave them; an id never named reads empty.
    std::unordered_map<int64_t, QByteArray> oName;
    bool Receive_ON = false;
    ProgressLink Controls; // the bound status line, bar and close timer
    bool Controls_ON = false;
    int64_t Expected_Size = 0; // 0: no object is being read
    MemoryBlock RecBlock;
    QString MES;
    int64_t mOb_Type = 0;
    int64_t mOb_ID = 0;
    bool RepeatReq = false;
    // Replies taken for the objects asked for, counted on: the transfer moved on when it grows.
    int64_t Answers = 0;
    // Objects of the receive running (or last run) the instrument said it holds.
    int64_t Found = 0;

    // Ids that failed in the latest receive, with why ("4100: bad checksum").
    QStringList Failures;
    bool Cancelled = false;

    // Entry point for every object-protocol message.
    void Receive(MemoryBlock& buffer);

    QString Open_Object(int64_t type, int64_t id);
    QString Get_Opened_Obj(int64_t offset, int64_t length);
    void REQUEST_ROM_BANK(int64_t type, int64_t first, int64_t last, int64_t offset, int64_t length);
    void REQUEST_ROM_BANK_NAME(int64_t type, int64_t first, int64_t last, int64_t offset, int64_t length);
    void REQUEST_ROM_ONE(int64_t type, int64_t first, int64_t last, int64_t offset, int64_t length);
    void STOP_RECEIVE();
    // The user gave up: the receive stops and says so.
    void CancelReceive();
    // No reply came for the object asked for and the user asked no more: the
    // receive ends, naming it.
    void GiveUp();
    void PREPARE_CONTROLS(TransferProgress* progress);
    QString Open_Object_Test(int64_t type, int64_t id);
    void Clean_Object(int64_t type, int64_t id);
    void RepeatReqest();
    void RepeatReqestCancel();
    int64_t get_OBJ_id() const { return cur_ID; }
    void set_OBJ_id(int64_t id) { cur_ID = id; }

    // Message builders (they send nothing).
    static QByteArray Format_Object(const MemoryBlock& chunk, int64_t offset, int64_t type, int64_t id);
    static int MakeCheckSum(const MemoryBlock& packed);
    static QByteArray PPREPARE_OBJECT(int64_t type, int64_t id, int64_t size, const QByteArray& name);
    static QByteArray SAVE_OBJECT(int64_t type, int64_t id);
    static QByteArray SAVE_OBJECT_AS(int64_t type, int64_t id, const QByteArray& name);
    static QByteArray OpenMessage(int64_t type, int64_t id);
    static QByteArray ReadChunkMessage(int64_t type, int64_t id, int64_t offset, int64_t length);
    // The delete message; marks the engine so that an object-information reply re-reads the slot.
    QByteArray DELETE_OBJECT(int64_t type, int64_t id);

    // Queues prepare, the data chunks and save on the current transmit queue;
    // onSaved runs when the instrument acknowledges the save.
    void SPOOL_OBJECT(const MemoryBlock& data, const QByteArray& name, int64_t type, int64_t id,
                      const QString& description, std::function<void()> onSaved = {});

private:
    void StartReceive(int64_t type, int64_t first, int64_t last, int64_t action);
    void Resp_Info(const MemoryBlock& buffer);
    void Resp_Nack(const MemoryBlock& buffer);
    void Resp_Dack();
    void Receive_Load(const MemoryBlock& buffer);
    void StoreObject(const MemoryBlock& object);
    void FailObject(const QString& why);
    void ContinueScan();
    void ShowStatus();

    int64_t cur_ID = 0;
};
