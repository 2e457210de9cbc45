#include "editors/layer/panels/LRC_EnvGraph.h"

#include "editors/layer/panels/LRC_EnvelopeRules.h"

#include <algorithm>

using namespace LRC_EnvelopeRules;
using ControlRows::Table;

LRC_EnvGraph::LRC_EnvGraph(int envelope, LayerRef ref, QWidget* parent)
    : EnvClass(parent), m_envelope(envelope), m_ref(ref) {
    setObjectName(QStringLiteral("Env%1").arg(envelope));
    MaxX = kEnvelopeMaxX;
    MinY = 0;
    MaxY = GraphMaxY(envelope);
    connect(this, &EnvelopeCanvas::ValueChangedX, this, [this](int64_t point, int64_t time) {
        Put(m_ref, Table::Layer, TimeId(m_envelope, int(point)), time);
    });
    connect(this, &EnvClass::ValueChangedY, this, [this](int64_t point, int64_t level) {
        Put(m_ref, Table::Layer, LevelId(m_envelope, int(point)), LevelOf(m_envelope, level));
    });
}

void LRC_EnvGraph::Load() {
    for (int n = 1; n <= kPoints; ++n) {
        SetValueX(n, GraphTime(Read(m_ref, Table::Layer, TimeId(m_envelope, n)), MaxX));
        SetValueY(n, GraphLevel(m_envelope, Read(m_ref, Table::Layer, LevelId(m_envelope, n))));
    }
}

void LRC_EnvGraph::Event_Paint(Graphics& g) {
    if (!SLF)
        return;
    // While a point is held the graph shows the drag; the model has it already.
    if (!Down)
        Load();
    Paint_Me(false);
    EnvClass::Event_Paint(g);
}

bool LRC_EnvGraph::Event_MouseDown(int x, int y) {
    // The drag starts from this press, not from where the last drag ended.
    xxx = x;
    yyy = y;
    return EnvClass::Event_MouseDown(x, y);
}

void LRC_EnvGraph::Event_MouseDrag(int x, int y) {
    if (!DragOn)
        return;
    // Time and level move independently: a drag past an end of the time axis
    // still moves the level, and the other way round.
    if (x != xxx) {
        xxx = x;
        const int64_t time = std::clamp<int64_t>(DValX + (x - CurrentX), 0, MaxX);
        if (time != ValueX[DownIndex]) {
            SetValueX(DownIndex, time);
            emit ValueChangedX(DownIndex, time);
        }
    }
    if (y != yyy && !SkipY[DownIndex]) {
        yyy = y;
        const int64_t level = std::clamp<int64_t>(DvalY + (CurrentY - y), 0, MaxY);
        if (level != ValueY[DownIndex]) {
            SetValueY(DownIndex, level);
            emit ValueChangedY(DownIndex, level);
        }
    }
    Paint_Me(true);
}
