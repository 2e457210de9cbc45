#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TKitCon;
class ParameterKIT;

// The property panel: edits the selected control of the design canvas live
// (caption, range, kind, place, size) and its bound parameters, one row of
// the list per parameter. The panel is handed the canvas it edits.
class TKitProp : public QWidget {
    Q_OBJECT
public:
    explicit TKitProp(TKitCon& canvas, QWidget* parent = nullptr);
    ~TKitProp() override;

    static constexpr int kHeight = 133;
    static constexpr int kNoParameter = 9999;

    int64_t PIndex = 0;
    bool gon = false;
    int64_t cur_X = 0, cur_Y = 0;
    bool drag_ON = false;

    QTableWidget* ListP = nullptr;
    std::array<QLabel*, 8> stt{};
    QLineEdit *CaptionT = nullptr, *MinT = nullptr, *MaxT = nullptr;
    QComboBox* TypeT = nullptr;
    QLineEdit *LeftT = nullptr, *TopT = nullptr, *WidthT = nullptr, *HeightT = nullptr;
    QComboBox* TypePar = nullptr;
    QLabel* Stat = nullptr;
    QPushButton *PushAdd = nullptr, *PushA = nullptr, *PushO = nullptr;

    void ShowMe(int64_t index);
    void TypePar_Change(int index);

    // The layer parameter chooser: "    NONE " (9999), then the layer page's sections.
    static MenuTree LayerParameterMenu();
    static int PopLayParInx(int x, int y);

    // Handlers of the list, as the list's clicks and edits call them.
    bool ListP_CellClick(int row, int column);
    void ListP_CellTextChange(int row, int column);

    void SetParControl(int64_t control);
    void SetParArray(int64_t control, int row);
    void AddParam();
    void RemoveParArray(int64_t control, int row);

    // After a control was removed at this index: the panel follows the control it showed.
    void Removed(int64_t index);

signals:
    // The Hide button hid the panel.
    void hiddenByButton();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ParameterKIT* selected() const;
    void fieldChanged(QLineEdit* field);
    void TypeT_Change(int index);
    void itemChanged(QTableWidgetItem* item);
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    void fillRow(int row, int64_t parameter);
    void resetRow(int row);
    bool inStrip(int x, int y) const;

    TKitCon& m_canvas;
    int m_filling = 0; // the panel itself writes cells
};
