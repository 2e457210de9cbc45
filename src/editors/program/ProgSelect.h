#pragma once

#include "windows/frame/EditorWindow.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class Button_Class;
class CategoryControl;
class QLabel;
class VtxPrgGridControl;
class YOXSearchCombo;

// A small floating window that picks one stored program for a caller's
// target: a mixer channel ("CMix"), the current multi zone ("Szone") or the
// pads ("Pad"). A click applies the program at once; OK, a double click and
// Escape close; NONE (zones only) sets program 0 and closes.
class ProgSelect : public EditorWindow<ProgSelect> {
public:
    static constexpr int kWidth = 790;
    static constexpr int kStartRows = 2560;

    // The open window, or a new one.
    static ProgSelect& instance();

    QString TypeX;
    int64_t MyChan = 0;
    int64_t mPN = 0;

    // How a choice reaches each kind of target; the opener wires them.
    std::function<void(int64_t channel, int program)> ChangeChannelProgram; // "CMix", program mode
    std::function<void(int64_t channel, int program)> SetZoneProgram;       // "Szone", and "CMix" otherwise
    std::function<void(int program)> SetPadProgram;                         // "Pad"

    QLabel* StatPN() const { return m_stat; }
    VtxPrgGridControl* PRGSGrid() const { return m_grid; }
    Button_Class* BBuser() const { return m_user; }
    Button_Class* BBank3() const { return m_all; }
    Button_Class* BOrg(int element) const { return m_org.at(element - 1); }
    Button_Class* BLib() const { return m_lib; }
    Button_Class* ButNONE() const { return m_none; }
    Button_Class* ButOK() const { return m_ok; }
    YOXSearchCombo* SearchB() const { return m_search; }
    CategoryControl* FrameCats() const { return m_cats; }

    void ShowMe(const QString& kind, int64_t channel, int64_t program);
    void SelectPRG(int n);
    void Sel_User_Prg();
    void BBank3_Click();
    void BOrg_Click(int element);
    void ResizeMe();
    // The stored programs of a main category (or the FM programs), headed by its name.
    void FillList_Category(int category);

    // Grid answers: id, name and main category name by column.
    QString PRGSGrid_GetCaption(int id, int column) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ProgSelect();
    void showList(const std::vector<int>& ids);
    // The numbers of a list view: 1 user, 2 A...Z, 3 found, 100 + a category.
    static std::vector<int> listOf(int view);
    // The list view made again from the store, its scroll place kept.
    void followStore();

    QLabel* m_stat;
    VtxPrgGridControl* m_grid;
    Button_Class* m_user;
    Button_Class* m_all;
    std::array<Button_Class*, 4> m_org{};
    Button_Class* m_lib;
    Button_Class* m_none;
    Button_Class* m_ok;
    YOXSearchCombo* m_search;
    CategoryControl* m_cats;
    int m_listView = 0; // 0: every place
    bool m_refillQueued = false;
};
