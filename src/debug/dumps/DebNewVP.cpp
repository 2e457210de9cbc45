/*
 * Steps through the stored programs on a one-second timer, listing each usable one in the table
 * and running the commands that close the last control map and open the next. The position is
 * static, so it outlives the window, and Start and Stop only switch the timer. A step compares
 * m_shown with VinfoP_Win to tell whether the map was closed from outside the walk.
 */
#include "debug/dumps/DebNewVP.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ObjProgramClass.h"
#include "params/PVP_Class.h"
#include "platform/CommandNames.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {
QPointer<DebNewVP> s_window;
constexpr int kBar = 30; // the button strip under the list
} // namespace

DebNewVP& DebNewVP::instance() {
    if (!s_window)
        s_window = new DebNewVP();
    return *s_window;
}

bool DebNewVP::exists() {
    return !s_window.isNull();
}

DebNewVP::DebNewVP() {
    s_window = this;
    // Closing deletes the window, and the next instance() builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    resize(818, 544);
    LIST = new QTableWidget(this);
    LIST->setColumnCount(7);
    LIST->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Control"), QStringLiteral("Destination"),
                                     QString(), QStringLiteral("Subsystem"), QStringLiteral("MIDI CC"),
                                     QStringLiteral("Value")});
    // The sixth and seventh columns: MIDI CC and the entry's value.
    const int widths[] = {60, 60, 100, 60, 60, 60, 60};
    for (int c = 0; c < 7; ++c)
        LIST->setColumnWidth(c, widths[c]);
    LIST->verticalHeader()->hide();
    LIST->verticalHeader()->setDefaultSectionSize(20);
    LIST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BevelButton1 = new QPushButton(QStringLiteral("Start"), this);
    StopButton = new QPushButton(QStringLiteral("Stop"), this);
    Status = new QLabel(this);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { Timer1_Action(); });
    connect(BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { Stop_Action(); });
    // Lays the children out now that all of them exist. The handler doesn't read its event, so
    // null will do.
    resizeEvent(nullptr);
}

DebNewVP::~DebNewVP() {
    // Cleared at once, so exists() is false while the rest of the window is torn down.
    s_window = nullptr;
}

void DebNewVP::resizeEvent(QResizeEvent*) {
    LIST->setGeometry(0, 0, width(), height() - kBar);
    BevelButton1->setGeometry(4, height() - kBar + 3, 70, 24);
    StopButton->setGeometry(80, height() - kBar + 3, 70, 24);
    Status->setGeometry(160, height() - kBar + 3, width() - 164, 24);
}

bool DebNewVP::Walking() const {
    return m_timer->isActive();
}

void DebNewVP::BevelButton1_Action() {
    // Starting a running QTimer would begin its second again. The first step comes one interval
    // after Start.
    if (!m_timer->isActive())
        m_timer->start();
}

void DebNewVP::Stop_Action() {
    m_timer->stop();
}

void DebNewVP::Timer1_Action() {
    namespace D = Declaration_Module;
    // m_shown is set only when the last step left a map open, so a count of zero now means it has
    // been closed since. Clearing m_shown lets a later Start go on instead of stopping here again.
    if (m_shown && D::VinfoP_Win == 0) {
        // The user closed the program window: the walk ends with it.
        m_shown = false;
        m_timer->stop();
        Status->setText(QStringLiteral("Stopped at %1: the program window was closed").arg(test_PN));
        return;
    }
    // Tested before the increment, so the last number is still walked and the step after it ends
    // the walk.
    if (test_PN >= NQ1Class::kLastNumber) {
        m_timer->stop();
        Status->setText(QStringLiteral("The walk ended at program %1").arg(NQ1Class::kLastNumber));
        return;
    }
    // Counted up before use: from the initial 209 the first program looked at is 210.
    const int64_t m = ++test_PN;
    Status->setText(QStringLiteral("Program %1").arg(m));
    // Closes the walk's own map, then clears m_shown so that this is not taken for the user's
    // doing.
    Commands::Run(Commands::Names::ProgramControlMapClose);
    m_shown = false;
    std::shared_ptr<const ObjProgramClass> program;
    if (const auto& store = D::NQ1OBJ; store && m >= 0 && m < int64_t(store->Program.size()))
        program = store->Program[size_t(m)].shared();
    // An empty or unusable program still takes its step, and the list keeps the rows it had.
    if (!program || !program->OK())
        return;
    // A description object of the walk's own: the channel's stays as it is.
    PVP_Class pvp;
    const std::vector<QStringList> rows = pvp.pvpDebug(program);
    // The row count comes first, since the table takes items only for rows it has.
    LIST->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 7 && c < rows[size_t(r)].size(); ++c)
            LIST->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][c]));
    Commands::Run(Commands::Names::ProgramControlMapOf, m, D::CUR_CHANNEL);
    // Read after the command: if no map came up, the next step must not treat it as closed.
    m_shown = D::VinfoP_Win > 0;
}

void DebNewVP::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}
