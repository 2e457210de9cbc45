/*
 * Runs a modal dialog that puts a stored effect preset into one box of an effect chain. ShowMe
 * notes the chain and box, runs the dialog's event loop and then deletes the window, so each
 * opening starts afresh. Moving to another row sends the change through ModelOutbound at once;
 * closing the dialog neither confirms nor undoes it. The list is refilled by GridShow_Type, and
 * PresetFaces looks each preset up again by its row's id while painting, so it keeps no copies.
 */
#include "editors/effects/FXSelectPstID.h"

#include "state/Declaration_Module.h"
#include "editors/effects/ChooserGrid.h"
#include "model/ObjFXPresetClass.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "params/FX_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "ui/widgets/Global_Module.h"
#include "platform/Graphics.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FxbButtonClass.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <vector>

namespace {

QPointer<FXSelectPstID> s_window;

// The range test comes before the store is indexed, so an id of -1 or 8192 gives null instead of
// reaching At.
const ObjFXPresetClass* preset(int64_t id) {
    const auto store = Declaration_Module::NQ1OBJ;
    return store && id >= 0 && id <= 8191 ? NQ1Class::At(store->FX_Box, id) : nullptr;
}

// The name column draws each stored preset as its button face, pressed on
// the selected row; an empty slot stays blank.
class PresetFaces final : public QStyledItemDelegate {
public:
    // The grid serves as the Qt parent, which deletes the delegate, and as the source of the row
    // ids.
    explicit PresetFaces(QTableWidget* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.column() != 1) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The background is filled before the preset is tested, so an empty slot is blank and
        // shows no leftover drawing.
        painter->fillRect(option.rect, QColor(0x00, 0x00, 0x22));
        const ObjFXPresetClass* p = preset(ChooserGrid::IdAt(*m_grid, index.row()));
        if (!p || !p->OK())
            return;
        painter->save();
        // The clip is set in the view's coordinates, so it must precede the translate, which then
        // lets the face be drawn from 0, 0 in its 185 by 20 area.
        painter->setClipRect(option.rect);
        painter->translate(option.rect.topLeft());
        Graphics g(*painter, 185, 20);
        const QString name = QString::fromLatin1(p->Name()).trimmed();
        const QString tag = QString::fromLatin1(p->AlgType()).trimmed();
        if (option.state & QStyle::State_Selected)
            FXPresetNamesModule::FXP_PicDn(g, name, tag);
        else
            FXPresetNamesModule::FXP_PicUp(g, name, tag);
        painter->restore();
    }

private:
    QTableWidget* m_grid;
};

} // namespace

FXSelectPstID& FXSelectPstID::instance() {
    if (!s_window)
        s_window = new FXSelectPstID();
    return *s_window;
}

bool FXSelectPstID::exists() {
    return !s_window.isNull();
}

void FXSelectPstID::ShowMe(int chain, int box) {
    FXSelectPstID& w = instance();
    w.LayerPlus = chain;
    w.Box_pos = box;
    // The window may be destroyed while exec runs its loop; the guarded pointer prevents a second
    // delete in that case.
    QPointer<FXSelectPstID> self(&w);
    w.exec();
    if (self)
        delete self.data();
}

void FXSelectPstID::StartUp() {
    Commands::Register(Commands::Names::EffectPresetChooser, nullptr,
                       [](int chain, int box) { ShowMe(chain, box); });
}

FXSelectPstID::FXSelectPstID() {
    SetUpForm(this, QStringLiteral("FX Preset Select"), QSize(kWidth, kHeight),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // ShowMe deletes the window after exec returns, so closing must not delete it as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FXSelectPstID"));
    SetOpenFlag(Declaration_Module::FXSelectPstID_Win);
    SetCleanUpName("FXSelectPstID");
    SetForgetsEditAddress();
    setModal(true);

    m_st = new QLabel(QStringLiteral("---"), this);
    m_st->setObjectName(QStringLiteral("ST"));
    m_st->setGeometry(84, 5, 263, 15);
    m_st->setAlignment(Qt::AlignCenter);
    m_st->setStyleSheet(
        QStringLiteral("color: white; background: transparent; font-family: Arial; font-size: 11pt;"));

    auto button = [this](const char* name, QRect at, const char* caption, int kind) {
        return ChooserGrid::MakeButton(this, name, at, QString::fromLatin1(caption), kind);
    };
    Button_Class* all = button("ButFound", {8, 5, 64, 18}, "All", 95);
    Button_Class* az = button("ButAZ", {8, 27, 64, 18}, "A - Z", 95);
    // The cycle button lies where it can be seen.
    m_cycle = button("ButF", {8, 49, 64, 18}, "Found", 95);
    m_ok = button("ButOK", {368, 434, 52, 18}, "OK", 5);
    connect(all, &Button_Class::Click, this, [this] { GridShow_Type(1); });
    connect(az, &Button_Class::Click, this, [this] { GridShow_Type(2); });
    // GridMode holds the mode to show next, not the one on display, so it can be passed on
    // unchanged.
    connect(m_cycle, &Button_Class::Click, this, [this] { GridShow_Type(GridMode); });
    connect(m_ok, &Button_Class::Click, this, [this] { close(); });

    m_grid = ChooserGrid::Make(this, "PFXGrid", {84, 27, 263, 441}, 40, "#547081");
    m_grid->setItemDelegateForColumn(1, new PresetFaces(m_grid));
    ChooserGrid::SpeakOnFocus(*m_grid, QStringLiteral("Select Effect Preset"));
    // Fires for arrow keys as well as clicks, so each row passed over with the keyboard is sent
    // too. m_filling shuts out the changes a refill makes.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!m_filling)
            SelectObject(ChooserGrid::IdAt(*m_grid, row));
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { close(); });
    Follow(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, [this](int type, int) {
        if (type == 151)
            GridShow_Type(GridMode == 1 ? 3 : GridMode - 1);
    });
    GridShow_Type(1);
}

void FXSelectPstID::GridShow_Type(int mode) {
    mode = std::clamp(mode, 1, 3);
    std::vector<ChooserGrid::Row> rows;
    for (int64_t id = 1; id <= 8191; ++id) {
        const ObjFXPresetClass* p = preset(id);
        const bool ok = p && p->OK();
        // Mode 3 also lists ids without a stored preset, with empty text. For stored ones the type
        // is padded to six characters so that the names line up: a two-letter type gets four
        // spaces.
        if (ok || mode == 3)
            rows.push_back({id, ok ? p->Name() : QByteArray(),
                            ok ? QString::fromLatin1(p->AlgType()).leftJustified(6, QLatin1Char(' ')) +
                                     QString::fromLatin1(p->Name())
                               : QString()});
    }
    static const char* const kHeadings[] = {"Found:", "Sorted A...Z:", "All Preset FX:"};
    static const char* const kCaptions[] = {"Found", "A...Z", "All"};
    m_filling = true;
    ChooserGrid::Fill(*m_grid, std::move(rows), mode == 2, QString::fromLatin1(kHeadings[mode - 1]));
    m_filling = false;
    m_cycle->SetCaption(QString::fromLatin1(kCaptions[mode - 1]));
    // Sets up the cycle button's next step: 1 leads to 2, 2 to 3, and 3 back to 1.
    GridMode = mode % 3 + 1;
}

void FXSelectPstID::SelectObject(int64_t id) {
    // A negative id stops the test before anything is sent. When the command is refused, the
    // change flag and the algorithm caption stay as they were.
    if (id < 0 ||
        !ModelOutbound::current().sendBoxCommand(ModelOutbound::BoxCommand::Change, LayerPlus, Box_pos, id))
        return;
    FX_Module::FXCHANGED = true;
    const ObjFXPresetClass* p = preset(id);
    // An id without a stored preset, which mode 3 can offer, clears the caption instead of leaving
    // the previous algorithm's name.
    m_st->setText(p && p->OK() ? QString::fromLatin1(p->AlgName()) : QString());
}

void FXSelectPstID::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and the arrows reach the active control, other keys play notes.
    if (WindowKeys(this, event))
        return;
    // An Escape that gets this far is handled by QDialog, which ends exec and so lets ShowMe
    // delete the window.
    QDialog::keyPressEvent(event);
}

void FXSelectPstID::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x23, 0x23, 0x23));
}
