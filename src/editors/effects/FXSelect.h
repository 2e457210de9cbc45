#pragma once

#include "windows/frame/EditorWindow.h"
#include "editors/effects/ChooserGrid.h"
#include "windows/frame/LibHost.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class Button_Class;
class FX_UsageCont;
class FX_Xat_selector;
class FxbButtonClass;
class LCDClass;
class QLabel;
class VtxGridControl;
class VtxVirCan;

// "FX Chain Select": the chooser of the stored effect chain of one effect
// context (a layer's insert chain, a program's insert, aux 1 and aux 2 chains,
// the multi and master aux overrides, the default song and audio chains).
// Every selection is applied at once through the context's parameter control
// (stored, sent, announced); "SELECT NONE" applies 0 and closes; "EDIT"
// opens the chain editor on the context's edit chain; the preview shows the
// chosen chain's boxes.
class FXSelect : public EditorWindow<FXSelect, QDialog>, public LibHost {
    Q_OBJECT
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 464;
    static constexpr QRgb kBackground = 0xFF232323;

    QRgb LibBackground() const override { return kBackground; }

    static FXSelect& instance();
    static bool exists();
    // Opens the chooser for a context, the channel, the layer and the context's chain.
    static void ShowMe(int context, int channel, int layer, int64_t chain);
    // The window's title for a context.
    static QString TitleOf(int context, int channel, int layer);
    // Binds the choosers of every chain control.
    static void StartUp();
    // Gives chain id to the context's parameter control, as a choice in the list does.
    static void GiveChain(int context, int channel, int layer, int64_t id);

    int C_Layer = 0;
    int64_t Cur_Obj = 0;

    // Applies the choice of chain id (negative: nothing).
    void SelectObject(int64_t id);
    // Fills the list: 1 the stored chains by id, 2 by name, 3 every id.
    void GridShow_Type(int mode);
    // Shows the stored chains that hold an effect of kind (FXC_Sort_Module::Kinds).
    void ShowKind(const QString& kind);
    FX_Xat_selector& FXCatSel() const { return *m_catSel; }
    // Shows the boxes of stored chain id.
    void DisplayBoxes(int64_t id);

    VtxGridControl& FXGrid() const { return *m_grid; }
    LCDClass& LCDfxc() const { return *m_lcd; }
    Button_Class& ButEDIT() const { return *m_edit; }
    Button_Class& BFXselnone() const { return *m_none; }
    Button_Class& ExitC() const { return *m_exit; }
    FxbButtonClass& FXBX(int i) const { return *m_boxes[size_t(i)]; }
    // What the list and the chain's place say while they show nothing; empty otherwise.
    QString ListNote() const;
    QString ChainNote() const;
    VtxVirCan& DbCnt() const { return *m_dbCnt; }
    Button_Class& ButUSE() const { return *m_use; }
    FX_UsageCont& FX_Usage() const { return *m_usage; }
    bool Usage = false;
    // Shows or hides the usage pane.
    void ShowUsage(bool on);
    Button_Class& ButLib() const { return *m_lib; }
    // Opens or closes the library pane (the object browser for effect chains).
    void ShowLib(bool show);
    bool LibShown() const;
    int Mode() const { return m_mode; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FXSelect();
    Q_DISABLE_COPY_MOVE(FXSelect)
    void prepare(int context, int channel, int layer, int64_t chain);
    void showCurrent(int64_t id);
    void edit();
    void chainMenu(int64_t id, QPoint at);

    // Every stored chain can be listed: the list is the program's virtual grid.
    std::unique_ptr<ChooserGrid::VirtualList> m_list;
    VtxGridControl* m_grid = nullptr;
    LCDClass* m_lcd = nullptr;
    Button_Class* m_edit = nullptr;
    Button_Class* m_none = nullptr;
    Button_Class* m_exit = nullptr;
    VtxVirCan* m_dbCnt = nullptr;
    Button_Class* m_use = nullptr;
    Button_Class* m_lib = nullptr;
    FX_UsageCont* m_usage = nullptr;
    FX_Xat_selector* m_catSel = nullptr;
    std::array<FxbButtonClass*, 16> m_boxes{};
    QLabel* m_listNote = nullptr;
    QLabel* m_chainNote = nullptr;
    int m_mode = 1;
    int m_context = 0;
    bool m_filling = false;
};
