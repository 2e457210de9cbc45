#pragma once

#include "windows/frame/EditorWindow.h"

#include <QWidget>

#include <array>

class Button_Class;
class ButtonComClass;
class CMN_MSTfxallocCon;
class OperationLine;
class ParControlRow;
class QLabel;
class VtxPageHost;
class VtXVirPRGCont;

// The "Master FX" window: the effect allocation of the sixteen channels, their
// AUX 1 and AUX 2 send levels and send points, and per AUX bus the override,
// its chain, its modulation override and the override chain's output. Every
// control stands for a global parameter control and hands it what the user
// chose; each activation asks for the master effect block.
class Master_AFX : public EditorWindow<Master_AFX, QWidget> {
    Q_OBJECT
public:
    static constexpr int kWidth = 952;
    static constexpr int kHeight = 405;
    // The boxes the window shows itself, in hit-test order.
    static constexpr std::array<int, 6> kBoxes = {3162, 3164, 3167, 3169, 3174, 3175};

    static Master_AFX& instance();
    static void ShowMe();
    // Binds the commands that open the window.
    static void StartUp();

    CMN_MSTfxallocCon& CMN_MSTfxalloc() const { return *m_alloc; }
    ParControlRow& ParAux1() const { return *m_aux[0]; }
    ParControlRow& ParAux2() const { return *m_aux[1]; }
    ButtonComClass& ParPA1(int k) const { return *m_points[0][size_t(k)]; }
    ButtonComClass& ParPA2(int k) const { return *m_points[1][size_t(k)]; }
    // Index 171 or 173.
    ButtonComClass& ParO(int index) const { return *m_outputs[index == 173 ? 1 : 0]; }
    VtxPageHost& Boxes() const { return *m_boxes; }
    Button_Class& ExitC() const { return *m_exit; }

    // Everything again from the master object.
    void UpdateAFX();
    // Shows parameter param in the control that stands for it.
    void Par_SetValueM(int param);
    void Par_SetVisibleM(int param, bool visible);
    // An allocation switch changed.
    void AllocationChanged(int param);
    // What the window says of its last ask: empty while nothing is wrong.
    QString AnswerNote() const;
    OperationLine& Asking() const { return *m_ask; }

protected:
    void onActivated() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Master_AFX();
    Q_DISABLE_COPY_MOVE(Master_AFX)
    void buildRow(int aux);
    void chainStrips();
    // Hands value to the global parameter control param.
    static void put(int param, int64_t value);
    // A global setting changed by an edit: shown where the window shows it.
    void parameterChanged(int param);

    CMN_MSTfxallocCon* m_alloc = nullptr;
    VtxPageHost* m_boxes = nullptr;
    std::array<ParControlRow*, 2> m_aux{};
    std::array<std::array<ButtonComClass*, 16>, 2> m_points{};
    std::array<ButtonComClass*, 2> m_outputs{};
    Button_Class* m_exit = nullptr;
    QLabel* m_note = nullptr;
    OperationLine* m_ask = nullptr;
};
