#pragma once

#include "ui/widgets/values/DimmedBarPanel.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class Button_Class;
class Picture;
class QLabel;
class QLineEdit;
class VtxGridControl;

// The panel the control-map window adds an info entry with: laid over the
// whole host, it lists the controllers the program's info table has no entry
// for, shows which layer parameters the selected one modulates and takes a
// description. "Add", Return or Enter raise AddVP; Cancel or a press outside
// the bar dismiss.
class VPaddCont : public DimmedBarPanel {
    Q_OBJECT
public:
    static constexpr int kBarWidth = 618;
    static constexpr int kBarHeight = 454;
    static constexpr int kBarTop = 42;

    explicit VPaddCont(QWidget* host);

    QString TypeX;
    std::vector<int64_t> AvailCont;
    std::vector<int64_t> ParamNo;
    std::vector<int64_t> LayerNo;

    QWidget* BarCan4() const { return m_bar; }
    QLabel* StaticText1() const { return m_caption; }
    Button_Class* ExitOK() const { return m_ok; }
    Button_Class* ExitCancel() const { return m_cancel; }
    VtxGridControl* CntGrid() const { return m_cntGrid; }
    VtxGridControl* ParGrid() const { return m_parGrid; }
    QLineEdit* EditF() const { return m_edit; }

    void ShowMe(const QString& kind, int left, int top, int width, int height);
    void HideMe() override;
    void ExecuteMe() override;
    void DisplayPar(int64_t controller);
    void InitializeMe();

    QString CntGrid_GetCaption(int row, int column) const;
    QString ParGrid_GetCaption(int row, int column) const;

signals:
    void OnShow();
    void OnHide();
    void AddVP(const QString& description, int64_t controller);

private:
    // The edited program's last layer index on the current channel.
    static int64_t lastLayer();

    QLabel* m_caption;
    Button_Class* m_ok;
    Button_Class* m_cancel;
    VtxGridControl* m_cntGrid;
    VtxGridControl* m_parGrid;
    QLabel* m_descCaption;
};
