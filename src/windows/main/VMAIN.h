#pragma once

#include "windows/frame/EditorWindow.h"

#include <QMainWindow>

#include <cstdint>

class BankCont;
class StatClass;
class QWidget;

// The main window: the bank browser over a status bar. Opening it asks who
// is connected; each real activation tells the instrument the editor mode;
// typed keys go to the computer-keyboard note player; closing it quits the
// program, after asking when the preference says so.
class VMAIN : public EditorWindow<VMAIN, QMainWindow> {
    Q_OBJECT
public:
    // The one main window, created (and shown) on first use.
    static VMAIN& instance();
    static bool exists();
    // Set by the application for its run: the main window gone, the program quits.
    static inline bool QuitsWhenGone = false;
    ~VMAIN() override;

    BankCont* BankCnt() const { return m_bank; }
    QWidget* BottomBar() const { return m_bar; }
    StatClass *StatC, *Stat, *StatP, *StatO;

    // Set once the user has said Yes to the exit question.
    bool JustQuit = false;
    // Set just before a question comes over the window: the next activation
    // only clears it (no mode command, the Edit menu left as it is).
    bool NoDump = false;

    void showMe();
    void ResizeMe();

protected:
    void onActivated() override;
    void onActivationPassedOver() override;
    // The start-up's own requests reach a late instrument: nothing to ask again.
    void onInstrumentAnsweredFirst() override {}
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    VMAIN();
    void Event_Open();
    bool Event_CancelClose();
    // The program (or multi) the window shows is in a factory slot.
    static bool ShowsFactoryObject();
    static int64_t shownNumber();
    // The Delete key: the program (program mode) or multi (multi mode) shown
    // is deleted as the list's own Delete deletes it; nothing stored there is said.
    void DeleteShownObject();
    // A line on the status bar in the connection's place, for ten seconds or
    // until it ended.
    void note(const QString& text);
    void noteEnded(const QString& text);

    // How long after a mode change the window system may take to give this
    // window back the focus of the editors the change closed.
    static constexpr qint64 kFocusGivenBackMs = 2000;

    BankCont* m_bank;
    QWidget* m_bar;
    qint64 m_modeToldAt = -1;
};
