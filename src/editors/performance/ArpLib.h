#pragma once

#include "windows/frame/EditorWindow.h"

#include <QWidget>

#include <cstdint>

class Button_Class;
class VtxGridControl;

// The arpeggiator library, "Arp": the stored programs with their arpeggiator
// type; a click copies the program's arpeggiator into the edit program of
// the current channel, on the instrument and in the model, so the
// arpeggiator window shows it without asking.
class ArpLib : public EditorWindow<ArpLib> {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 472;

    static ArpLib& instance();
    static void StartUp();

    int64_t MPr = 0;
    int64_t MBn = 0;
    int64_t Cur_Obj = 0;
    int View = 1;

    // List mode 1 found, 2 sorted A...Z, 3 all numbers, 4 user numbers.
    void GridShow_Type(int mode);
    // Copies stored program n's arpeggiator; false when it has none to copy.
    bool SelectObject(int64_t n);
    QString Caption(int n, int column) const;
    // A three-column row of the arpeggiator lists: number, name, type.
    static QString RowText(int n, int column, const QByteArray& name, const QByteArray& type);
    void ResizeMe();

    VtxGridControl* ABGrid() const { return m_grid; }
    Button_Class* ButSEARCH() const { return m_search; }
    Button_Class* ExitC() const { return m_exit; }

protected:
    void onActivated() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ArpLib();
    // The list view made again from the store, its scroll place kept.
    void followStore();

    VtxGridControl* m_grid = nullptr;
    Button_Class* m_lib = nullptr;
    Button_Class* m_search = nullptr;
    Button_Class* m_exit = nullptr;
    bool m_refillQueued = false;
};
