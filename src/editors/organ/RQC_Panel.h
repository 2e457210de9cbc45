#pragma once

#include "model/EditObjects.h"
#include "ui/widgets/virtual/VtxPageHost.h"

class Picture;

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// What a section paints under its controls besides the group frame.
enum class RQC_Skin {
    Captioned,    // the caption at its point
    OpenRight,    // captioned, the frame running on past the right edge into the EQ
    OpenLeft,     // the left frame edge cut off, joining the tone wheel
    DrawBars,     // the drawbar strip with the footages over it
    PercKeyClick, // two group captions and the names of the level rows
    PitchAmp,     // two halves split by a groove
    TwinGroups,   // two groups side by side
    ProgramFX,    // the captions of the insert and the two aux sections
};

// Which controls of the three page tables a section of the organ editor
// shows: those whose section code (Group) is one of the listed codes.
struct RQC_PanelSpec {
    const char* name = "";
    int row = 0;  // the section rectangle of the organ page layout
    int band = 0; // the scroll band the section moves with
    std::vector<int64_t> organCodes, commonCodes, layerCodes;
    // Organ controls here store their drags and the window sends the last value later.
    bool deferOrgan = false;
    RQC_Skin skin = RQC_Skin::Captioned;
    const char* caption = "";
    int capLeft = 26, capTop = 21; // the caption's baseline start
};

// The sections of the organ editor, in page order.
const std::vector<RQC_PanelSpec>& RQC_PanelSpecs();

// One section of the organ editor: a page host for the controls its spec
// selects. Changes a control holds back (organ controls that defer their
// send) are handed to the window's deferred send after every gesture.
class RQC_Panel : public VtxPageHost {
    Q_OBJECT
public:
    // ref: the organ program (channel, layer 0) the section edits.
    RQC_Panel(const RQC_PanelSpec& spec, LayerRef ref, QWidget* parent);
    ~RQC_Panel() override;
    void SetRef(LayerRef ref) { m_ref = ref; }

    const RQC_PanelSpec& Spec() const { return m_spec; }
    // Collects the controls again (the shared rows carry organ codes only
    // while an organ program's layout is in force).
    void Rebind();
    bool Hosts(const VtXVirPRGCont* control) const;
    // The picture under the controls, drawn for the controls' current places.
    const Picture* Skin() const { return m_skin.get(); }

    // Called with a control that holds back a changed value.
    std::function<void(VtXVirPRGCont*)> SlowParChange;

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    bool Event_KeyDown(const QString& key) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void handOver(VtXVirPRGCont* control);
    VtXVirPRGCont* current() const;
    void releaseDefer();
    void makeSkin();

    RQC_PanelSpec m_spec;
    LayerRef m_ref;
    std::vector<VtXVirPRGCont*> m_deferred; // controls this panel made defer their send
    VtXVirPRGCont* m_pressed = nullptr;
    std::shared_ptr<Picture> m_skin;
    std::vector<int64_t> m_skinKey; // what m_skin was drawn for
};
