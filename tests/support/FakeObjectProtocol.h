#pragma once

#include <QByteArray>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The instrument's side of the object protocol, for tests: a store of
// objects by type and id that answers open, read chunk, prepare, data chunk,
// save and delete, with switches that drop, corrupt or refuse a chosen reply.
class FakeObjectProtocol {
public:
    struct Object {
        QByteArray name; // as shown in the information reply (20 bytes)
        QByteArray data;
    };

    enum class FaultKind {
        Drop,            // no reply
        CorruptChecksum, // a data chunk with a wrong checksum
        WrongOffset,     // a data chunk that says it starts elsewhere
        ShortChunk,      // a data chunk that carries less than it declares
        Refuse,          // a negative acknowledgement with reason
    };
    struct Fault {
        int command; // the request it answers: 0x20 open, 0x00 read, 0x06 prepare, 0x01 data, 0x21 save
        int64_t id;  // -1: any id
        FaultKind kind;
        int reason = 0;
        int times = 1; // how many replies it spoils
    };

    std::map<std::pair<int64_t, int64_t>, Object> Store;
    std::vector<Fault> Faults;
    // Every object-protocol request received, in order.
    std::vector<QByteArray> Requests;
    // A request of the command for the id has come, answered or not: a test
    // waits on it before letting a dropped reply's silence pass.
    bool Asked(int command, int64_t id) const;

    void Put(int64_t type, int64_t id, const QByteArray& name, const QByteArray& data);
    const Object* Find(int64_t type, int64_t id) const;

    // True for a message of the object protocol under the instrument's header.
    static bool IsObjectMessage(const QByteArray& message);
    // The replies to one request (none for a message it does not answer).
    std::vector<QByteArray> Handle(const QByteArray& message);

    // Reply builders, also used by tests to inject replies of their own.
    static QByteArray Info(int64_t type, int64_t id, int64_t size, const QByteArray& name);
    static QByteArray DataChunk(int64_t type, int64_t id, int64_t offset, const QByteArray& chunk,
                                int checksumDelta = 0, int64_t declaredLength = -1);
    static QByteArray Ack(int64_t type, int64_t id);
    static QByteArray Nack(int64_t type, int64_t id, int reason);

private:
    struct Pending {
        int64_t type = -1;
        int64_t id = -1;
        int64_t size = 0;
        QByteArray name;
        QByteArray data;
    };
    const Fault* TakeFault(int command, int64_t id);

    Pending m_pending;
};
