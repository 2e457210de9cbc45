#pragma once

#include "editors/program/VtXCont.h"
#include "model/EditObjects.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <array>
#include <memory>

class Picture;

// The canvas of the settings all pads share: Pads Control, Pads Channel,
// Pads Program, Velocity Mode and Single Pad Mode, under the title "PAD
// CONTROLS". Only Pads Control shows until the pads editor applies the values.
class Pad_CommonCon : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr int kWidth = 680;
    static constexpr int kHeight = 86;

    // ref: the program (its channel) whose pad part the canvas edits.
    explicit Pad_CommonCon(LayerRef ref, QWidget* parent = nullptr);
    void SetRef(LayerRef ref) { m_ref = ref; }
    ~Pad_CommonCon() override;

    VtXCont& PadPar(int i) { return *m_controls[static_cast<size_t>(i)]; }

    // Repaints one control (a hidden one at the next paint of the page).
    void setParValue(int i);
    // Every control loads its value from the pad part of the program it edits.
    void get_Values();

signals:
    // A setting took a value (loaded or chosen): the pads editor applies it.
    void CommonChanged(int index);
    // The Pads Program control was pressed: the program chooser should open.
    void ProgramChooserRequested();

private:
    LayerRef m_ref;
    void Construct_Conttols();
    void Punch(int w, int h);

    std::array<std::unique_ptr<VtXCont>, 5> m_controls;
    std::shared_ptr<Picture> m_pic;
};
