#include "editors/layer/panels/LRC_EnvGroupSlider.h"

#include "editors/layer/panels/LRC_EnvelopeRules.h"

using namespace LRC_EnvelopeRules;
using ControlRows::Table;

namespace {

// The time sliders reach 103 either way; a level slider spans its envelope's levels.
constexpr int64_t kTimeShift = 103;

} // namespace

LRC_EnvGroupSlider::LRC_EnvGroupSlider(int envelope, bool levels, LayerRef ref, QWidget* parent)
    : SMSlidVClass(parent), m_levels(levels), m_ids(GroupIds(envelope, levels)), m_ref(ref) {
    setObjectName(QStringLiteral("%1%2")
                      .arg(levels ? QStringLiteral("EnvSlidV") : QStringLiteral("EnvSlid"))
                      .arg(envelope));
    Index = envelope;
    GroupON = true;
    CntType = levels ? 0 : 1;
    Min = levels ? LevelMin(envelope) : 0;
    Max = levels ? LevelMax(envelope) : kTimeShift;
    mValue = 0;
    connect(this, &SMSlidVClass::SetGroups, this, &LRC_EnvGroupSlider::capture);
    connect(this, &SMSlidVClass::GroupChanged, this, &LRC_EnvGroupSlider::apply);
}

void LRC_EnvGroupSlider::capture() {
    HSMem.resize(qsizetype(m_ids.size()));
    for (size_t i = 0; i < m_ids.size(); ++i)
        HSMem[qsizetype(i)] = Read(m_ref, Table::Layer, m_ids[i]);
    HSMemX = mValue;
}

void LRC_EnvGroupSlider::apply() {
    // From the values captured at the press, not from the slider's own clamped
    // results: Put keeps each inside its parameter's range.
    const qsizetype n = std::min<qsizetype>(HSMem.size(), qsizetype(m_ids.size()));
    for (qsizetype i = 0; i < n; ++i)
        Put(m_ref, Table::Layer, m_ids[size_t(i)], HSMem[i] + mValue - HSMemX);
}
