#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"
#include "state/Win_Manage_Module.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class AlgClass;
class AlgGridClass;
class Button_Class;
class ButtonInOutClass;
class QLabel;
class QScrollBar;
namespace Platform {
class Canvas;
}

// "Algorithm Edit": the DSP algorithm of a layer of an edit program (the
// current one, taken when the window is shown or activated and when a channel
// is chosen) as a diagram, with the eight block layouts, the inputs and
// outputs of each block, the sources of their inputs and the output mode. The
// instrument is in algorithm editing while the window is open; every change
// goes through the edit path and the algorithm is asked for again.
class AlgWin : public EditorWindow<AlgWin, QWidget> {
    Q_OBJECT
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 287;

    static AlgWin& instance();
    static void ShowMe();
    // Binds the command that opens the window.
    static void StartUp();

    AlgClass& AlgC() const { return *m_alg; }
    ButtonInOutClass& INNO(int i) const { return *m_inno[size_t(i)]; }
    ButtonInOutClass& OUTNO(int i) const { return *m_outno[size_t(i)]; }
    QScrollBar& CSS_0(int i) const { return *m_css[0][size_t(i)]; }
    QScrollBar& CSS_1(int i) const { return *m_css[1][size_t(i)]; }
    Platform::Canvas& AlgB(int k) const { return *m_layouts[size_t(k)]; }
    QWidget& Sti(int i) const { return *m_sti[size_t(i)]; }
    QWidget& Sto(int i) const { return *m_sto[size_t(i)]; }
    QLabel& Stc(int i) const { return *m_stc[size_t(i)]; }
    Button_Class& ButOK() const { return *m_ok; }
    // The layer the window edits.
    LayerRef Ref() const { return m_ref; }

    bool GON = false;    // the window fills its controls: bar changes are not sent
    bool Edited = false; // something was sent; closing offers to write the algorithm
    bool bDown = false;  // a layout button is held

    // The handlers of the controls.
    void INNO_ChangeValue(int i, int64_t value);
    void OUTNO_ChangeValue(int i, int64_t value);
    void CSS_ValueChanged(int side, int i);
    void AlgC_SetEvent(bool b1, bool b2, bool b3);
    void AlgC_ShowMenu(int x, int slot);
    void AlgB_MouseDown(int k);
    void AlgB_MouseUp(int k, int x, int y);
    // Asks for the edited layer and its algorithm.
    void GETdump();
    // The template of layout k for the current output mode, checked: empty
    // (and the user told which file) when it is missing or damaged.
    static QByteArray LayoutTemplate(int k, bool setS);
    // The Edit menu's algorithm commands for a layer of an edit program: the
    // copy keeps its algorithm, the paste sends the copy to it (shown at once
    // and asked for again), the write offers to store it.
    static Win_Manage_Module::EditOps AlgorithmEditOps(std::function<LayerRef()> layer);

protected:
    void onActivated() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AlgWin();
    Q_DISABLE_COPY_MOVE(AlgWin)
    // A received algorithm of the edited layer: buttons, bars and diagram.
    void showAlgorithm();
    // The enter and leave commands of algorithm editing.
    static void sendCommand(LayerRef ref, int command);
    // An edit of the layer's algorithm through the edit path.
    void edit(int part, int slot, int64_t value, int from = 0);
    void askAlgorithm() const;
    void setRef(LayerRef ref);

    AlgClass* m_alg = nullptr;
    std::array<ButtonInOutClass*, 5> m_inno{};
    std::array<ButtonInOutClass*, 4> m_outno{};
    std::array<std::array<QScrollBar*, 5>, 2> m_css{};
    std::array<Platform::Canvas*, 8> m_layouts{};
    std::array<QWidget*, 4> m_sti{};
    std::array<QWidget*, 4> m_sto{};
    std::array<QLabel*, 4> m_stc{};
    Button_Class* m_ok = nullptr;
    bool m_entered = false;
    LayerRef m_ref = EditObjects::CurrentLayer();
};
