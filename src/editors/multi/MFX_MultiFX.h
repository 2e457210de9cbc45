#pragma once

#include "windows/frame/EditorWindow.h"

#include <QRect>
#include <QWidget>

#include <array>

class Button_Class;
class CMN_MSTfxallocCon;
class ParControlRow;
class VtxPageHost;
class VtXVirPRGCont;

// The multi's effects pane: per zone in use its effect allocation switch and
// its AUX 1 and AUX 2 send knobs; per AUX bus the override, its chain, its
// modulation override and the override chain's output; the AUX effect
// channel. Every control stands for a row of the multi's effect grid, so an
// edit is stored in the edit multi and sent like every multi edit.
class Multi_FXCon : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 952;
    static constexpr int kHeight = 454;
    // The boxes the pane shows itself, in hit-test order.
    static constexpr std::array<int, 9> kBoxes = {3162, 3164, 3167, 3169, 3174, 3175, 3171, 3173, 1022};
    // The "Request" button lies outside the pane's visible area.
    static constexpr QRect kRequestPlace{-3, -32, 60, 22};

    explicit Multi_FXCon(QWidget* parent = nullptr);

    CMN_MSTfxallocCon& CMN_STPfxalloc() const { return *m_alloc; }
    ParControlRow& ParAux1() const { return *m_aux[0]; }
    ParControlRow& ParAux2() const { return *m_aux[1]; }
    VtxPageHost& Boxes() const { return *m_boxes; }
    Button_Class& BevelButton1() const { return *m_request; }
    // The zones shown: the edit multi's zone count when the pane was laid out.
    int Zones() const { return m_zones; }

    // Lays the pane out for the edit multi's zone count.
    void Open_NQ2();
    // Everything again from the edit multi.
    void UpdateAFX();

private:
    void buildRow(int aux);

    VtxPageHost* m_boxes = nullptr;
    CMN_MSTfxallocCon* m_alloc = nullptr;
    std::array<ParControlRow*, 2> m_aux{};
    Button_Class* m_request = nullptr;
    int m_zones = 0;
};

// The "Multi FX" window: the multi's effects pane over the editor background.
class MultiFX : public EditorWindow<MultiFX, QWidget> {
    Q_OBJECT
public:
    static constexpr int kWidth = 952;
    static constexpr int kHeight = 518;

    static MultiFX& instance();
    // Shows the window for the edit multi and asks the instrument for its effects.
    static void ShowMe();
    // Binds the command that opens the window.
    static void StartUp();

    Multi_FXCon& Multi_AFX() const { return *m_pane; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    MultiFX();
    Q_DISABLE_COPY_MOVE(MultiFX)

    Multi_FXCon* m_pane = nullptr;
};
