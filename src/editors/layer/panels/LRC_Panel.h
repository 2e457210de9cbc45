#pragma once

#include "editors/layer/panels/LRC_PanelTables.h"
#include "model/EditObjects.h"
#include "params/ControlRows.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <cstdint>
#include <memory>

class LRC_PanelGraphs;
class Picture;
class VtXVirPRGCont;

// One titled panel of the layer page (or the layer window's title bar): a
// page host over the controls its description lists, on a brushed group
// skin with its caption. It works on the layer its window hands it and holds
// no values; the controls edit through their owners, and the page asks the
// panel to repaint the control whose value changed.
class LRC_Panel : public VtxPageHost {
    Q_OBJECT
public:
    // controls: where the listed controls live (default: the page tables).
    LRC_Panel(const LRC_PanelTables::Panel& panel, LayerRef ref, QWidget* parent = nullptr,
              ControlRows::ControlAt controls = {});
    ~LRC_Panel() override;

    const LRC_PanelTables::Panel& Description() const { return m_panel; }
    // The layer the panel (and its graphs) edits.
    void SetRef(LayerRef ref);
    LayerRef Ref() const { return m_ref; }

    // The id of the visible listed control strictly inside whose rectangle
    // (x, y) lies, kLevelKnob for the panel's own Level knob, or -1.
    int FindControl(int x, int y) const;
    // The id of the control of the last press, -1 after a press on none.
    int Cur_Cnt() const { return m_curCnt; }

    // Repaints one layer (program-common) control when this panel lists it
    // (76 also the panel's own Level knob) and it is on show; any other id
    // changes nothing here.
    void Par_SetValueL(int id);
    void Par_SetValueC(int id);
    // Shows or hides one listed layer control; the skin shows where a hidden
    // control was.
    void Par_SetVisibleL(int id, bool show);
    // Sets every listed control's visible flag by its rule from the layer's
    // cached values and the program's globals switch, does the same for the
    // panel's graphs and marks, and repaints.
    void ApplyVisibility(int channel, int layer);
    // A whole repaint: the next paint reads every value again, graphs included.
    void update_Group();

    // The graphs, sliders and marks over the controls (null for none), and
    // the panel's own Level knob (null for none); both made when the panel opens.
    LRC_PanelGraphs* Graphs() const { return m_graphs; }
    VtXVirPRGCont* LevelKnob() const { return m_level.get(); }

    // The skin the controls stand on (caption and labels included).
    Picture* Skin() const { return m_skin.get(); }

protected:
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;

private:
    VtXVirPRGCont* control(ControlRows::Table table, int id) const;
    void Punch();

    const LRC_PanelTables::Panel& m_panel;
    LayerRef m_ref;
    ControlRows::ControlAt m_controls;
    std::shared_ptr<Picture> m_skin;
    std::unique_ptr<VtXVirPRGCont> m_level;
    LRC_PanelGraphs* m_graphs = nullptr;
    int m_curCnt = 0;
};
