/*
 * Lets the user copy a layer of a stored program over one target layer of an edit program. ShowMe
 * sets the target and keeps its block, GridAction turns the chosen program into layer buttons, and
 * ButL_Click fetches the clicked layer's block and hands it to PasteMe, which writes it at once.
 * Cancel therefore works by writing the kept block back, while OK merely closes. ToC, ToL,
 * m_before and m_pasted have to stay in step for that to hit the right layer.
 */
#include "editors/layer/WinCopyLayer.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/CopyWindowParts.h"
#include "editors/layer/Paste_Module_Layer.h"
#include "files/NQ1Class.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/ButtonLayerClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/LayButtonClass.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// Null for an id outside the store, an empty slot or a program that is not OK, so callers need one
// test only. Id 0 is refused because FromPN uses 0 for no choice.
std::shared_ptr<ObjProgramClass> stored(int id) {
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!store || id < 1 || id >= int(store->Program.size()))
        return nullptr;
    const std::shared_ptr<ObjProgramClass> p = store->Program[size_t(id)];
    return p && p->OK() ? p : nullptr;
}

// Buttons in two columns of 16, four groups of four in each.
int buttonTop(int k) {
    // The integer division adds 2 pixels after each fourth button: k = 3 gives 117, k = 4 gives 51
    // + 88 + 2 = 141.
    return 51 + 22 * k + 2 * (k / 4);
}

} // namespace

WinCopyLayer& WinCopyLayer::instance() {
    if (WinCopyLayer* open = ifOpen())
        return *open;
    // The window deletes itself on close (WA_DeleteOnClose), so the reference must not be kept
    // beyond that.
    return *new WinCopyLayer();
}

WinCopyLayer::WinCopyLayer() {
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpForm(this, QStringLiteral("-"), QSize(kWidth, kHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(kWidth, kHeight);
    SetOpenFlag(Declaration_Module::WinCopyLayer_Win);
    SetCleanUpName("WinCopyLayer");

    PRGGrid = new VtxGridControl(this);
    PRGGrid->setGeometry(8, 73, 310, 360);
    PRGGrid->DisplayType = 2;
    PRGGrid->RowHeight = 20;
    PRGGrid->HeadHeight = 24;
    PRGGrid->TextSize = 12;
    PRGGrid->Initialize(40, 160, 100, 3, 0xFF141618);
    PRGGrid->SetCustomColors(1, false);
    PRGGrid->ColorHeadFore = qRgb(0xD1, 0xD1, 0xD1); // the heading stands on a dark ramp
    PRGGrid->GetCaption = [this](int number, int column) { return PRGGrid_GetCaption(number, column); };
    connect(PRGGrid, &VtxGridControl::ValueChanged, this, [this](int number, int) { GridAction(number); });

    for (int i = 0; i < 32; ++i) {
        // Buttons 0 to 15 fill the left column and 16 to 31 the right one: button 17 stands at x
        // 498 in row 1, top 73.
        auto* b =
            CopyWindowParts::SourceButton(this, QRect(i < 16 ? 326 : 498, buttonTop(i % 16), 160, 20), 3);
        connect(b, &LayButtonClass::Click, this, [this, i] { ButL_Click(i); });
        ButL[size_t(i)] = b;
    }
    ExitC = CopyWindowParts::PushButton(this, QStringLiteral("OK"), QRect(582, 415, 52, 18), 5);
    ExitC1 = CopyWindowParts::PushButton(this, QStringLiteral("Cancel"), QRect(523, 415, 52, 18), 91);
    connect(ExitC, &Button_Class::Click, this, [this] { close(); });
    connect(ExitC1, &Button_Class::Click, this, [this] { ExitC1_Click(); });
    LYRW = new ButtonLayerClass(this);
    LYRW->setGeometry(-70, 7, 770, 34);
    // Display only: it stays hidden until a clicked layer has been read, and takes no input.
    LYRW->setEnabled(false);
    LYRW->hide();
    ButF = CopyWindowParts::PushButton(this, QStringLiteral("Found"), QRect(8, 47, 60, 18), 92);
    ButF->setFocusPolicy(Qt::NoFocus);
    connect(ButF, &Button_Class::Click, this, [this] { GridShow_Type(GridMode); });
    // Comes last because filling the list also needs the view button made above.
    GridShow_Type(1);
}

void WinCopyLayer::ShowMe(const QString& mode, int channel, int layer) {
    // A new target: Cancel puts back what it holds now.
    if (channel != ToC || layer != ToL || !m_pasted) {
        ToC = channel;
        ToL = layer;
        m_pasted = false;
        m_before.clear();
        // If the edit program has no such layer, the kept block stays empty and Cancel writes
        // nothing. When the window is shown again for the same target after a paste, this block is
        // skipped, so Cancel still goes back to the state before the first paste.
        if (const LayerIntClass* l = EditObjects::Read().layer(channel, layer))
            m_before = l->MLbL.toByteArray();
    }
    if (mode == QLatin1String("A")) {
        setWindowTitle(QStringLiteral("Import Layer From..."));
        ExitC1->hide();
    } else {
        setWindowTitle(QStringLiteral("Paste Layer From..."));
        // Asked for only after the copy above was taken, so Cancel returns to what the edit
        // program held before this request.
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramLayer, 0, channel, layer);
    }
    show();
    activateWindow();
    PRGGrid->setFocus();
}

bool WinCopyLayer::PasteMe(const QByteArray& block) {
    // A refused write leaves m_pasted as it was, so Cancel does not write back a layer that was
    // never changed.
    if (!Paste_Module_Layer::Paste_Layer_Fun_One(ToC, ToL, 1, block))
        return false;
    m_pasted = true;
    return true;
}

QString WinCopyLayer::LayerButtonCaption(int layer, const QByteArray& name) {
    return QString::number(layer + 1) + (layer < 9 ? QStringLiteral("    ") : QStringLiteral("   ")) +
           QString::fromLatin1(name);
}

void WinCopyLayer::GridAction(int n) {
    if (n < 1)
        return;
    // Set even when the slot turns out to be empty; the count is then 0 and all the layer buttons
    // are hidden.
    FromPN = n;
    for (LayButtonClass* b : ButL)
        if (b->mValue)
            b->SetValue(false);
    const auto program = stored(n);
    // Clamped to the 32 buttons there are, whatever count the stored program reports.
    const int count = program ? std::clamp(program->FUN_Layer_Count(), 0, 32) : 0;
    for (int k = 0; k < 32; ++k) {
        LayButtonClass* b = ButL[size_t(k)];
        if (k < count) {
            b->SetCaption(LayerButtonCaption(k, program->Name_Layer(k)));
            b->reDraw(false);
            b->show();
        } else {
            b->hide();
        }
    }
}

void WinCopyLayer::GridShow_Type(int view) {
    GridMode = CopyWindowParts::ShowStoredView(*PRGGrid, *ButF, view,
                                               "All Programs:", [](int n) -> std::optional<QByteArray> {
                                                   // An empty optional marks a number without a usable
                                                   // program, as distinct from a program with an empty
                                                   // name.
                                                   if (const auto p = stored(n))
                                                       return p->Name();
                                                   return std::nullopt;
                                               });
}

QString WinCopyLayer::PRGGrid_GetCaption(int number, int column) const {
    const auto p = stored(number);
    switch (column) {
    case 0:
        return QString::number(number);
    case 1:
        return p ? QString::fromLatin1(p->Name()) : QString();
    case 2: {
        // An empty slot is looked up as category 0; a category outside the table gives an empty
        // caption.
        const int cat = p ? p->CatM() : 0;
        return cat >= 0 && size_t(cat) < Program_Banks_Module::CategoryPrg_M.size()
                   ? Program_Banks_Module::CategoryPrg_M[size_t(cat)]
                   : QString();
    }
    default:
        return QString();
    }
}

bool WinCopyLayer::is_FM_L(int value) {
    // Tests bit 5: 40 / 32 = 1 is odd and gives true, 70 / 32 = 2 is even and gives false. The
    // caller passes an unsigned byte, so the value is not negative.
    return (value / 32) % 2 == 1;
}

void WinCopyLayer::ButL_Click(int index) {
    if (FromPN == 0) {
        Platform::TellUser(this, QStringLiteral("Select Program!"));
        return;
    }
    // Makes the buttons act as a radio group: only the clicked one stays lit.
    for (int k = 0; k < 32; ++k)
        ButL[size_t(k)]->SetValue(k == index);
    // The program is looked up again, since the click may come long after the list was read.
    const auto program = stored(FromPN);
    if (!program || index < 0 || index >= program->FUN_Layer_Count())
        return;
    const QByteArray block = program->GET_Layer(index).toByteArray();
    // The size is tested first, so a short block is never read beyond its end; the paste path
    // refuses it later.
    if (block.size() > 17 && is_FM_L(static_cast<uint8_t>(block[17]))) {
        Platform::TellUser(this, QStringLiteral("Can't import FM Layer!"));
        return;
    }
    LayerIntClass layer;
    // Fills the preview strip only. The paste below does not depend on it and checks the block
    // size itself.
    if (layer.SETLayer(index, MemoryBlock::fromByteArray(block))) {
        const auto D = [&](int n) { return int(layer.DAT_L[size_t(n)]); };
        LYRW->Set_NameCap(QString::fromLatin1(program->Name_Layer(index)));
        LYRW->Set_KeyMap(0, D(0));
        // The second keymap counts only when parameter 6 is above 0; otherwise the strip gets 0
        // for it.
        LYRW->Set_KeyMap(1, D(6) > 0 ? D(1) : 0);
        LYRW->Set_Gain(NQ1_Labels_Module::PEPDB(D(76)));
        LYRW->Set_KeyZone(D(106), D(107));
        LYRW->Set_ASR(D(88), D(89), D(90), D(93), D(94), D(95));
        LYRW->show();
    }
    PasteMe(block);
}

void WinCopyLayer::ExitC1_Click() {
    // Cancel undoes the pastes: the target layer gets back what it held.
    if (m_pasted && !m_before.isEmpty())
        Paste_Module_Layer::Paste_Layer_Fun_One(ToC, ToL, 1, m_before);
    // Cleared after the write-back, so the next ShowMe takes a fresh copy of its target.
    m_pasted = false;
    close();
}

void WinCopyLayer::paintEvent(QPaintEvent*) {
    CopyWindowParts::PaintBackground(*this);
}

void WinCopyLayer::keyPressEvent(QKeyEvent* event) {
    // Only the real keys: Ctrl+[ and Ctrl+C type Escape's and Enter's codes.
    if (event->key() == Qt::Key_Escape) {
        // Esc is Cancel, also in the import mode that hides the button.
        ExitC1_Click();
        return;
    }
    // Enter is swallowed here: it neither presses OK nor reaches the handlers below.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    // Ctrl+W closes it, arrows reach the active control, letters play notes.
    if (!WindowKeys(this, event))
        QWidget::keyPressEvent(event);
}
