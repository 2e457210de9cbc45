/*
 * Feeds the inherited ASR canvas from the value cache and writes dragged times back, with AsrTime
 * naming the parameter in both directions so that painting and editing follow the same globals
 * switch.
 */
#include "editors/layer/panels/LRC_AsrGraph.h"

#include "editors/layer/panels/LRC_EnvelopeRules.h"

using namespace LRC_EnvelopeRules;

LRC_AsrGraph::LRC_AsrGraph(int asr, LayerRef ref, QWidget* parent)
    : EnvASRClass(parent), m_asr(asr), m_ref(ref) {
    setObjectName(QStringLiteral("EnvASR%1").arg(asr));
    MaxX = kAsrMaxX;
    MinY = 0;
    MaxY = 100;
    connect(this, &EnvelopeCanvas::ValueChangedX, this, [this](int64_t point, int64_t time) {
        // The globals switch is read at every drag event: it decides what ASR 2 edits.
        const Target t = AsrTime(m_asr, int(point), GlobalsOn(m_ref.channel));
        Put(m_ref, t.table, t.id, time);
    });
}

void LRC_AsrGraph::Load() {
    const bool globals = GlobalsOn(m_ref.channel);
    // With globals on, ASR 2 reads common parameters 63 to 65 instead of layer parameters 93 to
    // 95.
    AltCol = m_asr == 1 && globals;
    for (int n = 1; n <= 3; ++n) {
        const Target t = AsrTime(m_asr, n, globals);
        SetValueX(n, GraphTime(Read(m_ref, t.table, t.id), MaxX));
    }
}

void LRC_AsrGraph::Event_Paint(Graphics& g) {
    if (!SLF)
        return;
    // While a point is held, the points of the drag stand and the cache is left unread.
    if (!Down)
        Load();
    Paint_Me(false);
    EnvASRClass::Event_Paint(g);
}

bool LRC_AsrGraph::Event_MouseDown(int x, int y) {
    xxx = x; // the drag starts from this press
    return EnvASRClass::Event_MouseDown(x, y);
}
