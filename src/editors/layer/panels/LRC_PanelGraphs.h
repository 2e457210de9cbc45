#pragma once

#include "editors/layer/panels/LRC_PanelTables.h"
#include "model/EditObjects.h"

#include <QObject>

class AlgClass;
class Button_Class;
class LRC_AsrGraph;
class LRC_EnvGraph;
class LRC_EnvGroupSlider;
class LRC_PanelMark;
class QWidget;

// The graphs, group sliders and marks a layer page panel carries over its
// controls: an envelope graph with its time and level sliders, the two ASR
// graphs with their captions and the "GLOBAL" mark, or the LFO 2 "GLOBAL"
// mark, or the algorithm diagram. They follow the model's changes of the
// layer they are handed by themselves; the panel hands them another layer
// when the window edits another.
class LRC_PanelGraphs : public QObject {
    Q_OBJECT
public:
    LRC_PanelGraphs(LRC_PanelTables::Graphs kind, LayerRef ref, QWidget* panel);

    LRC_PanelTables::Graphs Kind() const { return m_kind; }
    // Envelope panels.
    LRC_EnvGraph* Env() const { return m_env; }
    LRC_EnvGroupSlider* EnvSlid() const { return m_times; }
    LRC_EnvGroupSlider* EnvSlidV() const { return m_levels; }
    // ASR panel: 0 or 1.
    LRC_AsrGraph* EnvASR(int i) const { return i == 0 || i == 1 ? m_asr[i] : nullptr; }
    // ASR and LFO 2 panels.
    LRC_PanelMark* Global() const { return m_global; }
    // Algorithm panel: the diagram. Whoever draws diagrams gives it its
    // Renderer; a press on a DSP block pops that block's function menu 20
    // pixels below the diagram's top, at the press's x.
    AlgClass* AlgC() const { return m_alg; }
    // Algorithm panel: "Edit Alg Wiring", which opens the algorithm editor.
    Button_Class* ButALG() const { return m_butAlg; }

    // What depends on the layer and the program beyond values: the amp
    // envelope graph and its sliders only while the envelope is user-set
    // (mode 0; mode 1 hides them, other values leave them), the "GLOBAL"
    // mark while the program's globals are on. Then a repaint.
    void ApplyVisibility(int channel, int layer);
    // Repaints the graphs from the model.
    void Refresh();
    // The layer the graphs show and edit.
    void SetRef(LayerRef ref);
    LayerRef Ref() const { return m_ref; }

private:
    void follow();
    bool shows(int layerParameter) const;

    LRC_PanelTables::Graphs m_kind;
    LayerRef m_ref;
    LRC_EnvGraph* m_env = nullptr;
    LRC_EnvGroupSlider* m_times = nullptr;
    LRC_EnvGroupSlider* m_levels = nullptr;
    LRC_AsrGraph* m_asr[2] = {nullptr, nullptr};
    LRC_PanelMark* m_global = nullptr;
    AlgClass* m_alg = nullptr;
    Button_Class* m_butAlg = nullptr;
};
