#pragma once

#include "windows/main/VMAIN_Module.h"

#include <QPointer>
#include <QRgb>
#include <QWidget>

#include <functional>

class Button_Class;
class CategoryControl;
class FitLabel;
class ChannelCon;
class FrameViewPrgControl;
class FrameViewStpControl;
class LCDClass;
class QLineEdit;
class VtxGridControl;
class VtxPrgGridControl;
class ZoneArrayCont;

// The bank browser that fills the main window: mode buttons, the program and
// multi display panels, the program and multi lists with their view bars,
// the category panel, the channel picker, the zone strip and the action
// buttons, laid out for program or multi mode. The lists hold object numbers
// only; names and categories are read from the store when a row is painted,
// and the lists repaint when the store announces a change.
class BankCont : public QWidget {
    Q_OBJECT
public:
    // The mode and window buttons' captions, under the pointer and away.
    static constexpr QRgb kHoverCaption = 0xFFDDFFFF;
    static constexpr QRgb kCaption = 0xFFFFFFFF;

    explicit BankCont(QWidget* parent = nullptr);
    ~BankCont() override;

    FrameViewStpControl* FrameView_mlt;
    Button_Class* mButLIB;
    LCDClass* LCD_prg;
    Button_Class *ButMLT, *ButPRG, *ButGLB, *ButFX;
    LCDClass* LCD_mlt;
    VtxPrgGridControl* PRGGrid;
    Button_Class *mButWRITE, *mButFILE, *mButMIDI;
    VtxGridControl* SpGrid;
    CategoryControl* FrameCats;
    FrameViewPrgControl* FrameView_prg;
    ChannelCon* SETCHANNEL;
    Button_Class *ButMix, *ButINFO, *ButCHN, *ButEDIT;
    ZoneArrayCont* ZoneArr;
    Button_Class *ButCC, *ButSONG;
    // The in-place rename field, laid over a display panel while it is open.

    // Layouts: 0 program, 1 multi; any other mode keeps the last one.
    void Arrange_Me(int mode);
    // Places the action row for the current mode and user type.
    void PlaceActionButtons();
    void ResizeMe();

    // Program list views.
    void BOrgClick_prg(int code); // 1 A...Z, 2 Found, 3 By Name, 4 By ID
    void Org_User_Prg();
    void AllPrograms();
    void BBankClick_prg(int bank);
    void ShowCategory(int category);
    // Multi list views: 0 All, 1 A...Z, 2 Found, 3 By Name, 4 By ID, 5 user.
    void BOrgClick_mlt(int code);
    void Org_User_Mlt();

    // A program picked in the list, the search or a bank view: selected in
    // the list, and changed on the instrument when the pick is a real choice
    // (not a press on the row that was already selected).
    void PickProgram(int number, bool scrollIntoView, bool realChoice = true);
    // The same for a multi; asks before unsaved edits of the edit multi are
    // replaced. False when the user kept them.
    bool PickMulti(int number, bool scrollIntoView, bool realChoice = true);
    void PickChannel(int channel);

    // Category menu of a program row: asks, then writes the user program.
    void ChangeCategory(int number, int category);

    // In-place rename of the current user program or multi.
    void RenameProgramHere_prg();
    void RenameSetupHere_mlt();
    // Confirms the open rename field: stores and, after asking, writes the name.

    // Shows the current program and multi on the display panels.
    void ShowCurrentProgram();
    void ShowCurrentMulti();

    // Mode buttons and commands: 0 multi, 1 program, 2 song; 3 and 4 open
    // the global settings, 5 the master effects, at once. A mode change closes
    // the editors: run as the command ModeSelect, it waits while a box, menu or
    // wait runs, and the status line says so.
    static void Tarvo_SelectMode(int mode);
    // For the global settings window as it opens and closes: tells the
    // instrument the mode the editor is in and keeps it, so a multi-mode user
    // is not put into program mode.
    static void RefreshMode();
    // Offers RefreshMode to the other windows, for the run.
    static void StartUp();
    // The program category menu; tests replace it. -1 when dismissed.
    static inline std::function<int(QPoint at)> PopCategoryMenu;

    // What the program list says while the store holds no program, in program
    // mode; empty otherwise. The same of the multi list in multi mode.
    QString ProgramNote() const;
    QString MultiNote() const;

signals:
    // A line for the status bar (a refused character, a refused write).
    void Note(const QString& text);
    // A mode change told the instrument the editor mode.
    void ModeTold();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hoverCaption(QObject* watched, bool entered);

private:
    // The mode change itself, 0 multi, 1 program, 2 song.
    static void SelectEditorMode(int mode);
    void build();
    void wire();
    void showMultiList(const VMAIN_Module::View& view);
    void showMultiList(const std::vector<int>& numbers);
    void hideProgramSearch();
    void hideMultiSearch();
    void openRename(LCDClass* panel, const QByteArray& name, int number, bool program);
    void hideRename();
    // The lists made again from the store for the view they show, keeping the
    // selection and the scroll place where the rows are still there.
    void refillProgramList();
    void showListNotes();
    FitLabel* m_programNote = nullptr;
    FitLabel* m_multiNote = nullptr;
    QPoint m_multiNoteOffset; // from the multi list's corner, wherever the layout puts the list
    void refillMultiList();
    void chooseProgramView(int view);
    void chooseMultiView(int view);
    void showFirstViews();

    // The view each list shows (the codes the preferences keep); the view
    // "A...Z" was sorted from.
    int m_programView = 0;
    int m_programSortedFrom = 0;
    int m_multiView = 0;
    bool m_refillQueued = false;

    // What each list had selected when the press that changes it began.
    int m_programBeforePress = -1;
    int m_multiBeforePress = -1;
    int m_layout = 0;
};
