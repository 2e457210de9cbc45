/*
 * Lets the user pick an intonation table and puts its number into the parameter the window was
 * opened for. ShowMe stores the mode first; ApplyToTarget then uses it to find the target, 711 for
 * the global parameter and 701 for the program's. The window is application modal and deletes
 * itself on close, so instance() builds a new one once the QPointer has gone null.
 */
#include "editors/performance/PatIntEdit.h"

#include "state/Declaration_Module.h"
#include "editors/master/New_MasterModule.h"
#include "midi/ProtocolCodes.h"
#include "params/New_ProgramModule.h"
#include "params/ProgCommExtraModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QLabel>
#include <QPointer>

namespace D = Declaration_Module;

namespace {

// User tables start at 32, as the instrument numbers them.
constexpr ObjectChooser::Kind kTables{int(ObjectType::IntonationTable), "All Tables:", 32, 132, 20};
constexpr int64_t kGlobalLast = 2048; // what the global "Intonation" takes

QPointer<PatIntEdit> s_window;

} // namespace

PatIntEdit& PatIntEdit::instance() {
    if (!s_window)
        s_window = new PatIntEdit();
    return *s_window;
}

void PatIntEdit::StartUp() {
    // This hook is fixed to the program's parameter, while the command below leaves the mode to
    // its caller.
    ProgCommExtraModule::ShowIntonationSelect = [] { instance().ShowMe(14, 701); };
    Commands::Register(Commands::Names::IntonationChooser, nullptr, [](int mode) { instance().ShowMe(14, mode); });
}

PatIntEdit::PatIntEdit() : EditorWindow(kTables) {
    setObjectName(QStringLiteral("PatIntEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Intonation Table Select"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(2000, 2000);
    SetOpenFlag(D::PatIntEdit_win);
    SetCleanUpName("PatIntEdit");
    SetForgetsEditAddress();
    Grid()->setGeometry(0, 22, 193, 364);
    Grid()->Initialize(40, 130, 0, 2, 0xFF141618);
    Grid()->SetCustomColors(9, false);
    ButSEARCH()->move(131, 2);
    SetCyclingViews(4);
    Stat()->hide();
    m_none = new Button_Class(this);
    m_none->setGeometry(214, 368, 95, 18);
    m_none->FontSize = 11;
    Global_Module::Set_But_RGB(*m_none, 95);
    m_none->SetCaption(QStringLiteral("SELECT NONE "));
    connect(m_none, &Button_Class::Click, this, [this] {
        // ApplyToTarget reads this window's ModeX, so it comes before close(), which leads to the
        // window's deletion.
        ApplyToTarget(0);
        close();
    });
    resize(kWidth, kHeight);
    GridShow_Type(1);
}

void PatIntEdit::ShowMe(int64_t domain, int64_t mode) {
    DomX = domain;
    ModeX = mode;
    setWindowTitle(QStringLiteral("Intonation Select"));
    Grid()->PaintMe();
    show();
    raise();
    activateWindow();
}

void PatIntEdit::ApplyToTarget(int64_t id) {
    if (id > 0) {
        // Splits the id by 128: 300 gives 2 and 44. An id of 0 leaves both as they were.
        MBn = id / 128;
        MPr = id % 128;
    }
    if (ModeX == 711) {
        if (id > kGlobalLast) {
            Platform::TellUser(this, QStringLiteral("Intonation table %1 cannot be the global intonation: it takes tables "
                                              "0 to %2.")
                                   .arg(id)
                                   .arg(kGlobalLast));
            // Returning here keeps the refused number out of the global parameter.
            return;
        }
        if (VtXVirPRGCont* c = New_MasterModule::Slot(12))
            c->PutValue(0, 0, id);
    } else if (ModeX == 701) {
        // The channel is read when the table is chosen, not when the window was opened. If there
        // is no control in the slot, nothing is written.
        if (const auto& c = New_ProgramModule::VTXCOM[400])
            c->PutValue(D::CUR_CHANNEL, 0, id);
    }
}

void PatIntEdit::onActivated() {
    Grid()->setFocus();
}

void PatIntEdit::resizeEvent(QResizeEvent* event) {
    ObjectChooser::resizeEvent(event);
    // m_none is null until the constructor has made it, so an earlier resize must not touch it.
    if (m_none)
        m_none->move(m_none->x(), height() - 40);
}
