#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

// What the traffic monitor shows, without widgets: the SysEx and short-message
// rows, the store of logged SysEx messages the byte editor works on, and the
// edit-message rows. Both lists stay bounded whatever the traffic.
class TrafficLog {
public:
    static constexpr int kClearAbove = 50;   // the 51st row empties the list first
    static constexpr int kStoreSlots = 1001;
    static constexpr size_t kEditRows = 1000; // the oldest edit rows go first

    struct Row {
        QString kind, hex, description;
        bool sysex = false;
    };

    void RecSysex(const QByteArray& message) { logSysex(message, "REC (", true); }
    void SendSysex(const QByteArray& message) { logSysex(message, "SEND (", true, true); }
    void TrnSysex(const QByteArray& message) { logSysex(message, "TrN (", false); }
    void RecCC(int status, int data1, int data2) { logShort("RECV: ", status, data1, data2); }
    void SendCC(int status, int data1, int data2) { logShort("SENT: ", status, data1, data2); }
    void PrintNRPN(const std::array<int64_t, 8>& values);
    void ClearSyxList();
    void ClearNRPN() { m_edits.clear(); }

    const std::vector<Row>& Rows() const { return m_rows; }
    const std::deque<std::array<int64_t, 8>>& EditRows() const { return m_edits; }
    int64_t Togg() const { return m_togg; }
    // The row the last SysEx row selected, -1 for none; true once per scroll request.
    int SelectedRow() const { return m_selected; }
    void Select(int row) { m_selected = row; }
    bool TakeScrollRequest();

    // The message stored for a row: empty when the row has none.
    QByteArray Message(int row) const;
    // Replaces byte `position` (1 .. length - 1) of the row's message; false
    // when the row has no message, the position is outside it or the value is
    // not 0..127.
    bool SetByte(int row, int position, int value);

    // A message the instrument may be sent: F0, data bytes below 128, F7.
    static bool Sendable(const QByteArray& message);
    static QString HexText(const QByteArray& message);

private:
    void logSysex(const QByteArray& message, const char* kind, bool scrolls, bool sent = false);
    void logShort(const char* kind, int status, int data1, int data2);

    std::vector<Row> m_rows;
    std::array<QByteArray, kStoreSlots> m_store{};
    std::deque<std::array<int64_t, 8>> m_edits;
    int64_t m_togg = 0;
    int m_selected = -1;
    bool m_scroll = false;
};
