#pragma once

#include "platform/Canvas.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Button_Class;
class Picture;
class QLabel;
class VtxGridControl;

// The modulation assignment overlay of the control-map editor and the program
// common window: the 39 layer parameters that take a control source on the
// left, and for the one selected the source each layer of the current
// channel's program gives it on the right, named and changed through
// WidgetProviders::Modulation. A click on a layer row offers another source
// for that layer. It darkens its host while shown and closes
// on "Close", Return or Enter, or a click outside its frame.
class ModEditCont : public Platform::Canvas {
    Q_OBJECT
public:
    explicit ModEditCont(QWidget* parent = nullptr);
    ~ModEditCont() override;

    static constexpr int kDesignWidth = 795, kDesignHeight = 516;
    static constexpr int kFrameWidth = 618, kFrameHeight = 454;

    int GlassAmt = 0;
    QString TypeX;
    int PatchNum = 0;
    std::vector<int> AvailMods;
    int ModType = 0;
    int AmtDim = 0;

    void ShowMe(const QString& title, int, int, int width, int height, int dimming);
    void HideMe();
    void ExecuteMe() { HideMe(); }
    void DisplayMods(int parameter);

    // The form's controls, for the hosts and tests.
    QWidget* BarCan4() const;
    VtxGridControl* ModGrid() const { return m_modGrid; }
    VtxGridControl* ParGrid() const { return m_parGrid; }
    Button_Class* ExitOK() const { return m_exitOK; }

    void ExitOK_Click() { ExecuteMe(); }
    void ExitOK_OpenMe();
    void ModGrid_Open();
    void ParGrid_Open();
    // A contextual click in the parameter list does nothing more than select.
    void ModGrid_Pop(int, int, int, int) {}
    QString ModGrid_GetCaption(int row, int column) const;
    QString ParGrid_GetCaption(int row, int column) const;
    void ModGrid_ValueChanged(int row, int column);
    void ParGrid_ValueChanged(int row, int column);

signals:
    void OnShow(ModEditCont* panel);
    void OnHide(ModEditCont* panel);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    bool Event_KeyDown(const QString& key) override;

private:
    class Frame;
    Frame* m_frame = nullptr;
    QLabel* m_text1 = nullptr;
    QLabel* m_text2 = nullptr;
    VtxGridControl* m_modGrid = nullptr;
    VtxGridControl* m_parGrid = nullptr;
    Button_Class* m_exitOK = nullptr;
};
