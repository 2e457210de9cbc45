#include "debug/monitor/TrafficLog.h"

#include "debug/monitor/MessageDescriptions.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

} // namespace

QString TrafficLog::HexText(const QByteArray& message) {
    const int n = static_cast<int>(std::min<qsizetype>(message.size(), 30));
    QString text;
    text.reserve(n * 3 + 3);
    for (int i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(message.at(i));
        text += QLatin1Char(kHex[b >> 4]);
        text += QLatin1Char(kHex[b & 15]);
        text += QLatin1Char(' ');
    }
    if (message.size() > 30)
        text += QStringLiteral("...");
    return text;
}

void TrafficLog::logSysex(const QByteArray& message, const char* kind, bool scrolls, bool sent) {
    if (static_cast<int>(m_rows.size()) > kClearAbove)
        ClearSyxList();
    Row row;
    row.kind = QLatin1String(kind) + QString::number(message.size()) + QLatin1Char(')');
    row.hex = HexText(message);
    const QByteArray head = message.left(20);
    row.description = !scrolls ? MessageDescriptions::getTrnDesc(head)
                      : sent   ? MessageDescriptions::getSentDesc(head)
                               : MessageDescriptions::getRecDesc(head);
    row.sysex = true;
    m_rows.push_back(std::move(row));
    m_store[static_cast<size_t>(m_togg)] = message;
    ++m_togg;
    m_selected = static_cast<int>(m_rows.size()) - 1;
    m_scroll = m_scroll || scrolls;
}

void TrafficLog::logShort(const char* kind, int status, int data1, int data2) {
    if (status < 0xA1 || status > 0xCF)
        return;
    // A stream of controllers bounds the list as SysEx does.
    if (static_cast<int>(m_rows.size()) > kClearAbove)
        ClearSyxList();
    Row row;
    row.kind = QLatin1String(kind);
    row.hex = QString::number(status, 16).toUpper() + QLatin1Char(' ') + QString::number(data1, 16).toUpper() +
              QLatin1Char(' ') + QString::number(data2, 16).toUpper();
    m_rows.push_back(std::move(row));
}

void TrafficLog::PrintNRPN(const std::array<int64_t, 8>& values) {
    if (m_edits.size() >= kEditRows)
        m_edits.pop_front();
    m_edits.push_back(values);
}

void TrafficLog::ClearSyxList() {
    m_rows.clear();
    m_togg = 0;
    m_selected = -1;
}

bool TrafficLog::TakeScrollRequest() {
    const bool scroll = m_scroll;
    m_scroll = false;
    return scroll;
}

// Rows are numbered as the store's slots: short-message rows take none, so a
// row's slot is the number of SysEx rows above it.
QByteArray TrafficLog::Message(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[static_cast<size_t>(row)].sysex)
        return {};
    int slot = 0;
    for (int i = 0; i < row; ++i)
        slot += m_rows[static_cast<size_t>(i)].sysex ? 1 : 0;
    return slot < kStoreSlots ? m_store[static_cast<size_t>(slot)] : QByteArray();
}

bool TrafficLog::SetByte(int row, int position, int value) {
    QByteArray message = Message(row);
    if (message.isEmpty() || position < 1 || position >= message.size() || value < 0 || value > 127)
        return false;
    message[position] = static_cast<char>(value);
    int slot = 0;
    for (int i = 0; i < row; ++i)
        slot += m_rows[static_cast<size_t>(i)].sysex ? 1 : 0;
    m_store[static_cast<size_t>(slot)] = message;
    return true;
}

bool TrafficLog::Sendable(const QByteArray& message) {
    if (message.size() < 2 || static_cast<unsigned char>(message.front()) != 0xF0 ||
        static_cast<unsigned char>(message.back()) != 0xF7)
        return false;
    for (qsizetype i = 1; i + 1 < message.size(); ++i)
        if (static_cast<unsigned char>(message.at(i)) >= 0x80)
            return false;
    return true;
}
