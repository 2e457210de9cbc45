#pragma once

#include "ui/widgets/values/DimmedBarPanel.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class Button_Class;
class Picture;
class QLabel;
class QLineEdit;

// The in-place rename panel editor windows embed: laid over the whole host,
// it dims the host and shows a bar with the name to edit. OK, Return or Enter
// confirm (RenameObj only when the name changed, ignoring letter case);
// Cancel or a press outside the bar dismiss. The kind and number the host
// passes come back unchanged with the event.
class RenameContainer : public DimmedBarPanel {
    Q_OBJECT
public:
    explicit RenameContainer(QWidget* host);

    QString TypeX;
    int64_t PatchNum = 0;
    QString nText;

    QWidget* BarCan4() const { return m_bar; }
    QLabel* StaticText1() const { return m_caption; }
    Button_Class* ExitOK() const { return m_ok; }
    Button_Class* ExitCancel() const { return m_cancel; }
    QLineEdit* EditF() const { return m_edit; }

    void ShowMe(const QString& kind, const QString& name, int left, int top, int width, int height,
                int64_t number, int barWidth);
    void HideMe() override;
    void ExecuteMe() override;

signals:
    void RenameObj(const QString& kind, int64_t number, const QString& newName);
    void OnHide();
    void OnShow();

private:
    QLabel* m_caption;
    Button_Class* m_ok;
    Button_Class* m_cancel;
};
