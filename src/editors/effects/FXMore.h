#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"

#include <QWidget>

class Button_Class;
class FXRackCon;

// "Effect": one box of the chain being edited in an enlarged rack with every
// parameter row. It shows the same controls as the editor's rack of the box,
// so a value changed in either is the value of both. Not modal.
class FXMore : public EditorWindow<FXMore, QWidget> {
    Q_OBJECT
public:
    static constexpr int kWidth = 1000;
    static constexpr int kCreatedHeight = 336;

    static FXMore& instance();
    static bool exists();
    // Shows box of chain.
    static void ShowBox(ChainRef chain, int box);
    // The parameter rows below the first for an algorithm of count
    // parameters; -1 for a count no band covers (0, or above 73).
    static int Xlines(int count);
    // The window's and the rack's height with that many rows below the first.
    static int HeightFor(int xlines);

    FXRackCon& FXRack() const { return *m_rack; }
    Button_Class& ExitOK() const { return *m_ok; }
    ChainRef Chain() const { return m_chain; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    FXMore();
    Q_DISABLE_COPY_MOVE(FXMore)
    void show(ChainRef chain, int box);

    ChainRef m_chain;
    int m_xlines = 0;
    FXRackCon* m_rack = nullptr;
    Button_Class* m_ok = nullptr;
};
