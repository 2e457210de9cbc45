#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"

#include <QDialog>

#include <array>
#include <cstdint>

class Button_Class;
class FxbButtonClass;
class QTableWidget;

// "PasteFX Box From...": the stored effect chains, and the boxes of the one
// chosen; a box clicked goes into a box of the chain being edited (the box,
// then the chain with the box's preset, each after the instrument's answer).
// OK and Cancel close; what was sent stays.
class WinCopyFXBox : public EditorWindow<WinCopyFXBox, QDialog> {
    Q_OBJECT
public:
    static constexpr int kSize = 442;

    static WinCopyFXBox& instance();
    static bool exists();
    // Opens the window in paste mode (35) for box (0-based) of chain; returns when it has closed.
    static void ShowMe(int typex, int chain, int box, int toL);
    static void StartUp();

    int Typex = 0;
    int CC = 0;
    int BoxNo = 0;
    int ToL = 0;
    int64_t FromPN = 0;
    int Cur_But = -1;

    // Shows the boxes of stored chain id.
    void GridAction(int64_t id);
    // Sends box index of the chosen chain into BoxNo.
    void ButAction(int index);

    QTableWidget& FXGrid() const { return *m_grid; }
    FxbButtonClass& ButL(int i) const { return *m_boxes[size_t(i)]; }
    Button_Class& ExitC() const { return *m_ok; }
    Button_Class& ExitC1() const { return *m_cancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    WinCopyFXBox();
    Q_DISABLE_COPY_MOVE(WinCopyFXBox)
    void fill();

    QTableWidget* m_grid = nullptr;
    std::array<FxbButtonClass*, 16> m_boxes{};
    Button_Class* m_ok = nullptr;
    Button_Class* m_cancel = nullptr;
};
