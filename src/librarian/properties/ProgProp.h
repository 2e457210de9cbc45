#pragma once

#include "windows/frame/EditorWindow.h"

#include <QByteArray>
#include <QWidget>

#include <cstdint>
#include <memory>

class Button_Class;
class LCDClass;
class NQ1ProgClass;
class ObjProgramClass;
class PBarClass;
class QLabel;
class QPlainTextEdit;

// "Properties": one stored or library program's number, name and
// categories, its report of effects, layers and algorithms, and under "Used
// in Setups:" the multi zones that play it. It follows the current program
// while it is open; Reset searches the multis again, OK and Escape close it.
class ProgProp : public EditorWindow<ProgProp> {
public:
    static constexpr int kWidth = 577;
    static constexpr int kHeight = 379;

    static ProgProp& instance();
    static ProgProp* ifExists();
    // Binds the bank menus' "Program Properties" (stored program numbers).
    static void StartUp(QObject* owner = nullptr);
    ~ProgProp() override;

    int64_t LAstChecked = 0;
    bool ROM = false;
    // The program ShowProgramProp took from a record; the window owns it.
    std::unique_ptr<NQ1ProgClass> PCR;

    // Fills the window for program (number 0: a library program) and shows it.
    void Display(const ObjProgramClass& program, int64_t number);
    // Shows stored program number; an empty slot shows nothing.
    static bool DisplayStored(int64_t number);
    void ResetB_Click();
    // Keeps rom and, for a program not in the factory bank, the program the
    // record text holds (in PCR), then shows the window. The number is not read.
    void ShowProgramProp(int64_t number, const QByteArray& text, bool rom);
    // The rename pop-up over the display panel, for the current program of the current channel.
    void RenameProgHere();

    LCDClass* LCD() const { return m_lcd; }
    QPlainTextEdit* EditP() const { return m_editP; }
    QPlainTextEdit* EditF() const { return m_editF; }
    QLabel* StatCap1() const { return m_cap; }
    PBarClass* pbAR() const { return m_bar; }
    Button_Class* ResetB() const { return m_reset; }
    Button_Class* ExitO() const { return m_ok; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ProgProp();

    LCDClass* m_lcd;
    QPlainTextEdit* m_editP;
    QLabel* m_cap;
    QPlainTextEdit* m_editF;
    PBarClass* m_bar;
    Button_Class* m_reset;
    Button_Class* m_ok;
};
