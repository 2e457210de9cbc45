#include "model/EditPath.h"

#include "app/Declaration_Module.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/ParameterFacts.h"
#include "model/Program_Banks_Module.h"
#include "platform/ErrorPolicy.h"

#include <QString>
#include <QTimer>

#include <algorithm>
#include <bitset>
#include <memory>

namespace EditPath {

namespace {

using Sender = ModelOutbound::Sender;
using ParameterFacts::Follow;
using ParameterFacts::Storage;

constexpr int kLastLayerParameter = 500;
constexpr int kLastCommonParameter = 402;
constexpr int kFirstExtra = 400;
constexpr int kLastExtra = 402;


bool organ(int channel) {
    return Declaration_Module::RQ8_MODE[static_cast<size_t>(channel)];
}

// ---- layer ----

bool checkLayer(const Edit& e) {
    const LayerIntClass* l = EditObjects::Get().layer(e.channel, e.index);
    return l && e.number >= 0 && e.number <= kLastLayerParameter &&
           static_cast<size_t>(e.number) < l->DAT_L.size();
}

// Into the layer's values and, where the parameter has a field, its block:
// the block is what saving and sending the program use, and what a later
// re-read of the layer brings back.
void put(LayerIntClass& l, int parameter, int64_t value) {
    if (!l.SetParameterValue(parameter, value))
        l.DAT_L[static_cast<size_t>(parameter)] = value;
}

void storeLayer(const Edit& e) {
    LayerIntClass& l = *EditObjects::Get().layer(e.channel, e.index);
    const ParameterFacts::Descriptor d = ParameterFacts::Layer(e.number);
    const bool organProgram = organ(e.channel);
    const bool organTranspose = organProgram && e.index == 0 && e.number == 2;
    put(l, e.number, organTranspose ? e.value + ParameterFacts::kOrganTransposeOffset : e.value);
    if (d.storage == Storage::Pedal)
        l.PED_VALUE[static_cast<size_t>(e.number)] = e.value;
    // The coarse pitch of a standard program is kept inside the range the
    // timbre shift gives it.
    if (d.follow == Follow::ShiftedRange && !organProgram) {
        const int coarse = ParameterFacts::kCoarsePitch;
        put(l, coarse,
            ParameterFacts::KeptInside(l.DAT_L[size_t(coarse)], ParameterFacts::ShiftedRange(e.value)));
    }
}

void announceLayer(const Edit& e) {
    auto& hub = ModelNotifications::instance();
    emit hub.layerParameterChanged(e.channel, e.index, e.number);
    // The coarse pitch follows the timbre shift (on an organ program, its first layer's).
    if (ParameterFacts::Layer(e.number).follow == Follow::ShiftedRange && (!organ(e.channel) || e.index == 0))
        emit hub.layerParameterChanged(e.channel, e.index, ParameterFacts::kCoarsePitch);
}

// ---- program common ----

bool checkCommon(const Edit& e) {
    return e.channel >= 0 && e.channel <= 15 && e.number >= 0 && e.number <= kLastCommonParameter;
}

bool checkExtra(const Edit& e) {
    return e.channel >= 0 && e.channel <= 15 && e.number >= kFirstExtra && e.number <= kLastExtra;
}

// ---- organ ----

bool checkOrgan(const Edit& e) {
    const NQ1ProgClass* p = EditObjects::Get().program(e.channel);
    // Only a program with its organ part takes organ edits.
    return p && e.number >= 0 && p->DAT_K.size() > e.number;
}

void storeOrgan(const Edit& e) {
    EditObjects::Get().program(e.channel)->StoreRQ8(e.number, e.value);
}

void storeCommon(const Edit& e) {
    StoreCommon(e.channel, e.number, e.value);
}

void announceCommon(const Edit& e) {
    emit ModelNotifications::instance().commonParameterChanged(e.channel, e.number);
}

// ---- the common block sent whole ----

std::bitset<16> s_pending;

// The block of the channel that was edited goes out, not the block of
// whichever channel is current when the timer fires.
void sendBlock(int channel) {
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    // A program whose common part never arrived has no block worth sending:
    // it would overwrite the instrument's program with defaults.
    if (!program || program->DAT_C.size() < NQ1ProgClass::kCommonSize) {
        Platform::LogError(
            "EditPath: common block",
            QStringLiteral("channel %1 has no common block to send").arg(channel + 1).toUtf8().constData());
        return;
    }
    program->CollectCommon();
    ModelOutbound::current().sendDump(
        {.id = 0, .area = 2, .channel = channel, .part = 0, .data = program->PackCommon(), .flag = 1});
}

QTimer& blockTimer() {
    static std::unique_ptr<QTimer> timer = [] {
        auto t = std::make_unique<QTimer>();
        t->setSingleShot(true);
        t->setInterval(kBlockSendMs);
        QObject::connect(t.get(), &QTimer::timeout, [] { FlushBlockSends(); });
        return t;
    }();
    return *timer;
}

// ---- the rows ----

constexpr Row kRows[] = {
    {Kind::Layer, "no such layer or parameter", checkLayer, storeLayer, Sender::Layer, Sender::LayerRQ8,
     Announcement::LayerParameter},
    {Kind::Common, "channel or parameter out of range", checkCommon, storeCommon, Sender::Program,
     Sender::Program, Announcement::CommonParameter},
    {Kind::CommonExtra, "channel or parameter out of range", checkExtra, storeCommon, Sender::Any,
     Sender::Any, Announcement::CommonParameter},
    {Kind::Organ, "no organ part or no such organ parameter", checkOrgan, storeOrgan, Sender::RQ8,
     Sender::RQ8, Announcement::OrganParameter},
};

ModelOutbound::EditMessage messageOf(const Row& row, const Edit& e) {
    ModelOutbound::EditMessage m;
    m.sender = organ(e.channel) ? row.organSender : row.sender;
    m.channel = e.channel;
    m.value = e.value;
    m.number = e.number;
    switch (e.kind) {
    case Kind::Layer:
        m.a1 = e.index;
        break;
    case Kind::Common:
        break;
    case Kind::CommonExtra:
        // Class 1 edits at 0, 10, 0 and the row's place.
        m.cls = 1;
        m.a2 = 10;
        m.a4 = e.number - kFirstExtra;
        break;
    case Kind::Organ:
        // Organ edits go out on the channel being edited, whichever program was changed.
        m.channel = Declaration_Module::CUR_CHANNEL;
        m.value = NQ1ProgClass::RQ8EditValue(e.number, e.value);
        break;
    }
    return m;
}

void announce(const Row& row, const Edit& e) {
    switch (row.announcement) {
    case Announcement::LayerParameter:
        announceLayer(e);
        break;
    case Announcement::CommonParameter:
        announceCommon(e);
        break;
    case Announcement::OrganParameter:
        emit ModelNotifications::instance().organParameterChanged(e.channel, e.number);
        break;
    }
}

} // namespace

std::span<const Row> Rows() {
    return kRows;
}

const Row& RowOf(Kind kind) {
    return kRows[static_cast<size_t>(kind)];
}

Result Apply(const Edit& edit, void (*stored)(const Edit&)) {
    const Row& row = RowOf(edit.kind);
    Result result;
    if (!row.check(edit)) {
        Platform::LogError("EditPath::Apply",
                           QStringLiteral("%1 (channel %2, %3, parameter %4); nothing stored or sent")
                               .arg(QString::fromLatin1(row.checks))
                               .arg(edit.channel)
                               .arg(edit.index)
                               .arg(edit.number)
                               .toUtf8()
                               .constData());
        return result;
    }
    result.accepted = true;
    row.store(edit);
    if (stored)
        stored(edit);
    if (!Declaration_Module::GONOT && edit.send) {
        result.sent = ModelOutbound::current().sendEdit(messageOf(row, edit));
        // A common edit without an edit address of its own goes out in the
        // whole block, organ programs too: it must not be lost.
        if (!result.sent && edit.kind == Kind::Common) {
            s_pending.set(static_cast<size_t>(edit.channel));
            blockTimer().start();
        }
    }
    announce(row, edit);
    return result;
}

void StoreCommon(int channel, int parameter, int64_t value) {
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    if (!program || parameter < 0 || static_cast<size_t>(parameter) >= program->CMN_E.size())
        return;
    const bool negated = ParameterFacts::Common(parameter).sign == ParameterFacts::Sign::Negated;
    program->CMN_E[static_cast<size_t>(parameter)] = negated ? -value : value;
    if (parameter == 100)
        program->GlobalsON = value != 0;
    if (program->DAT_C.size() >= NQ1ProgClass::kCommonSize)
        program->CollectCommon();
}

bool BlockSendPending(int channel) {
    return channel >= 0 && channel < 16 && s_pending.test(static_cast<size_t>(channel));
}

void FlushBlockSends() {
    blockTimer().stop();
    const std::bitset<16> pending = s_pending;
    s_pending.reset();
    for (int c = 0; c < 16; ++c)
        if (pending.test(static_cast<size_t>(c)))
            sendBlock(c);
}

void CancelBlockSends() {
    blockTimer().stop();
    s_pending.reset();
}

} // namespace EditPath
