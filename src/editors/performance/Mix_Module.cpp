#include "editors/performance/Mix_Module.h"

#include "state/MacModule.h"
#include "editors/performance/MixerNQ1Class.h"
#include "editors/performance/MixerP.h"
#include "files/QRT_FileM_Module.h"
#include "model/ChannelPrograms.h"
#include "model/EditObjects.h"
#include "model/InstrumentOperation.h"
#include "model/InstrumentReplies.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "platform/Bytes.h"
#include "windows/frame/OperationWindow.h"

#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>

namespace Mix_Module {

namespace {

constexpr char kFrame[] = "<Chn_";

struct Field {
    int offset;
    int bytes; // 2: high byte first
    bool isSigned;
};
constexpr Field kFields[13] = {{11, 1, false}, {12, 2, false}, {14, 1, false}, {15, 2, false}, {17, 1, true},
                               {18, 1, false}, {19, 1, false}, {20, 2, false}, {22, 1, true},  {23, 1, false},
                               {24, 1, false}, {25, 1, true},  {26, 1, true}};

void put(QByteArray& b, int at, int64_t v) {
    b[at] = char(static_cast<unsigned char>(v & 0xFF));
}

QString digits(int number) {
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

// How the run ended, on the mixer's status line while the mixer is open.
void tell(const QString& text) {
    if (MixerP* w = MixerP::ifOpen())
        w->Mix()->ShowStatus(text);
}

// The run: one instrument operation of 16 steps, each asking for a
// channel's common part; the dispatcher's word that the part was taken moves
// it on, so the next request follows the channel's information request.
struct Run {
    int waiting = -1;
    QPointer<InstrumentOperation> op;
};
Run& run() {
    static auto* r = [] {
        auto* made = new Run;
        QObject::connect(&InstrumentReplies::instance(), &InstrumentReplies::programCommonTaken,
                         [made](int channel) {
                             if (made->op && !made->op->finished() && channel == made->waiting)
                                 made->op->arrived();
                         });
        return made;
    }();
    return *r;
}

void ended(const InstrumentOperation::Result& result) {
    Run& r = run();
    const int channel = r.waiting;
    r.waiting = -1;
    Mix_Rec_ON = false;
    if (result.outcome == InstrumentOperation::Outcome::TimedOut)
        tell(QStringLiteral("Channel %1 did not answer: the mixer shows what it held before.").arg(channel + 1));
    else if (result.outcome == InstrumentOperation::Outcome::Cancelled && channel >= 0 &&
             !InstrumentOperation::Closed)
        tell(QStringLiteral("Stopped at channel %1: from there the mixer shows what it held before.")
                 .arg(channel + 1));
    else if (result.ok())
        tell(QString());
}

} // namespace

QByteArray ChannelBlock(const ChannelState& s) {
    QByteArray b(kBlockSize, '\0');
    b.replace(0, 5, kFrame);
    put(b, 5, s.channel);
    const int64_t high = s.program / 256;
    put(b, 6, high);
    put(b, 7, s.program - 256 * high);
    put(b, 8, s.organ ? 1 : 0);
    put(b, 9, s.sendType1);
    put(b, 10, s.sendType2);
    for (int e = 0; e < 13; ++e) {
        const Field& f = kFields[e];
        const int64_t v = s.values[size_t(e)];
        if (f.bytes == 2) {
            put(b, f.offset, v / 256);
            put(b, f.offset + 1, v - 256 * (v / 256));
        } else {
            put(b, f.offset, v < 0 ? v + 256 : v);
        }
    }
    b.replace(94, 5, kFrame);
    put(b, 99, s.channel);
    return b;
}

ChannelState ReadBlock(const QByteArray& block) {
    ChannelState s;
    if (block.size() < kBlockSize)
        return s;
    const auto at = [&](int i) { return int64_t(Bytes::at(block, i)); };
    s.channel = int(at(5));
    s.program = at(6) * 256 + at(7);
    s.organ = at(8) > 0;
    s.sendType1 = at(9);
    s.sendType2 = at(10);
    for (int e = 0; e < 13; ++e) {
        const Field& f = kFields[e];
        int64_t v = f.bytes == 2 ? at(f.offset) * 256 + at(f.offset + 1) : at(f.offset);
        if (f.isSigned && v > 127)
            v -= 256;
        s.values[size_t(e)] = v;
    }
    return s;
}

QByteArray OpeningTag(int number) {
    return "<NQ1MixerCh" + digits(number).toLatin1();
}

QByteArray ClosingTag(int number) {
    return ">NQ1MixerCh" + digits(number).toLatin1();
}

QByteArray Snapshot(const std::array<ChannelState, 16>& channels, int number) {
    QByteArray out = OpeningTag(number);
    for (const ChannelState& c : channels)
        out += ChannelBlock(c);
    return out + ClosingTag(number);
}

qsizetype FindSnapshot(const QByteArray& text, int number, QString* problem) {
    const auto refuse = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return qsizetype(-1);
    };
    const QByteArray open = OpeningTag(number);
    const qsizetype tag = text.indexOf(open);
    if (tag < 0)
        return refuse(QStringLiteral("It holds no mixer snapshot."));
    const qsizetype start = tag + open.size();
    if (text.size() - start < 16 * kBlockSize + ClosingTag(number).size())
        return refuse(QStringLiteral("The snapshot is cut short (%1 of %2 bytes).")
                          .arg(text.size() - tag)
                          .arg(open.size() + 16 * kBlockSize + ClosingTag(number).size()));
    for (int c = 0; c < 16; ++c) {
        const QByteArray block = text.mid(start + qsizetype(c) * kBlockSize, kBlockSize);
        if (!block.startsWith(kFrame) || block.mid(94, 5) != kFrame)
            return refuse(QStringLiteral("The block of channel %1 is damaged.").arg(c + 1));
        // Found here, not at the send: the channels before it would be selected already.
        if (const int64_t program = ReadBlock(block).program; program > kHighestProgram)
            return refuse(QStringLiteral("Channel %1 holds program %2, which no program change carries "
                                         "(the highest is %3).")
                              .arg(c + 1)
                              .arg(program)
                              .arg(kHighestProgram));
    }
    if (text.mid(start + 16 * kBlockSize, open.size()) != ClosingTag(number))
        return refuse(QStringLiteral("The snapshot's closing tag is missing."));
    if (problem)
        problem->clear();
    return start;
}

bool Save_Single_Mixer(const QByteArray& data, bool dialog, const QString& path) {
    if (dialog || path.isEmpty()) {
        QRT_FileM_Module::FILEMANData = data;
        return QRT_FileM_Module::SetFileDial(8, 2, path);
    }
    return MacModule::Save_File(path, data);
}

bool LoadTo_Single_Mixer(bool dialog, const QString& path) {
    if (dialog || path.isEmpty())
        return QRT_FileM_Module::SetFileDial(8, 1, path) && !QRT_FileM_Module::FILEMANData.isEmpty();
    QRT_FileM_Module::FILEMANData = QRT_FileM_Module::Load_File(path);
    return !QRT_FileM_Module::FILEMANData.isEmpty();
}

void Start_Request_Mixer(bool joinArriving) {
    // A new run replaces the one under way: the old one's answers move nothing.
    StopRun();
    // No instrument answers: a run would wait for nothing and then blame a
    // channel. The line says at once what the mixer shows; the instrument's
    // return asks the channels again.
    if (OperationLine::NoInstrument()) {
        tell(OperationLine::NotReceivedText(
            QStringLiteral("Nothing read: the mixer shows the editor's values."),
            QStringLiteral("The instrument's values show once it answers.")));
        return;
    }
    // At a return, a common asked since (by the return, another window or
    // an earlier run) is asked once: a step waits for it while it is on its
    // way, and takes one that has come as its answer.
    std::vector<InstrumentOperation::Step> steps;
    for (int c = 0; c < 16; ++c) {
        InstrumentOperation::Step s;
        s.send = [c, joinArriving] {
            run().waiting = c;
            using Part = ModelOutbound::Part;
            if (joinArriving && ModelOutbound::AskedSinceReturn(Part::ProgramCommon, 0, c)) {
                if (!ChannelPrograms::CommonOnItsWay(c))
                    QTimer::singleShot(0, run().op, [c] {
                        if (Run& r = run(); r.op && !r.op->finished() && r.waiting == c)
                            r.op->arrived();
                    });
                return true;
            }
            ModelOutbound::current().askPart(Part::ProgramCommon, 0, c);
            return true;
        };
        s.await = OperationAwait::Driven();
        s.status = QStringLiteral("Reading channel %1").arg(c + 1);
        s.waitsFor = QStringLiteral("the common part of channel %1").arg(c + 1);
        steps.push_back(std::move(s));
    }
    Run& r = run();
    r.op = new InstrumentOperation(std::move(steps));
    QObject::connect(r.op, &InstrumentOperation::ended, ended);
    // The line says which channel is read, with the Cancel that stops the run.
    QObject::connect(r.op, &InstrumentOperation::statusChanged, [](const QString& text) {
        tell(text + QStringLiteral("  <a href=\"cancel\" style=\"color: #FFC200;\">Cancel</a>"));
    });
    Mix_Rec_ON = true;
    r.op->start();
}

int WaitingFor() {
    return Mix_Rec_ON ? run().waiting : -1;
}

bool Running() {
    return Mix_Rec_ON && run().op && !run().op->finished();
}

void CancelRun() {
    if (Running())
        run().op->cancel();
}

void StopRun() {
    Run& r = run();
    InstrumentOperation::Drop(r.op); // ended without a word: its report is not shown
    r.waiting = -1;
    Mix_Rec_ON = false;
}

void Reset() {
    StopRun();
    COPY_MIXER.clear();
    COPY_MIXER_CH.clear();
}

} // namespace Mix_Module
