#pragma once

#include "windows/frame/EditorWindow.h"

#include <QString>
#include <QWidget>

class Button_Class;
class QLabel;
class VtxGridControl;

// "Select Multi": the stored multis by number and name; a picked row becomes
// the value of global parameter 42 (type "M"). It stays open after a pick.
class SetupSel : public EditorWindow<SetupSel, QWidget> {
    Q_OBJECT
public:
    static constexpr int kWidth = 341;
    static constexpr int kHeight = 411;
    static constexpr int kRows = 2560;

    static SetupSel& instance();
    void ShowMe(const QString& type);

    VtxGridControl& SpGrid() const { return *m_grid; }
    QString TypeX;
    // What the dialog says about the last pick; empty when it was taken.
    QString Note() const;
    // A picked row.
    void Pick(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SetupSel();
    Q_DISABLE_COPY_MOVE(SetupSel)

    VtxGridControl* m_grid = nullptr;
    Button_Class* m_ok = nullptr;
    QLabel* m_note = nullptr;
};
