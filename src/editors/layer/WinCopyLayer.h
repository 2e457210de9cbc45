#pragma once

#include "windows/frame/EditorWindow.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <array>

class Button_Class;
class ButtonLayerClass;
class LayButtonClass;
class VtxGridControl;

// The paste-layer window: a layer of any stored program is written into one
// target layer of a channel's edit program and sent to the instrument. The
// user picks a program in the list, sees its layers as buttons and clicks
// one; every click writes the target layer again. OK keeps what was written;
// Cancel (and Esc) put the target layer back as it was when the window was
// opened for it.
class WinCopyLayer : public EditorWindow<WinCopyLayer> {
public:
    static constexpr int kWidth = 670;
    static constexpr int kHeight = 439;

    // The open window, or a new one.
    static WinCopyLayer& instance();

    int ToC = 0;      // target channel
    int ToL = 0;      // target layer
    int FromPN = 0;   // the stored program chosen, 0 for none
    int GridMode = 1; // the list view the view button shows next

    VtxGridControl* PRGGrid = nullptr;
    std::array<LayButtonClass*, 32> ButL{};
    Button_Class* ExitC = nullptr;  // OK
    Button_Class* ExitC1 = nullptr; // Cancel
    ButtonLayerClass* LYRW = nullptr;
    Button_Class* ButF = nullptr;

    // "P" pastes into a layer of the program (its layer is asked for again),
    // "A" imports into a layer just added (no Cancel).
    void ShowMe(const QString& mode, int channel, int layer);
    // Writes a layer block into the target layer and sends it.
    bool PasteMe(const QByteArray& block);
    // Shows the layers of stored program n on the layer buttons.
    void GridAction(int n);
    // Fills the list with view 1 (found), 2 (by name), 3 (all numbers) or 4 (user).
    void GridShow_Type(int view);
    void ButL_Click(int index);
    void ExitC1_Click();
    static bool is_FM_L(int value);
    // The caption of a layer button: "1    name" up to layer 9, "10   name" on.
    static QString LayerButtonCaption(int layer, const QByteArray& name);
    QString PRGGrid_GetCaption(int number, int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    WinCopyLayer();
    QByteArray m_before; // the target layer's block when the window was opened for it
    bool m_pasted = false;
};
