#pragma once

#include "ui/widgets/popups/MenuTree.h"
#include "windows/frame/LibHost.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class Button_Class;
class NQ1Class;
class QLabel;
class VtxGridControl;

// What the small object choosers share (songs, patterns, intonation tables,
// presets): a grid of the stored objects of one kind in four views (found,
// sorted A...Z, all numbers, user numbers), a view button that steps through
// them or opens a view menu, a status line with
// the chosen object's name and size, the kind's copy, paste and delete menu
// on a right click, and a library pane over the window. A click applies the
// object at once through the kind's hook; OK, a double click and Escape close.
class ObjectChooser : public QWidget, public LibHost {
public:
    static constexpr QRgb kBackground = 0xFF323438;
    struct Kind {
        int type = 0;                // object type of the store
        const char* allHeading = ""; // the heading of the all-numbers view
        int firstUser = 4096;        // the user view's first number
        int last = 8191;             // the kind's last number
        int nameBytes = 20;          // the name bytes at the head of an object's data
        const char* allCaption = "All"; // the view button's caption in the all-numbers view
        int afterDelete = 3;            // the view shown after a delete from the pop-up
        const char* userHeading = "User:";
    };

    // The view menu's items, and what a dismissed menu answers.
    static MenuTree ViewMenu();
    static constexpr int kDismissed = -1;

    explicit ObjectChooser(const Kind& kind, QWidget* parent = nullptr);

    int64_t Cur_Obj = 0;
    int View = 1;
    // The view the next press of a cycling view button shows.
    int GridMode = 2;

    // Makes the view button step through views 1..count (and round) instead
    // of opening the view menu; 0 gives the menu back.
    void SetCyclingViews(int count);

    // Numbers first..last whose object holds data, by number or by name.
    static std::vector<int> Found(const NQ1Class& store, int type, int first, int last, bool byName);

    // Refills the grid in view 1..4 and names the view on the view button;
    // other views change nothing.
    void GridShow_Type(int view);
    // Applies a number to the target through the kind's hook and shows it.
    void SelectObject(int64_t n);
    // The status line's text for a number: name and size, or that it is empty.
    QString StatusOf(int64_t n) const;
    QString Caption(int n, int column) const;
    void ResizeMe();
    // Lays the object browser panel over the window (the button then reads
    // "Close") or takes it away.
    void ShowLib(bool show);
    QRgb LibBackground() const override { return kBackground; }

    VtxGridControl* Grid() const { return m_grid; }
    Button_Class* ButSEARCH() const { return m_view; }
    Button_Class* ButLib() const { return m_lib; }
    Button_Class* ExitC() const { return m_ok; }
    QLabel* Stat() const { return m_stat; }

protected:
    // The kind's target: writes the number through its parameter control.
    virtual void ApplyToTarget(int64_t n) = 0;
    const Kind& kind() const { return m_kind; }

    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followStore();
    void popObject(int x, int y);

    Kind m_kind;
    VtxGridControl* m_grid;
    Button_Class* m_lib;
    Button_Class* m_view;
    Button_Class* m_ok;
    QLabel* m_stat;
    bool m_repaintQueued = false;
    int m_cycle = 0;
};
