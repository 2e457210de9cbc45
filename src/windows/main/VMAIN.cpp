#include "windows/main/VMAIN.h"

#include "files/NQ1Class.h"
#include "librarian/CommandModule.h"
#include "librarian/Menu_Module.h"
#include "midi/Connection.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "platform/Canvas.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/Graphics.h"
#include "platform/MenuBar.h"
#include "platform/NestedLoop.h"
#include "platform/ShutDown.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/EditorFront.h"
#include "state/Win_Manage_Module.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/skin/Pictures.h"
#include "windows/main/BankCont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace {

QPointer<VMAIN> s_main;

constexpr int kBarHeight = 20;

// The status bar: its tile every 40 pixels.
class BottomBarCanvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Graphics g(p, width(), height());
        const auto tile = Pictures::BankBarPicHB();
        if (!tile) {
            p.fillRect(rect(), QColor(0x23, 0x23, 0x23));
            return;
        }
        for (int x = 0; x <= width(); x += 40)
            g.drawPicture(tile.get(), x, 0);
    }
};

StatClass* statusLabel(QWidget* bar, int left, int width) {
    auto* s = new StatClass(bar);
    s->TextColor = qRgb(0xDA, 0xDA, 0xDA);
    s->FontSize = 12;
    s->setGeometry(left, 3, width, 15);
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    return s;
}

} // namespace

VMAIN& VMAIN::instance() {
    if (!s_main) {
        s_main = new VMAIN();
        s_main->show();
    }
    return *s_main;
}

bool VMAIN::exists() {
    return !s_main.isNull();
}

VMAIN::VMAIN() {
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(560, 590);
    setMaximumSize(32000, 32000);
    resize(1009, 640);
    // Bound before the bank browser greys out the buttons of missing commands.
    namespace N = Commands::Names;
    Commands::Register(N::MainParams, this, [] { Commands::Run(N::ProgramInfo); });
    Commands::Register(N::PROGRAMEDITCommon, this, [] {
        Commands::Run(N::ProgramEdit, Declaration_Module::CUR_CHANNEL, true);
        return true;
    });
    Commands::Register(N::PROGRAMEDITLayer, this, [] {
        Commands::Run(N::LayerEdit, Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER, true);
        return true;
    });
    // The mixer dump names every channel's program: opening an editor no
    // longer selects program 1 first.
    connect(&ModelNotifications::instance(), &ModelNotifications::masterBlockChanged, this,
            [](ModelNotifications::MasterBlock block) {
                if (block == ModelNotifications::MasterBlock::Mixer && Win_Manage_Module::NQ1_Mode == 0)
                    CommandModule::Loaded_PN = 1;
            });
    auto* client = new QWidget(this);
    setCentralWidget(client);
    m_bank = new BankCont(client);
    m_bar = new BottomBarCanvas(client);
    m_bar->setGeometry(0, height() - kBarHeight, 1015, kBarHeight);
    Stat = statusLabel(m_bar, 12, 136);
    StatC = statusLabel(m_bar, 160, 56);
    StatP = statusLabel(m_bar, 222, 55);
    StatO = statusLabel(m_bar, 289, 604);
    // A note longer than the line shows whole in the line's tip.
    StatO->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // The connection to the instrument, as MIDI Setup shows it.
    StatO->setCaption(Connection::instance().text());
    connect(&Connection::instance(), &Connection::changed, this,
            [this](const QString& text) { StatO->setCaption(text); });
    connect(m_bank, &BankCont::Note, this, &VMAIN::note);
    connect(m_bank, &BankCont::ModeTold, this, [this] { m_modeToldAt = Clock(); });
    // Said where the user acted: here only when that is this window.
    connect(&ModelNotifications::instance(), &ModelNotifications::statusNote, this,
            [](const QString& text) { Platform::SayWhereTheUserActs(text); });
    // Closing the editors under a box, menu, dialog or drag would pull the
    // window from under the code that waits in it.
    Commands::Register(
        Commands::Names::ModeSelect, this, BankCont::Tarvo_SelectMode,
        Commands::Waits{tr("The mode does not change while a question, menu or wait is open.")});
    Commands::Register(Commands::Names::MainWindowAsks, this, [this] { return static_cast<QWidget*>(this); });
    StatO->setObjectName(QStringLiteral("ConnectionStatus"));
    // A command refused under a box, menu, dialog or drag over this window says so here.
    Platform::BindLoopNotice(
        [self = QPointer<VMAIN>(this)](const QString& text) {
            if (self)
                self->note(text);
        },
        this);
    Event_Open();
}

VMAIN::~VMAIN() {
    Platform::BindLoopNotice(nullptr);
    if (QuitsWhenGone && QCoreApplication::instance() && !QCoreApplication::closingDown())
        QCoreApplication::quit();
}

void VMAIN::Event_Open() {
    setWindowTitle(QStringLiteral("NQ2 SE Editor"));
    if (Platform::MenuBar* bar = Platform::MenuBar::InForce()) {
        setMenuBar(bar->widget());
        // The entry acts on this window while it is the one in front.
        Commands::Register(Commands::Names::ViewFullScreen, this, [this] {
            if (QApplication::activeWindow() != this)
                return false;
            setWindowState(windowState() ^ Qt::WindowFullScreen);
            return true;
        });
        bar->Item(QStringLiteral("ViewFullScreen")).setEnabled(true);
    }
    m_bank->Arrange_Me(0);
    ResizeMe();
    // Ask who is there; auto-connect a second later unless an instrument answered.
    ModelOutbound::current().sendCommand(ModelOutbound::Command::Poll);
}

void VMAIN::showMe() {
    show();
    raise();
    activateWindow();
}

void VMAIN::ResizeMe() {
    QWidget* client = centralWidget();
    const int w = client->width(), h = client->height();
    m_bar->setGeometry(0, h - kBarHeight, w, kBarHeight);
    m_bank->setGeometry(0, 0, w, h - kBarHeight);
}

void VMAIN::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ResizeMe();
}

void VMAIN::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x23, 0x23, 0x23));
}

void VMAIN::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Every activation, our own prompts' included: the next edit message
    // goes out with its whole address.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ModelOutbound::current().forgetEditAddress();
}

void VMAIN::onActivated() {
    if (std::exchange(NoDump, false))
        return;
    // A mode change told the instrument the mode as it closed the editors: the
    // activation their going gives back to this window tells it no second time.
    const bool told = m_modeToldAt >= 0 && Clock() - m_modeToldAt < kFocusGivenBackMs;
    m_modeToldAt = -1;
    if (!told)
        ModelOutbound::current().sendCommand(ModelOutbound::Command::Mode, Win_Manage_Module::NQ1_Mode);
    EditorFront::CameToFront(1);
}

// The activation a question over the window passed over was the one the flag
// stood for: it does not skip a second one.
void VMAIN::onActivationPassedOver() {
    NoDump = false;
}

void VMAIN::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && (windowState() & Qt::WindowFullScreen))
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    // Rename (disabled there, so its key comes here) has nothing to act on in
    // a factory slot: said as the Write dialog says it.
    const bool rename = QKeySequence(event->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_N);
    if (rename && ShowsFactoryObject()) {
        Platform::TellUser(this, tr("1 to 4095 are factory slots"));
        return;
    }
    if (event->key() == Qt::Key_Delete && Win_Manage_Module::NQ1_Mode <= 1) {
        DeleteShownObject();
        return;
    }
    // Rename is disabled: the Edit menu may not have followed the display
    // yet (the start-up's program), so what the display shows decides.
    if (rename && Win_Manage_Module::NQ1_Mode <= 1 && Win_Manage_Module::FRMcur == 1 &&
        Win_Manage_Module::FRM_Rename.isEmpty()) {
        EditorFront::CameToFront(1);
        if (!Win_Manage_Module::FRM_Rename.isEmpty()) {
            Win_Manage_Module::FRM_Function(QStringLiteral("r"));
            return;
        }
        Platform::SayWhereTheUserActs(Win_Manage_Module::NQ1_Mode == 0
                                          ? tr("Nothing to rename: no stored program is shown.")
                                          : tr("Nothing to rename: no stored multi is shown."));
        return;
    }
    // The computer-keyboard note player; keys are never consumed here.
    if (const QString typed = Platform::TypedText(*event); !typed.isEmpty())
        Commands::Run(Commands::Names::PianoPlayKey, typed);
    QMainWindow::keyPressEvent(event);
}

void VMAIN::DeleteShownObject() {
    const bool programs = Win_Manage_Module::NQ1_Mode == 0;
    const int64_t shown = shownNumber();
    const auto store = Declaration_Module::NQ1OBJ;
    const bool stored = store && (programs ? NQ1Class::Filled(store->Program, shown) != nullptr
                                           : NQ1Class::Filled(store->Multi, shown) != nullptr);
    if (!stored) {
        Platform::SayWhereTheUserActs(programs ? tr("Nothing to delete: no stored program is shown.")
                                               : tr("Nothing to delete: no stored multi is shown."));
        return;
    }
    // What the list's own Delete does: a factory object refused with a word,
    // a user one deleted once the user says so.
    if (programs)
        Menu_Module::HandlerPopUpInBank(5, shown, this);
    else
        Menu_Module::HandlerPopUpSetupInBank(5, shown, this);
}

// The program (program mode) or multi (multi mode) the window shows; 0 for none.
int64_t VMAIN::shownNumber() {
    namespace D = Declaration_Module;
    const int mode = Win_Manage_Module::NQ1_Mode;
    const int channel = D::CUR_CHANNEL;
    return mode == 0   ? (channel >= 0 && channel < 16 ? D::CUR_Prg[size_t(channel)] : 0)
           : mode == 1 ? D::CUR_SetNo
                       : 0;
}

bool VMAIN::ShowsFactoryObject() {
    const int64_t shown = shownNumber();
    return shown >= 1 && shown < 4096;
}

bool VMAIN::Event_CancelClose() {
    if (JustQuit || Win_Manage_Module::Pref_StartUp[2] == 1)
        return false;
    bool yes = false;
    {
        PromptGuard guard(this);
        yes = Platform::AskUser(this, tr("Are you sure you want to exit?"));
    }
    JustQuit = yes;
    return !yes;
}

void VMAIN::note(const QString& text) {
    // A note takes the connection's place for a while.
    StatO->setCaption(text);
    QTimer::singleShot(10000, this, [this, text] { noteEnded(text); });
}

void VMAIN::noteEnded(const QString& text) {
    if (StatO->Caption() == text)
        StatO->setCaption(Connection::instance().text());
}

void VMAIN::closeEvent(QCloseEvent* event) {
    // Quitting takes every window along: not while a box, menu or wait runs.
    if (Platform::NestedLoop::Runs()) {
        event->ignore();
        Platform::SayWhereTheUserActs(tr("The program does not exit while a question, menu or wait is open."));
        return;
    }
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    // The quit begins here: the windows it closes next ask the instrument
    // nothing, and no wait starts.
    Platform::ShutDown::Begin();
    event->accept();
}
