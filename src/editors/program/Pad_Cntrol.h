#pragma once

#include "editors/program/VtXCont.h"
#include "model/EditObjects.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <array>
#include <memory>

class Picture;

// The canvas of one performance pad: its title on the group skin and sixteen
// pad controls, the eight notes it plays (Key 1 to Key 8) and beside them
// their velocities, shown only while the pads' velocity mode is per note.
// It is a page host of the control family; it edits the program (channel)
// it is handed.
class Pad_Cntrol : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr int kWidth = 224;
    static constexpr int kHeight = 270;

    // index: the pad number 0..15.
    Pad_Cntrol(int index, LayerRef ref, QWidget* parent = nullptr);
    void SetRef(LayerRef ref) { m_ref = ref; }
    ~Pad_Cntrol() override;

    int index() const { return m_index; }
    // Controls 0..7 the keys, 8..15 their velocities.
    VtXCont& PadPar(int i) { return *m_controls[static_cast<size_t>(i)]; }
    const std::shared_ptr<Picture>& Pic() const { return m_pic; }

    // Repaints one control; a hidden one changes nothing.
    void setParValue(int i);
    // Per-note velocity (below 0) shows the velocity column, any other mode hides it.
    void setVeloMode(int64_t mode);
    // Every control loads its value from the current channel's pad part.
    void get_Values();

signals:
    // A click on a control's value box asks for the value pop-up.
    void Pop_Control(Pad_Cntrol* pad, int control);

protected:
    void Event_MouseUp(int x, int y) override;

private:
    void Construct_Conttols();
    void Punch(int w, int h);

    int m_index;
    LayerRef m_ref;
    std::array<std::unique_ptr<VtXCont>, 16> m_controls;
    std::shared_ptr<Picture> m_pic;
};
