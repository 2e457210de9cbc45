// The mixer's snapshot file, loaded as the user loads it: the real start-up
// (no instrument connected), the mixer window open from its command, and
// each input the file its Load's file dialog chooses, so the file goes on
// into the window's apply. Whether a file is taken is judged here from its
// bytes alone, by the file's limits (its tags, the frames of its blocks, its
// programs), not by the reader under test. A file refused changes nothing on
// the mixer; a snapshot taken selects its programs, and what the mixer then
// holds it writes as a snapshot it takes again; each channel block, written
// again and read back, holds what was read.
#include "FuzzSupport.h"

#include "app/App.h"
#include "editors/performance/Mix_Module.h"
#include "editors/performance/MixerNQ1Class.h"
#include "editors/performance/MixerP.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/FileChooser.h"
#include "state/Declaration_Module.h"

#include <QCoreApplication>
#include <QEvent>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace D = Declaration_Module;
namespace M = Mix_Module;

namespace {

bool same(const M::ChannelState& a, const M::ChannelState& b) {
    return a.channel == b.channel && a.program == b.program && a.organ == b.organ &&
           a.sendType1 == b.sendType1 && a.sendType2 == b.sendType2 && a.values == b.values;
}

// The Load's file dialog: it chooses the input's file.
class InputFile : public Platform::FileChooser {
public:
    QString path;
    QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString&,
                       const QString&) override {
        return path;
    }
};

InputFile* chooser = nullptr;

MixerNQ1Class& mixer() {
    MixerP* window = MixerP::ifOpen();
    if (!window || !window->Mix()) {
        std::fprintf(stderr, "the mixer window is not open\n");
        std::abort();
    }
    return *window->Mix();
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The round trip of the file's own blocks, as the mixer writes them again.
void checkBlocks(const QByteArray& text, qsizetype start) {
    std::array<M::ChannelState, 16> channels;
    for (int c = 0; c < 16; ++c) {
        const QByteArray original = text.mid(start + qsizetype(c) * M::kBlockSize, M::kBlockSize);
        const M::ChannelState read = M::ReadBlock(original);
        const QByteArray block = M::ChannelBlock(read);
        if (!same(M::ReadBlock(block), read))
            Fuzz::Broken("a mixer channel block", original, block);
        channels[size_t(c)] = read;
    }
    const QByteArray snapshot = M::Snapshot(channels, 0);
    if (M::FindSnapshot(snapshot, 0, nullptr) < 0)
        Fuzz::Failed("the snapshot the mixer writes is refused", snapshot);
}

// The file's limits, from its bytes: the opening tag of snapshot 0, then
// sixteen blocks of 100 bytes, each framed by "<Chn_" at its start and at its
// byte 94 and naming its program in bytes 6 and 7 (high first) up to 16383,
// the highest a program change carries, then the closing tag.
int programAt(const QByteArray& bytes, qsizetype block) {
    return uint8_t(bytes[block + 6]) * 256 + uint8_t(bytes[block + 7]);
}

struct Verdict {
    qsizetype start = -1; // the first block; -1: refused
    const char* limit = nullptr; // the limit a refused file breaks
};

Verdict judge(const QByteArray& bytes) {
    static const QByteArray kOpening("<NQ1MixerCh0000");
    static const QByteArray kClosing(">NQ1MixerCh0000");
    static const QByteArray kFrame("<Chn_");
    constexpr qsizetype kBlock = 100;
    constexpr int kHighest = 16383;
    const qsizetype tag = bytes.indexOf(kOpening);
    if (tag < 0)
        return {-1, "the opening tag"};
    const qsizetype start = tag + kOpening.size();
    if (bytes.size() < start + 16 * kBlock + kClosing.size())
        return {-1, "the length of sixteen blocks and the closing tag"};
    for (qsizetype c = 0; c < 16; ++c) {
        const qsizetype block = start + c * kBlock;
        if (bytes.mid(block, kFrame.size()) != kFrame || bytes.mid(block + 94, kFrame.size()) != kFrame)
            return {-1, "a block's frame"};
        if (programAt(bytes, block) > kHighest)
            return {-1, "the highest program, 16383"};
    }
    if (bytes.mid(start + 16 * kBlock, kClosing.size()) != kClosing)
        return {-1, "the closing tag"};
    return {start, nullptr};
}

[[noreturn]] void failedAt(const char* what, const char* limit, const QByteArray& bytes) {
    Fuzz::Failed(QByteArray(what).append(limit ? QByteArray(" (") + limit + ")" : QByteArray()).constData(),
                 bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    App::Open_Editor();
    Fuzz::BindQuietPrompt();
    chooser = new InputFile;
    Platform::BindFileChooser(chooser);
    Commands::Run(Commands::Names::SETUPEDITMixer);
    settle();
    mixer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Fuzz::Bytes(data, size);
    chooser->path = Fuzz::Scratch(QStringLiteral("mixer.nq2se_mix"));
    Fuzz::Write(chooser->path, bytes);
    MixerNQ1Class& mix = mixer();
    const QByteArray before = mix.PackMixer(0);
    const std::array<int, 17> programsBefore = D::CUR_Prg;
    const Verdict verdict = judge(bytes);
    QString problem;
    const qsizetype found = M::FindSnapshot(bytes, 0, &problem);
    if (found < 0 && problem.isEmpty())
        Fuzz::Failed("a snapshot refused without a reason", bytes);
    if (verdict.start < 0 && found >= 0)
        failedAt("the mixer file reader took a file past the file's limits", verdict.limit, bytes);
    if (verdict.start >= 0 && found != verdict.start)
        Fuzz::Failed("the mixer file reader refused a file within the file's limits", bytes);
    // The tool bar's Load, as a click on it runs it.
    mix.ToolB_VtxButAct(80, 0, 0);
    settle();
    if (verdict.start < 0) {
        if (mix.PackMixer(0) != before || D::CUR_Prg != programsBefore)
            failedAt("a mixer file past the file's limits changed the mixer", verdict.limit, bytes);
        return 0;
    }
    const qsizetype start = verdict.start;
    checkBlocks(bytes, start);
    for (int c = 0; c < 16; ++c) {
        const int program = programAt(bytes, start + qsizetype(c) * 100);
        if (program >= 1 && D::CUR_Prg[size_t(c)] != program)
            Fuzz::Failed("a channel of the mixer file did not select its program", bytes);
    }
    const QByteArray held = mix.PackMixer(0);
    if (M::FindSnapshot(held, 0, nullptr) < 0)
        Fuzz::Failed("the mixer holds a snapshot it refuses", held);
    return 0;
}
