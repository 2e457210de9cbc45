#include "editors/performance/MixerP.h"

#include "platform/Canvas.h"
#include "state/Declaration_Module.h"
#include "editors/performance/MixComp.h"
#include "editors/performance/Mix_Module.h"
#include "editors/performance/MixerNQ1Class.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {

namespace D = Declaration_Module;

QPointer<MixerP> s_window;

} // namespace

MixerP& MixerP::instance() {
    if (!s_window)
        s_window = new MixerP();
    return *s_window;
}

MixerP::MixerP() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("MixerP"));
    setWindowTitle(QStringLiteral("Channel Mixer"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    setMinimumSize(64, 64);
    setMaximumSize(1126, kHeight);
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(D::MixerP_Win);
    SetForgetsEditAddress();
    m_mix = new MixerNQ1Class(this);
    m_mix->setGeometry(0, 0, 1126, 730);
    m_mix->LoadON = &LoadON;
    m_mix->DISREC = &DISREC;
    m_mix->Event_Open();
    m_mix->resize(1126, kHeight);
    // What the edit programs hold shows at once, also with the instrument off;
    // the activation's request run then brings the instrument's values.
    for (int c = 0; c < 16; ++c)
        m_mix->UpChannel(c);
    follow();
}

void MixerP::follow() {
    // The program common and organ windows ask for their channel themselves:
    // coming back from them, the mixer asks the master volumes only.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const QWidget* w = now ? now->window() : nullptr;
        if (w && w != this &&
            (w->objectName() == QLatin1String("PrgCOMM") || w->objectName() == QLatin1String("RQ8Win")))
            DISREC = true;
    });
    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::programPartChanged,
           [this](int channel, ModelNotifications::ProgramPart part) {
               if (part == ModelNotifications::ProgramPart::Common && channel >= 0 && channel < 16)
                   m_mix->UpChannel(channel);
           });
    Follow(&hub, &ModelNotifications::commonParameterChanged, [this](int channel, int parameter) {
        const NQ1ProgClass* p = EditObjects::Read().program(channel);
        if (!p || parameter < 0 || size_t(parameter) >= p->CMN_E.size())
            return;
        m_mix->xMIX_Parameter(channel, parameter, p->CMN_E[size_t(parameter)], false);
        // A new send type gives the send knob its range: the send is shown anew in it.
        if (parameter == 176 || parameter == 177) {
            const int send = parameter == 176 ? 86 : 87;
            m_mix->xMIX_Parameter(channel, send, p->CMN_E[size_t(send)], false);
        }
    });
    Follow(&hub, &ModelNotifications::programSelected,
           [this](int channel, int program) { m_mix->SetPrgChannel(channel, program); });
    Follow(&hub, &ModelNotifications::programArriving, [this](int channel, int) {
        if (channel >= 0 && channel < 16)
            m_mix->UpdateVolpChannel(channel);
    });
    Follow(&hub, &ModelNotifications::channelCaptionChanged,
           [this](int channel, const ModelNotifications::ChannelProgram&,
                  ModelNotifications::CaptionChange what) {
               if (what == ModelNotifications::CaptionChange::MixerDump)
                   m_mix->UpdateVolpChannel(channel);
           });
}

void MixerP::StartUp() {
    namespace N = Commands::Names;
    const auto open = [] { MixerP::instance().showMe(); };
    Commands::Register(N::SETUPEDITMixer, nullptr, [open] {
        open();
        return true;
    });
    Commands::Register(N::MainMixer, nullptr, open);
}

void MixerP::showMe() {
    show();
    raise();
    activateWindow();
}

void MixerP::onActivated() {
    if (LoadON) {
        setFocus();
        LoadON = false;
        return;
    }
    // A request that cannot go out (no instrument) must not cost the run its
    // time-out and its word on which channel did not answer.
    try {
        ModelOutbound::current().askPart(ModelOutbound::Part::MasterVolp, 0, 0);
    } catch (const std::exception& e) {
        Platform::LogError("mixer", e);
    }
    if (DISREC) {
        DISREC = false;
        return;
    }
    m_mix->ShowStatus(QString());
    Mix_Module::Start_Request_Mixer();
    setFocus();
}

void MixerP::onInstrumentReturned() {
    // The start-up that ended the return read the volumes, and the return
    // asks the channels it follows: the mixer asks the rest, each once.
    m_mix->ShowStatus(QString());
    Mix_Module::Start_Request_Mixer(true);
}

void MixerP::LoadMIXER() {
    m_mix->CommandMenuLoad(0, 0);
}

void MixerP::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x12, 0x22, 0x2B));
}

void MixerP::keyPressEvent(QKeyEvent* event) {
    // Escape and the close key (Ctrl+W) close it; other keys go to the notes.
    if (CloseKey(this, event))
        return;
    const QString key = Platform::TypedText(*event);
    const int code = key.isEmpty() ? -1 : key.at(0).unicode();
    if (Platform::IsEntryOrArrowKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (code > 0 && Commands::IsBound(Commands::Names::PianoPlayKey)) {
        Commands::Run(Commands::Names::PianoPlayKey, key);
        return;
    }
    QWidget::keyPressEvent(event);
}

void MixerP::closeEvent(QCloseEvent* event) {
    Mix_Module::StopRun();
    QWidget::closeEvent(event);
}
