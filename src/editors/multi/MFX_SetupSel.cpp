/*
 * Lists multi numbers with their stored names and sends a picked row to global parameter 42. The
 * grid pulls its texts from the store through GetCaption, so the names are not copied here. ShowMe
 * sets TypeX, which Pick checks before it acts, and the note beside the grid tells when a pick was
 * refused.
 */
#include "editors/multi/MFX_SetupSel.h"

#include "platform/Canvas.h"
#include "state/Declaration_Module.h"
#include "editors/master/New_MasterModule.h"
#include "files/NQ1Class.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

// Becomes null if the window is deleted, and instance() then creates a new one.
QPointer<SetupSel> s_window;

} // namespace

SetupSel& SetupSel::instance() {
    if (!s_window)
        s_window = new SetupSel();
    return *s_window;
}

SetupSel::SetupSel() {
    SetUpForm(this, QStringLiteral("Select Multi"), QSize(kWidth, kHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setObjectName(QStringLiteral("SetupSel"));
    // Modal without a nested loop: no opener waits inside one while replies run.
    setWindowModality(Qt::ApplicationModal);
    SetOpenFlag(Declaration_Module::SetupSel_Win);
    SetCleanUpName("SetupSel");
    setFocusPolicy(Qt::StrongFocus);
    m_grid = new VtxGridControl(this);
    m_grid->setObjectName(QStringLiteral("SpGrid"));
    m_grid->setGeometry(5, 0, 227, 404);
    m_grid->DisplayType = 2;
    m_grid->RowHeight = 20;
    m_grid->HeadHeight = 24;
    m_grid->TextSize = 12;
    m_grid->Initialize(40, 170, 100, 2, 0xFF141618);
    m_grid->SetCustomColors(2, false);
    m_grid->setRows(kRows);
    // Rows count from 0 and show that same number. Without a store, or with nothing stored at the
    // row, the name is empty but the row remains. The store is looked up at each call, so a
    // replaced one needs no new wiring.
    m_grid->GetCaption = [](int row, int column) -> QString {
        if (column == 0)
            return QString::number(row);
        if (column != 1)
            return {};
        const NQ1Class* store = Declaration_Module::NQ1OBJ.get();
        const auto* multi = store ? NQ1Class::At(store->Multi, row) : nullptr;
        return multi ? QString::fromLatin1(multi->Name()) : QString();
    };
    // The column is dropped: picking the number does the same as picking the name.
    connect(m_grid, &VtxGridControl::ValueChanged, this, [this](int row, int) { Pick(row); });

    m_ok = new Button_Class(this);
    m_ok->setObjectName(QStringLiteral("ButOK"));
    m_ok->setGeometry(261, 373, 52, 20);
    m_ok->FontSize = 11;
    Global_Module::Set_But_RGB(*m_ok, 5);
    m_ok->SetCaption(QStringLiteral("OK"));
    connect(m_ok, &Button_Class::Click, this, &QWidget::close);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setGeometry(238, 10, 98, 120);
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("color: #F4C060; background: transparent;"));
}

void SetupSel::ShowMe(const QString& type) {
    TypeX = type;
    // A refusal left from an earlier opening must not greet the user.
    m_note->clear();
    show();
    raise();
    activateWindow();
}

QString SetupSel::Note() const {
    return m_note->text();
}

// The row index is itself the value sent, so row 12 puts 12. With a type other than "M" the pick
// is ignored and the note stays as it was.
void SetupSel::Pick(int row) {
    if (TypeX != QLatin1String("M"))
        return;
    // The global settings may have no control for the multi choice: then say so.
    if (New_MasterModule::PutGlobal(42, row))
        m_note->clear();
    else
        m_note->setText(tr("Nothing changed: the global settings take no multi number here."));
}

void SetupSel::keyPressEvent(QKeyEvent* event) {
    if (CloseKey(this, event))
        return;
    const int key = event->key();
    // Arrows leave here, before the piano command below could take them.
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Empty text, as from a bare modifier, and keys the command does not take fall through to
    // QWidget.
    if (const QString typed = Platform::TypedText(*event);
        !typed.isEmpty() && Commands::Run(Commands::Names::PianoPlayKey, typed))
        return;
    QWidget::keyPressEvent(event);
}

void SetupSel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x32, 0x34, 0x38));
}
