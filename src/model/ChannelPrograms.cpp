#include "model/ChannelPrograms.h"

#include "model/InstrumentOperation.h"
#include "model/InstrumentPresence.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "model/StoredObjectLookup.h"
#include "platform/ErrorPolicy.h"
#include "state/Declaration_Module.h"

#include <QObject>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

namespace ChannelPrograms {

namespace {

namespace D = Declaration_Module;

constexpr std::array<int64_t, 16> none() {
    std::array<int64_t, 16> a{};
    for (auto& x : a)
        x = NQ1ProgClass::kNoProgram;
    return a;
}

// By channel: the program asked for as a whole, until another is followed.
std::array<int64_t, 16> s_asked = none();
// By channel: the instrument went away since the edit program was read.
std::bitset<16> s_stale;
// By channel: its common was asked from the instrument and has not come.
std::bitset<16> s_commonAsked;

NQ1ProgClass* editProgram(int channel) {
    return channel >= 0 && channel < 16 ? Program_Banks_Module::NQ1EDIT[size_t(channel)].get() : nullptr;
}

// The working copy's program, when it holds its common and every layer.
const ObjProgramClass* storedWhole(int64_t program) {
    const auto store = D::NQ1OBJ;
    const ObjProgramClass* p = store ? StoredObjectLookup::Program(*store, program) : nullptr;
    if (!p || !p->OK())
        return nullptr;
    const int layers = p->FUN_Layer_Count();
    if (layers < 1 || layers > ObjProgramClass::kMaxLayers)
        return nullptr;
    return p->DATA.size() >= ObjProgramClass::OF_Layer(layers) ? p : nullptr;
}

// The channel whose common taken from the instrument shows now; -1 for none.
int s_takingCommon = -1;

// What an edit program whose common is the program's lacks of it.
struct Lacking {
    bool organ = false;
    std::vector<int> layers;
    bool empty() const { return !organ && layers.empty(); }
};

Lacking lacking(const NQ1ProgClass& p, int64_t program) {
    Lacking l;
    if (p.RQ8on) {
        l.organ = p.OrganProgram() != program;
        if (p.LayerProgram(0) != program)
            l.layers.push_back(0);
        return l;
    }
    const int64_t count = std::clamp<int64_t>(p.ProgramLayerNo, 0, NQ1ProgClass::kMaxLayers);
    for (int64_t i = 0; i < count; ++i)
        if (p.LayerProgram(i) != program)
            l.layers.push_back(int(i));
    return l;
}

QString words(const Lacking& l) {
    QStringList numbers;
    for (int i : l.layers)
        numbers << QString::number(i + 1);
    QString layers;
    if (numbers.size() == 1)
        layers = QObject::tr("layer %1").arg(numbers.first());
    else if (numbers.size() > 1)
        layers = QObject::tr("layers %1 and %2")
                     .arg(QStringList(numbers.begin(), numbers.end() - 1).join(QStringLiteral(", ")),
                          numbers.last());
    if (!l.organ)
        return layers;
    return layers.isEmpty() ? QObject::tr("the organ block")
                            : QObject::tr("the organ block and %1").arg(layers);
}

} // namespace

TakingCommon::TakingCommon(int channel) : m_before(s_takingCommon) {
    s_takingCommon = channel;
}

TakingCommon::~TakingCommon() {
    s_takingCommon = m_before;
}

bool CommonBeingTaken(int channel) {
    return channel >= 0 && s_takingCommon == channel;
}

bool Filled(int channel) {
    const NQ1ProgClass* p = editProgram(channel);
    if (!p)
        return false;
    if (p->CommonProgram() != NQ1ProgClass::kNoProgram || p->DAT_C.size() > 0)
        return true;
    for (int i = 0; i < NQ1ProgClass::kLayerSlots; ++i)
        if (p->LayerProgram(i) != NQ1ProgClass::kNoProgram)
            return true;
    return false;
}

void CommonAsked(int channel) {
    if (channel >= 0 && channel < 16)
        s_commonAsked.set(size_t(channel));
    NQ1ProgClass* p = editProgram(channel);
    if (!p || Filled(channel) || p->CommonArriving())
        return;
    p->AwaitsCommon(true);
    emit ModelNotifications::instance().programArriving(channel, int(D::CUR_Prg[size_t(channel)]));
}

namespace {
[[maybe_unused]] const bool kWatchesCommonAsks = (ModelOutbound::WatchCommonAsks(&CommonAsked), true);
} // namespace

std::optional<int64_t> Arriving(int channel) {
    const NQ1ProgClass* p = editProgram(channel);
    if (!p)
        return std::nullopt;
    const int64_t held = D::CUR_Prg[size_t(channel)];
    const int64_t of = p->CommonProgram();
    if (p->CommonArriving() || (of != NQ1ProgClass::kNoProgram && of != held))
        return held;
    return std::nullopt;
}

void Follow(int channel) {
    NQ1ProgClass* p = editProgram(channel);
    if (!p)
        return;
    const auto c = size_t(channel);
    const int64_t program = D::CUR_Prg[c];
    // Edits kept while the instrument was away wait for the user's answer.
    if (InstrumentPresence::EditedWhileAway.test(c))
        return;
    const bool again = s_stale.test(c);
    if (!again && (p->WholeProgram() == program || s_asked[c] == program))
        return;
    s_stale.reset(c);
    if (const ObjProgramClass* stored = again ? nullptr : storedWhole(program);
        stored && p->CopyFrom_Obj(*stored)) {
        s_asked[c] = NQ1ProgClass::kNoProgram;
        p->TakenFrom(program);
        // Shown as if it had arrived: the windows fill from it.
        Platform::Guarded("the channel's program taken from the working copy",
                          [&] { p->Bring_Program(channel); });
        return;
    }
    // Nothing of the program before counts: what arrives is its, part by
    // part, and until then nothing of the edit program goes out as it.
    s_asked[c] = program;
    p->Awaits();
    // The editors say what is arriving, not the program before.
    emit ModelNotifications::instance().programArriving(channel, int(program));
    ModelOutbound& out = ModelOutbound::current();
    out.askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
    out.askPart(ModelOutbound::Part::ProgramSummary, 0, channel);
}

void Changed(int channel, int64_t before) {
    const NQ1ProgClass* p = editProgram(channel);
    if (!p || !Filled(channel))
        return;
    const int64_t program = D::CUR_Prg[size_t(channel)];
    if (before != program || p->HoldsPartsOfOtherThan(program))
        Follow(channel);
}

void Reset() {
    s_stale.reset();
    s_asked = none();
}

void FollowFilled() {
    for (int c = 0; c < 16; ++c)
        if (Filled(c))
            Follow(c);
}

void HeldAsIs(int channel) {
    if (channel >= 0 && channel < 16)
        s_stale.reset(size_t(channel));
}

bool CommonOnItsWay(int channel) {
    const NQ1ProgClass* p = editProgram(channel);
    return p && (s_commonAsked.test(size_t(channel)) || p->CommonArriving());
}

void CommonTaken(int channel) {
    if (channel >= 0 && channel < 16)
        s_commonAsked.reset(size_t(channel));
}

void InstrumentGone() {
    s_stale.set();
    s_commonAsked.reset();
    s_asked = none();
    // A first request went with the instrument: its return asks again.
    for (int c = 0; c < 16; ++c)
        if (NQ1ProgClass* p = editProgram(c); p && !Filled(c))
            p->AwaitsCommon(false);
}

void CommonArrived(int channel) {
    NQ1ProgClass* p = editProgram(channel);
    if (!p)
        return;
    const int64_t program = p->CommonProgram();
    if (program == NQ1ProgClass::kNoProgram || p->WholeProgram() == program)
        return;
    ModelOutbound& out = ModelOutbound::current();
    if (p->RQ8on) {
        // The organ block is asked with the common; its arrival asks the
        // first layer of the current channel.
        if (p->OrganProgram() != program)
            p->AwaitsOrgan();
        if (p->LayerProgram(0) != program) {
            p->AwaitsLayer(0);
            if (channel != D::CUR_CHANNEL)
                out.askPart(ModelOutbound::Part::ProgramLayer, 0, channel, 0);
        }
        return;
    }
    const int64_t layers = std::clamp<int64_t>(p->ProgramLayerNo, 0, NQ1ProgClass::kMaxLayers);
    for (int64_t i = 0; i < layers; ++i)
        if (p->LayerProgram(i) != program) {
            p->AwaitsLayer(i);
            out.askPart(ModelOutbound::Part::ProgramLayer, 0, channel, int(i));
        }
}

bool Bring(int channel) {
    NQ1ProgClass* p = editProgram(channel);
    if (!p)
        return false;
    const int64_t program = D::CUR_Prg[size_t(channel)];
    // Whole from the working copy, or asked from the instrument (nothing when
    // the program change made it so already).
    Follow(channel);
    if (p->WholeProgram() == program)
        return true;
    const auto store = D::NQ1OBJ;
    const ObjProgramClass* stored = store ? StoredObjectLookup::Program(*store, program) : nullptr;
    return stored && stored->Bring_Program_Obj(channel, program);
}

QString Missing(int channel) {
    const NQ1ProgClass* p = editProgram(channel);
    if (!p)
        return {};
    const int64_t program = D::CUR_Prg[size_t(channel)];
    if (p->CommonProgram() != program)
        return p->WholeProgram() == program ? QString() : QObject::tr("its common");
    return words(lacking(*p, program));
}

bool AskMissing(int channel, std::function<void(const InstrumentOperation::Result&)> done) {
    NQ1ProgClass* p = editProgram(channel);
    if (!p)
        return false;
    const auto c = size_t(channel);
    const int64_t program = D::CUR_Prg[c];
    const Lacking missing = p->CommonProgram() == program ? lacking(*p, program) : Lacking{};
    if (missing.empty())
        return false;
    // Asked here: a return's following leaves it be, and what arrives is the program's.
    s_stale.reset(c);
    s_asked[c] = program;
    InstrumentOperation::Step step;
    step.send = [channel, missing] {
        NQ1ProgClass* edit = editProgram(channel);
        if (!edit)
            return false;
        ModelOutbound& out = ModelOutbound::current();
        if (missing.organ) {
            edit->AwaitsOrgan();
            out.askPart(ModelOutbound::Part::ProgramRQ8, 0, channel);
        }
        for (int layer : missing.layers) {
            edit->AwaitsLayer(layer);
            // The organ block's arrival asks the first layer of the current channel.
            if (!(missing.organ && channel == D::CUR_CHANNEL))
                out.askPart(ModelOutbound::Part::ProgramLayer, 0, channel, layer);
        }
        return true;
    };
    step.await = OperationAwait::Driven();
    step.waitsFor = QObject::tr("%1 of program %2").arg(words(missing)).arg(program);
    step.refusal = QObject::tr("the edit program of channel %1 is gone").arg(channel + 1);
    auto* op = new InstrumentOperation({step}, &ModelNotifications::instance());
    QObject::connect(op, &InstrumentOperation::ended, op,
                     [op, done = std::move(done)](const InstrumentOperation::Result& result) {
                         op->deleteLater();
                         if (done)
                             done(result);
                     });
    const auto part = [op, channel, program](int arrivedOn) {
        if (arrivedOn != channel || op->finished())
            return;
        const NQ1ProgClass* edit = editProgram(channel);
        if (edit && edit->WholeProgram() == program)
            op->arrived();
        else
            op->heard();
    };
    auto& hub = ModelNotifications::instance();
    QObject::connect(&hub, &ModelNotifications::layerChanged, op, [part](int ch, int) { part(ch); });
    QObject::connect(&hub, &ModelNotifications::programPartChanged, op,
                     [part](int ch, ModelNotifications::ProgramPart) { part(ch); });
    op->start();
    return true;
}

} // namespace ChannelPrograms
