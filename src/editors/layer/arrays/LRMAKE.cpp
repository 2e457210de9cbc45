/*
 * Moves the output levels of a program's layers together with one knob. ShowSelf copies the levels
 * from the model into the knob's lmValue and takes them as its group, then asks the instrument for
 * fresh data. Layers announced by the model come back through UpdateControls, which renews that
 * group. A turn of the knob runs the other way: ParLM_ValueChanged asks for the group change, and
 * ParLM_GroupChanged puts each resulting level through the layer page control. m_ref.channel and
 * CCount bound what is read and written.
 */
#include "editors/layer/arrays/LRMAKE.h"

#include "windows/frame/OperationWindow.h"
#include "state/Declaration_Module.h"
#include "editors/layer/arrays/LRARR.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "params/GEN_StrLayer_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ParameterLAYM.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>

#include <algorithm>

namespace D = Declaration_Module;

namespace {

// Becomes null by itself when the window is deleted, so exists() stays right and instance() can
// build a new one.
QPointer<LRMAKE> s_window;

} // namespace

LRMAKE& LRMAKE::instance() {
    if (!s_window)
        s_window = new LRMAKE();
    return *s_window;
}

bool LRMAKE::exists() {
    return !s_window.isNull();
}

void LRMAKE::StartUp() {
    // Program Common's Edit menu opens it over every layer of the program.
    Commands::Register(Commands::Names::LayerMixMaker, nullptr, [] {
        // Turns a count into a last index: 5 layers give 4. With no layers this passes 0, and
        // ShowSelf lowers it to -1, so its loop runs for no layer.
        LRMAKE::instance().ShowSelf(std::max(0, EditObjects::Read().layerCount(D::CUR_CHANNEL) - 1));
    });
}

LRMAKE::LRMAKE() {
    SetUpForm(this, QStringLiteral("Untitled"), QSize(kWidth, kHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                  Qt::CustomizeWindowHint);
    setObjectName(QStringLiteral("LRMAKE"));
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(D::LRMake_Win);
    SetCleanUpName("LRMAKE");
    GEN_StrLayer_Module::LoadVLYRLabels();

    const struct {
        const char* caption;
        int left;
    } buttons[4] = {{"Receive", 4}, {"Write", 65}, {"Keymaps", 144}, {"Control", 205}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new Button_Class(this);
        b->Style = 0;
        b->RC = 15;
        b->GC = 30;
        b->BC = 50;
        b->FontSize = 10;
        b->Bold = false;
        b->TextColor = qRgb(0xFF, 0xFF, 0xFF);
        b->setFocusPolicy(Qt::NoFocus);
        b->SetCaption(QString::fromLatin1(buttons[i].caption));
        b->setGeometry(buttons[i].left, 4, 58, 18);
        ButC[size_t(i)] = b;
        connect(b, &Button_Class::Click, this, [this, i] { ButC_Click(i); });
    }
    ButC[0]->setToolTip(QStringLiteral("Receive all layers data"));
    auto* dim = new QGraphicsOpacityEffect(ButC[1]);
    dim->setOpacity(0.35);
    ButC[1]->setGraphicsEffect(dim);
    // Has to follow setGraphicsEffect, because showWriteCommand uses the button's effect without a
    // null check.
    showWriteCommand();

    ParLM = new ParameterLAYM(this);
    ParLM->setGeometry(4, 26, 132, 78);
    ParLM->CntType = ParameterControl::Knob;
    ParLM->ParamType = kLevel;
    ParLM->Min = -96;
    ParLM->Max = 24;
    ParLM->ValueLabWidth = 100;
    ParLM->HasBevel = true;
    ParLM->SliderSize = 100;
    ParLM->GoupON = true;
    ParLM->Index = 0;
    connect(ParLM, &ParameterControl::ValueChanged, this, [this](int64_t v) { ParLM_ValueChanged(v); });
    connect(ParLM, &ParameterLAYM::GroupChanged, this,
            [this](const QVector<int64_t>& levels) { ParLM_GroupChanged(levels); });
    connect(ParLM, &ParameterControl::Pop_Cnt, this, [this] { ParLM->PopCnt(); });

    // Receiving and ReceiveData use this pointer unchecked, so it is created here, before the
    // window can be shown.
    m_receive = new OperationLine(this, nullptr);
    followModel();
}

// Announcements for other channels are dropped, since lmValue holds the levels of one channel
// only. On a program selection the channel is read again from the current layer, not taken from
// the signal's arguments.
void LRMAKE::followModel() {
    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::layerChanged, [this](int ch, int layer) {
        if (ch == m_ref.channel)
            UpdateControls(layer);
    });
    // A channel chosen on the main window or by the instrument is the one edited now.
    Follow(&hub, &ModelNotifications::programSelected,
           [this](int, int) { m_ref = EditObjects::CurrentLayer(); });
}

// ---- Showing and receiving -------------------------------------------------

// Until a window writes programs, the command is shown greyed out.
void LRMAKE::showWriteCommand() {
    const bool bound = Commands::IsBound(Commands::Names::ProgramWrite);
    ButC[1]->setEnabled(bound);
    // The opacity effect stays attached and is only switched: on while the command is unbound, off
    // once it is bound.
    ButC[1]->graphicsEffect()->setEnabled(!bound);
}

void LRMAKE::ShowSelf(int lastLayer) {
    showWriteCommand();
    // The maker works on the program the program common window edits, and closes with it.
    Commands::Run(Commands::Names::ProgramCommonClosesWith, this);
    m_ref = EditObjects::CurrentLayer();
    // Sets the knob to 0 without reporting a change; a reported one would run ParLM_ValueChanged
    // and write levels before the new ones are loaded.
    LRARR::Display(*ParLM, 0);
    // Only layers the program has.
    CCount = std::min(lastLayer, EditObjects::Read().layerCount(m_ref.channel) - 1);
    // Clears the levels of the program shown before, so entries past CCount or without a layer
    // object hold 0.
    ParLM->lmValue.fill(0);
    for (int i = 0; i <= CCount; ++i)
        if (const LayerIntClass* l = EditObjects::Read().layer(m_ref.channel, i))
            ParLM->lmValue[size_t(i)] = l->DAT_L[kLevel];
    // Must come after the loop, as the group is taken from the levels just filled in.
    ParLM->SetGroups();
    show();
    raise();
    activateWindow();
    // Asked last, so the window already shows the levels the model holds while the instrument's
    // answers are still to come.
    ReceiveData();
}

bool LRMAKE::Receiving() const {
    return m_receive->Running();
}

// The channel is copied at the start, so a channel change during the transfer does not redirect
// the remaining requests. The operation starts with a single step, because the number of layers is
// known only after the common part has come; that step's took then appends the rest.
void LRMAKE::ReceiveData(bool byUser) {
    const int channel = m_ref.channel;
    auto build = [this, channel] {
        InstrumentOperation::Step common;
        common.send = [channel] {
            ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
            return true;
        };
        common.await = OperationAwait::Part(channel, ModelNotifications::ProgramPart::Common);
        common.waitsFor = QStringLiteral("the program of channel %1").arg(channel + 1);
        common.done = QStringLiteral("the program's common part came");
        // The common part says how many layers there are to fetch.
        common.took = [this, channel] {
            const int count = EditObjects::Read().layerCount(channel);
            // CCount belongs to the channel on show, so it is left alone if the user has moved to
            // another one meanwhile.
            if (channel == m_ref.channel)
                CCount = count - 1;
            InstrumentOperation* op = m_receive->Operation();
            // Without a running operation nothing is appended. A count of 3 adds requests for
            // layers 0, 1 and 2, worded to the user as layers 1 to 3.
            for (int layer = 0; op && layer < count; ++layer) {
                InstrumentOperation::Step ask;
                // Captures by value, because the step is kept and its send runs after this loop
                // variable is gone.
                ask.send = [channel, layer] {
                    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramLayer, 0, channel, layer);
                    return true;
                };
                ask.await = OperationAwait::OfLayer({channel, layer});
                ask.waitsFor =
                    QStringLiteral("layer %1 of the program of channel %2").arg(layer + 1).arg(channel + 1);
                ask.done = QStringLiteral("layer %1 came").arg(layer + 1);
                op->append(ask);
            }
            return true;
        };
        return std::vector<InstrumentOperation::Step>{common};
    };
    if (byUser)
        m_receive->StartAsked(build);
    else
        m_receive->Start(build);
}

// Ignores a layer the channel does not have or one beyond the end of lmValue. SetGroups has to
// follow the store, or the next turn would still start from the old level.
void LRMAKE::UpdateControls(int a) {
    const LayerIntClass* l = EditObjects::Read().layer(m_ref.channel, a);
    if (!l || a >= int(ParLM->lmValue.size()))
        return;
    ParLM->lmValue[size_t(a)] = l->DAT_L[kLevel];
    ParLM->SetGroups();
}

// ---- The knob --------------------------------------------------------------

void LRMAKE::ParLM_ValueChanged(int64_t value) {
    LRARR::Display(*ParLM, value);
    ParLM->GroupChange();
}

void LRMAKE::ParLM_GroupChanged(const QVector<int64_t>& levels) {
    // The entry can be empty; then the turn is logged and no layer is touched.
    VtXVirPRGCont* level = New_ProgramModule::VTXLAY[kLevel].get();
    if (!level) {
        Platform::LogError("LRMAKE", "no layer page control for the level; nothing stored or sent");
        return;
    }
    const int channel = m_ref.channel;
    // Every layer takes its level, also one that stays as it is (held at an
    // end of the range): the instrument hears the whole group at each step.
    for (int j = 0; j <= CCount && j < levels.size(); ++j)
        if (EditObjects::Read().layer(channel, j))
            level->PutValue(channel, j, levels[j]);
}

void LRMAKE::ButC_Click(int index) {
    switch (index) {
    case 0:
        ReceiveData(true);
        break;
    // Checks the binding again, since the button's enabled state is refreshed only at construction
    // and in ShowSelf.
    case 1:
        // The program common window's Write: the same command.
        if (Commands::IsBound(Commands::Names::ProgramWrite))
            Commands::Run(Commands::Names::ProgramWrite);
        break;
    case 2:
    case 3: {
        // Button 2 picks page 0 and button 3 page 1. The array gets the same last layer as the
        // knob and the knob's parameter, 76.
        LRARR& array = LRARR::instance();
        array.PageP->setCurrentIndex(index - 2);
        array.ShowMe(CCount, int(ParLM->ParamType));
        break;
    }
    default:
        break;
    }
}

// ---- Keys and painting -----------------------------------------------------

void LRMAKE::keyPressEvent(QKeyEvent* event) {
    // The closing key is tried first, so it does not reach the knob.
    if (CloseKey(this, event))
        return;
    KeyDown(Win_Manage_Module::KeyCodeText(*event), event->modifiers() & Qt::ControlModifier);
}

bool LRMAKE::KeyDown(const QString& key, bool commandKey) {
    // The arrows and Return belong to the knob: handed to the active control
    // of another window, they would edit a layer nobody is looking at.
    switch (key.isEmpty() ? 0 : key.at(0).unicode()) {
    case 3:
    case 13:
        ParLM->PopCnt();
        return true;
    // Codes 28 and 31 step the knob down by one, 29 and 30 up by one.
    case 28:
    case 31:
        ParLM->Increment(-1);
        return true;
    case 29:
    case 30:
        ParLM->Increment(1);
        return true;
    // An empty key was turned into 0 above, so it lands here with the other keys the knob does not
    // use.
    default:
        return Win_Manage_Module::Win_Key_Down(this, 0, 0, key, commandKey);
    }
}

void LRMAKE::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x19, 0x1A, 0x1C));
}
