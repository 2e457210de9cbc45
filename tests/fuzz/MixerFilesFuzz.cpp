// The mixer's snapshot file: read as the mixer's Load reads it; a snapshot
// found gives its sixteen channel blocks, each of which, written again and
// read back, holds what was read.
#include "FuzzSupport.h"

#include "editors/performance/Mix_Module.h"
#include "files/QRT_FileM_Module.h"

#include <cstddef>
#include <cstdint>

namespace M = Mix_Module;

namespace {

bool same(const M::ChannelState& a, const M::ChannelState& b) {
    return a.channel == b.channel && a.program == b.program && a.organ == b.organ &&
           a.sendType1 == b.sendType1 && a.sendType2 == b.sendType2 && a.values == b.values;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = Fuzz::Scratch(QStringLiteral("mixer.mix"));
    Fuzz::Write(path, Fuzz::Bytes(data, size));
    if (!M::LoadTo_Single_Mixer(false, path))
        return 0;
    const QByteArray text = QRT_FileM_Module::FILEMANData;
    QString problem;
    const qsizetype start = M::FindSnapshot(text, 0, &problem);
    if (start < 0) {
        if (problem.isEmpty())
            Fuzz::Failed("a snapshot refused without a reason", text);
        return 0;
    }
    std::array<M::ChannelState, 16> channels;
    for (int c = 0; c < 16; ++c) {
        const M::ChannelState read =
            M::ReadBlock(text.mid(start + qsizetype(c) * M::kBlockSize, M::kBlockSize));
        const QByteArray block = M::ChannelBlock(read);
        if (!same(M::ReadBlock(block), read))
            Fuzz::Broken("a mixer channel block",
                         text.mid(start + qsizetype(c) * M::kBlockSize, M::kBlockSize), block);
        channels[size_t(c)] = read;
    }
    const QByteArray snapshot = M::Snapshot(channels, 0);
    if (M::FindSnapshot(snapshot, 0, nullptr) < 0)
        Fuzz::Failed("the snapshot the mixer writes is refused", snapshot);
    return 0;
}
