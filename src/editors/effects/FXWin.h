#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"

#include <QDialog>
#include <QTimer>

#include <array>

class Button_Class;
class FXChainPanel;
class FXRackCon;
class LCDClass;
class LscrollClass;
class QLabel;
class VtxVirCan;

// "Effect Chain": the editor of one edit chain. It asks the instrument for
// the chain 100 ms after it opens (through the transfer window), lays out the
// chain map and one rack per box when the chain comes, and sets each rack up
// when its box comes. Edits in the racks go to the instrument at once; the
// window only organises, asks, writes and closes. Closing a changed chain asks
// "Save FX Chain? ".
class FXWin : public EditorWindow<FXWin, QDialog> {
    Q_OBJECT
public:
    // The base's overloads stay callable beside this class's own.
    using QDialog::open;
    static constexpr int kWidth = 1026;
    static constexpr int kHeight = 620;
    static constexpr int kRackPitch = 103;
    static constexpr int kContainerTop = 68;
    static inline int ReadDelayMs = 100; // the opening's read waits this long; tests shorten it

    static FXWin& instance();
    static bool exists();
    // Opens the editor for an effect context (501 aux 1, 502 aux 2, 503
    // insert, 504 layer insert with value the layer's chain); other
    // contexts edit the chain last edited.
    static void ShowFXEdit(int context, int value);
    // Makes the effect chain of context (501 aux 1, 502 aux 2, 503 insert, 504
    // the layer given as number; other contexts keep the chain) the edited one
    // and enters it on the instrument. The chain editor opens on it when it exists.
    static void Edit_FXChains(int context, int number);
    // The edit chain of a context.
    static int ChainOfContext(int context, int value, int current);
    // The chain a context opens, in the user's words ("The Aux 1 chain of
    // channel 1 (effect chain 300)"), for the editor's messages.
    static QString ChainWords(int context, int value, int channel);
    // Binds the commands and hooks the editor answers.
    static void StartUp();

    ChainRef Chain() const { return m_chain; }
    int C_Layer = 0;
    int mTopone = 0;

    // Lays the window out for a chain of n boxes; askBoxes false: the boxes
    // are shown as the chain holds them, nothing is asked.
    void OrganizeChain(int n, bool askBoxes = true);
    // Shows the present racks from first on.
    void ManageBoxes(int first);
    // "Modulation", "Write", "Receive FX".
    void Button_Click(int index);
    // Reads the chain (and its boxes) again. What did not arrive is told in a
    // box when the user asked (the editor opened, "Receive FX"), else only on
    // the window's line.
    void ReceiveFX(bool byUser = true);
    // The read the window's opening or the instrument's return deferred is still to run.
    bool ReadPending() const { return m_reqTmr.isActive(); }

    FXChainPanel& ChainMap() const { return *m_map; }
    LCDClass& LCD() const { return *m_lcd; }
    FXRackCon& FXRack(int box) const { return *m_racks[size_t(box)]; }
    LscrollClass& ScrollMe() const { return *m_scroll; }
    Button_Class& ButC(int index) const { return *m_buttons[size_t(index - 6)]; }
    Button_Class& ExitC() const { return *m_exit; }
    VtxVirCan& DbCnt() const { return *m_dbCnt; }
    // The window's line: what the last read of the chain did not bring.
    QLabel& Stat() const { return *m_stat; }
    QWidget& FXBC() const { return *m_container; }

protected:
    // The chain is asked for when the editor opens, not at its activations:
    // the instrument's return asks for it the same way.
    void onInstrumentReturned() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FXWin();
    Q_DISABLE_COPY_MOVE(FXWin)
    void open(int context, int value);
    void chainArrived(int chain);
    void boxArrived(int chain, int box);
    void parameterChanged(int chain, int box, int parameter);
    void CloseMe();
    // The box menu of rack box, at a screen point.
    void boxMenu(int box, QPoint global);
    void selectPreset(int box);

    ChainRef m_chain;
    FXChainPanel* m_map = nullptr;
    LCDClass* m_lcd = nullptr;
    QWidget* m_container = nullptr;
    std::array<FXRackCon*, 16> m_racks{};
    LscrollClass* m_scroll = nullptr;
    std::array<Button_Class*, 3> m_buttons{};
    Button_Class* m_exit = nullptr;
    VtxVirCan* m_dbCnt = nullptr;
    QTimer m_reqTmr;
    bool m_reqByUser = true; // the read the timer starts was asked by the user
    QLabel* m_stat = nullptr;
    int m_context = 0; // the context the editor was opened with
    int m_channel = 0; // the channel it was opened on
    bool m_closing = false;
};
