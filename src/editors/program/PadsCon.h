#pragma once

#include "model/EditObjects.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

class Button_Class;
class Pad_CommonCon;
class Pad_Cntrol;

// The pads editor: the settings all pads share on top and the sixteen pad
// canvases below in four rows, one row brought to the top by each page
// button. It edits the pad part of the program it is handed; every
// change goes to the instrument at once. The program common window embeds
// it as its pads page; a newly received pad part reloads it.
class PadsCon : public QWidget {
    Q_OBJECT
public:
    // ref: the program (its channel) whose pad part the page edits.
    explicit PadsCon(LayerRef ref, QWidget* parent = nullptr);
    // Another program to edit: the canvases follow.
    void SetRef(LayerRef ref);

    Pad_Cntrol& Pad(int i);
    Pad_CommonCon& PadCom();
    Button_Class& ButP(int i);

    // The page last placed: which row of pads stands at the top.
    int padTop = 0;

    // Places the rows of pads for page t (0..3; any other page moves nothing).
    void PadsPosition(int t);
    // Loads every control from the pad part and applies the settings.
    void set_AllPads();
    // Applies setting i (0..4) of the common canvas.
    void setCommParameters(int i);
    void setVeloMode(int64_t mode);
    // Opens the value pop-up beside control i of a pad.
    void Pad_Pop_Control(Pad_Cntrol* pad, int i);
    // Asks the instrument for the edited program's pad part; its reply
    // reloads the panel.
    void RequestPads();
    // A program chosen for the pads (from the program chooser).
    void SelectProgram(int64_t number);
    // Whether the pads and the page buttons show (they always go together).
    bool PadsShown() const;

signals:
    // Pads Program was pressed: the opener shows its program chooser and
    // hands the choice to SelectProgram.
    void ChooseProgram();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPads(bool on);

    LayerRef m_ref;
    QPointer<Pad_CommonCon> m_common;
    std::array<QPointer<Pad_Cntrol>, 16> m_pads{};
    std::array<QPointer<Button_Class>, 4> m_pages{};
};
