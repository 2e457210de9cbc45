/*
 * Lets the user pick a stored effect chain and pastes one of its boxes into a box of the chain
 * being edited. ShowMe records the target, runs the window modally and deletes it afterwards. A
 * grid row leads to GridAction, which shows that chain's boxes as buttons; a button leads to
 * ButAction, which hands the box to FX_menu_Module::PasteBoxFrom. FromPN carries the chosen chain
 * between the two, and each looks it up in the store again by that number.
 */
#include "editors/effects/WinCopyFXBox.h"

#include "state/Declaration_Module.h"
#include "editors/effects/ChooserGrid.h"
#include "editors/effects/FX_menu_Module.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ObjFXChainClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FxbButtonClass.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTableWidget>

namespace {

// Turns null by itself when the window is deleted, so instance makes a new one for the next
// ShowMe.
QPointer<WinCopyFXBox> s_window;

ObjFXChainClass* stored(int64_t id) {
    const auto store = Declaration_Module::NQ1OBJ;
    return store && id > 0 && id <= 8191 ? NQ1Class::At(store->FXXChain, id) : nullptr;
}

} // namespace

WinCopyFXBox& WinCopyFXBox::instance() {
    if (!s_window)
        s_window = new WinCopyFXBox();
    return *s_window;
}

bool WinCopyFXBox::exists() {
    return !s_window.isNull();
}

void WinCopyFXBox::ShowMe(int typex, int chain, int box, int toL) {
    WinCopyFXBox& w = instance();
    // The target is set after instance returns, so code run by the constructor cannot rely on
    // these fields.
    w.Typex = typex;
    w.CC = chain;
    w.BoxNo = box;
    w.ToL = toL;
    if (typex == FX_menu_Module::kPasteOther)
        w.setWindowTitle(QStringLiteral("PasteFX Box From..."));
    w.m_cancel->hide();
    // exec runs its own event loop, in which the window could be deleted; the guard prevents a
    // second delete.
    QPointer<WinCopyFXBox> self(&w);
    w.exec();
    if (self)
        delete self.data();
}

void WinCopyFXBox::StartUp() {
    Commands::Register(Commands::Names::EffectBoxImport, nullptr,
                       [](int chain, int box) { ShowMe(FX_menu_Module::kPasteOther, chain, box, 0); });
}

WinCopyFXBox::WinCopyFXBox() {
    SetUpForm(this, QStringLiteral("-"), QSize(kSize, kSize),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing only ends exec; the delete belongs to ShowMe.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("WinCopyFXBox"));
    SetOpenFlag(Declaration_Module::WinCopyFXBox_Win);
    SetCleanUpName("WinCopyFXBox");
    setModal(true);
    m_grid = ChooserGrid::Make(this, "FXGrid", {9, 14, 209, 424}, 40, "#1B155B");
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (const int64_t id = ChooserGrid::IdAt(*m_grid, row); id > 0)
            GridAction(id);
    });
    // The effect box buttons: the box's name and its category on the rack picture.
    for (int i = 0; i < 16; ++i) {
        auto* b = new FxbButtonClass(this);
        b->setObjectName(QStringLiteral("ButL%1").arg(i));
        // Buttons are 22 pixels apart, with 3 more after each group of four: button 5 sits at 16 +
        // 110 + 3 = 129.
        b->setGeometry(238, 16 + 22 * i + 3 * (i / 4), 185, 20);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        connect(b, &FxbButtonClass::Click, this, [this, i] { ButAction(i); });
        m_boxes[size_t(i)] = b;
    }
    m_ok = ChooserGrid::MakeButton(this, "ExitC", {334, 396, 52, 18}, QStringLiteral("OK"), 5, 11);
    // A chosen box is in the chain and on the instrument at once: there is
    // nothing to cancel, so the window offers OK alone.
    m_cancel = ChooserGrid::MakeButton(this, "ExitC1", {275, 396, 52, 18}, QStringLiteral("Cancel"), 91, 11);
    m_cancel->hide();
    connect(m_ok, &Button_Class::Click, this, [this] { close(); });
    connect(m_cancel, &Button_Class::Click, this, [this] { close(); });
    Follow(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, [this](int type, int) {
        if (type == ObjFXChainClass::kObjectType)
            fill();
    });
    fill();
}

void WinCopyFXBox::fill() {
    std::vector<ChooserGrid::Row> rows;
    // Empty slots are skipped, so a row's position is not the chain's number; the row carries its
    // id for IdAt.
    for (int64_t id = 1; id <= 8191; ++id)
        if (const ObjFXChainClass* c = stored(id); c && c->OK())
            rows.push_back({id, c->Name(), QString::fromLatin1(c->Name())});
    ChooserGrid::Fill(*m_grid, std::move(rows), false, QString());
}

void WinCopyFXBox::GridAction(int64_t id) {
    FromPN = id;
    // Hidden before the checks below, so a chain that cannot be shown leaves no buttons of the
    // previous one on screen.
    for (FxbButtonClass* b : m_boxes)
        b->hide();
    Cur_But = -1;
    ObjFXChainClass* c = stored(id);
    if (!c || !c->OK())
        return;
    c->Set_Par_Obj();
    const int n = c->FUN_Box_Count();
    // m_boxes holds 16 buttons; a larger count would index past it, so such a chain shows none.
    if (n > 16)
        return;
    for (int i = 0; i < n; ++i) {
        c->Set_Par_Box(i);
        FxbButtonClass* b = m_boxes[size_t(i)];
        b->SetCaptions(QString::fromLatin1(c->FXBOXNAME(i)).trimmed(),
                       QString::fromLatin1(c->Boxes().AlgCat[size_t(i)]).toUpper().trimmed());
        b->SetValue(false);
        b->show();
    }
}

void WinCopyFXBox::ButAction(int index) {
    if (FromPN == 0) {
        Platform::TellUser(this, QStringLiteral("Select FX Chain!"));
        return;
    }
    // Exactly one button stays lit, the one just clicked.
    for (int i = 0; i < 16; ++i)
        m_boxes[size_t(i)]->SetValue(i == index);
    Cur_But = index;
    // Looked up afresh, since the store may have changed after the row was chosen; a chain now
    // gone pastes nothing.
    ObjFXChainClass* c = stored(FromPN);
    if (!c)
        return;
    c->Set_Par_Obj();
    auto box = std::make_shared<FXBoxObjClass>();
    box->FromBX[0] = index;
    // An index past the list of ids gives id 0 instead of reading beyond its end.
    box->FID[0] = index < int(c->Boxes().Box_IDno.size()) ? c->Boxes().Box_IDno[size_t(index)] : 0;
    box->DATAX[0] = c->GET_BOX(index);
    const RecFX::Result r = FX_menu_Module::PasteBoxFrom(this, ChainRef{CC}, BoxNo, box);
    // A cancel is the user's own doing and gets no message; other failures show their report if
    // they have one.
    if (!r.ok() && r.outcome != InstrumentOperation::Outcome::Cancelled && !r.report.isEmpty())
        Platform::TellUser(this, r.report);
}

void WinCopyFXBox::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and the arrows reach the active control, other keys play notes.
    if (WindowKeys(this, event))
        return;
    QDialog::keyPressEvent(event);
}

void WinCopyFXBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x44, 0x47, 0x4D));
}
