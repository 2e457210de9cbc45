#include "params/AlgSmControl.h"

namespace {

int byteAt(const QByteArray& record, int i) {
    return static_cast<unsigned char>(record.at(i));
}

} // namespace

void AlgSmControl::Constructor() {
    Fields = {};
    Points = {};
    Drawn = false;
    m_drawing.segments.clear();
}

bool AlgSmControl::Decode(const QByteArray& record, AlgDiagram::Model& m) {
    m = {};
    if (record.size() < kRecordSize)
        return false;
    // Join bytes are 0..3; a larger one carries into the next weight and
    // names a layout the record cannot mean.
    for (int i = 1; i <= 3; ++i)
        if (byteAt(record, i) > 3)
            return false;
    m.AlgTypeNo = byteAt(record, 1) / 2 + 2 * (byteAt(record, 2) / 2) + 4 * (byteAt(record, 3) / 2);
    const auto f = [&](int slot) -> int64_t { return byteAt(record, 20 + slot) % 2; };
    // A block's outputs flag stands at its last slot and is kept at its first.
    int firsts[4], lasts[4], blocks = 0;
    for (int s = 0; s < 4; ++s) {
        const int span = AlgDiagram::Span(m.AlgTypeNo, s);
        if (span > 0) {
            firsts[blocks] = s;
            lasts[blocks] = s + span - 1;
            m.NoOuts[size_t(s)] = f(s + span - 1);
            ++blocks;
        }
    }
    for (int stage = 0; stage < 5; ++stage) {
        const int a = byteAt(record, 5 + 2 * stage);
        const int b = byteAt(record, 6 + 2 * stage);
        m.ConnectIN[size_t(stage)][0] = a == 10 ? 0 : a;
        m.NoIns[size_t(stage)] = b == 0 ? 0 : 1;
        if (b != 0)
            m.ConnectIN[size_t(stage)][1] = b == 10 ? 0 : b;
    }
    // The record numbers the outputs 2 + 2 x the block's last slot (B one
    // more); the table deals numbers from 2 to the outputs that exist.
    for (int stage = 2; stage < 5; ++stage)
        for (int j = 0; j < 2; ++j) {
            int64_t& source = m.ConnectIN[size_t(stage)][size_t(j)];
            if (source == 0 || source == 1)
                continue;
            int64_t dealt = 2, found = -1;
            for (int b = 0; b < blocks; ++b) {
                const bool two = m.NoOuts[size_t(firsts[b])] != 0;
                if (lasts[b] < stage || stage == 4) {
                    if (source == 2 + 2 * lasts[b])
                        found = dealt;
                    else if (two && source == 3 + 2 * lasts[b])
                        found = dealt + 1;
                }
                dealt += two ? 2 : 1;
            }
            // A number no output of the stage's left has draws no pipe.
            source = found;
        }
    return true;
}

void AlgSmControl::SetMe(const QByteArray& record) {
    if (record.isEmpty())
        return;
    m_drawing.segments.clear();
    Points = {};
    Drawn = Decode(record, Fields);
    if (Drawn)
        AlgDiagram::Draw(AlgDiagram::Thumbnail(), Fields, Points, m_drawing);
}
