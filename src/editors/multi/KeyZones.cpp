/*
 * Draws a program's layer key ranges as rows of a strip and writes dragged ends back to the
 * layers. The command handler sets the reference, shows the window and calls ShowMe("L"), which
 * fills the rows from the model and fits the window to them. A drag runs the other way: the
 * strip's signals reach KeyZ_ValueChangedL or KeyZ_ValueChangedR, which put the key through layer
 * row 106 or 107 and then refill. Model notifications for the shown channel end in the same
 * refill, so the model decides what is drawn.
 */
#include "editors/multi/KeyZones.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/KeyZoneClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

namespace D = Declaration_Module;

// Turns null by itself when the window is deleted on close, so instance() builds a new one instead
// of returning a dangling pointer.
QPointer<KeyZones> s_window;

// The row numbers beside the strip.
class RowNumbers final : public QWidget {
public:
    // The reference stays valid because the window is also this widget's ancestor and deletes it.
    RowNumbers(const KeyZones& window, QWidget* parent) : QWidget(parent), m_window(window) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(0xB6, 0xB6, 0xB6));
        // "1." has its baseline at 52 and later numbers follow one kRowPitch apart, in step with
        // the strip's rows. CCount is read while painting, so a new count shows after a repaint.
        for (int i = 0; i < m_window.CCount; ++i)
            p.drawText(7, 52 + KeyZoneClass::kRowPitch * i, QString::number(i + 1) + QLatin1Char('.'));
    }

private:
    const KeyZones& m_window;
};

} // namespace

KeyZones& KeyZones::instance() {
    if (!s_window)
        s_window = new KeyZones();
    return *s_window;
}

void KeyZones::StartUp() {
    Commands::Register(Commands::Names::ProgramKeyZones, nullptr, [] {
        KeyZones& w = instance();
        // Done at each opening, because a window closed in the meantime was deleted and instance()
        // may have made another.
        Commands::Run(Commands::Names::ProgramCommonClosesWith, &w);
        // Shown first: the strip opens every row's high key when it is first shown.
        w.SetRef(EditObjects::CurrentLayer());
        w.show();
        w.ShowMe(QStringLiteral("L"));
        w.raise();
        w.activateWindow();
    });
}

KeyZones::KeyZones() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Key Zones"));
    setWindowFlags(Qt::Sheet | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("KeyZones"));
    setFixedSize(kFormWidth, kFormHeight);
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(D::KeyZones_Win);
    SetCleanUpName("KeyZones");

    m_keyZ = new KeyZoneClass(this);
    m_keyZ->setObjectName(QStringLiteral("KeyZ"));
    m_keyZ->ChannelCount = 0;
    m_keyZ->setGeometry(35, 0, 752, 338);
    m_chno = new RowNumbers(*this, this);
    m_chno->setObjectName(QStringLiteral("Chno"));
    m_chno->setGeometry(0, 0, 31, 463);
    m_exitC = new Button_Class(this);
    m_exitC->setObjectName(QStringLiteral("ExitC"));
    m_exitC->SetCaption(QStringLiteral("OK"));
    m_exitC->Bold = true;
    m_exitC->FontSize = 10;
    m_exitC->RC = m_exitC->GC = m_exitC->BC = 35;
    m_exitC->setGeometry(515, 401, 52, 18);
    Global_Module::Set_But_RGB(*m_exitC, 5);
    m_exitC->setGeometry(515, 401, 52, 20);

    connect(m_keyZ, &KeyZoneClass::ValueChangedL, this, &KeyZones::KeyZ_ValueChangedL);
    connect(m_keyZ, &KeyZoneClass::ValueChangedR, this, &KeyZones::KeyZ_ValueChangedR);
    connect(m_exitC, &Button_Class::Click, this, &QWidget::close);

    // The rows follow the program: a received or edited layer, layers added or removed.
    auto& hub = ModelNotifications::instance();
    // Typex is empty until the first ShowMe, so notices that come before it leave the strip alone,
    // as do those for other channels.
    const auto refill = [this](int channel) {
        if (channel == m_ref.channel && Typex == QLatin1String("L"))
            ShowMe(Typex);
    };
    Follow(&hub, &ModelNotifications::layerChanged, [refill](int channel, int) { refill(channel); });
    Follow(&hub, &ModelNotifications::layerParameterChanged, [refill](int channel, int, int parameter) {
        if (parameter == 106 || parameter == 107)
            refill(channel);
    });
    Follow(&hub, &ModelNotifications::programPartChanged,
           [refill](int channel, ModelNotifications::ProgramPart) { refill(channel); });
    // The reference has to move before refill compares channels. With channel 0 shown and the
    // current layer now on channel 3, a notice for 3 passes; in the reverse order it would be
    // dropped.
    Follow(&hub, &ModelNotifications::programSelected, [this, refill](int channel, int) {
        m_ref = EditObjects::CurrentLayer();
        refill(channel);
    });
}

void KeyZones::ShowMe(const QString& type) {
    Typex = type;
    if (type == QLatin1String("L"))
        fill();
    fitToRows();
    m_chno->update();
}

namespace {

// A layer the instrument has not sent yet holds no block to read a range from.
const LayerIntClass* receivedLayer(int channel, int layer) {
    // Null stands both for a missing layer and for one whose block is too short, so callers need a
    // single test.
    const LayerIntClass* l = EditObjects::Read().layer(channel, layer);
    return l && l->MLbL.size() >= LayerIntClass::kBlockSize ? l : nullptr;
}

} // namespace

void KeyZones::fill() {
    const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel);
    // Clamped in 64 bits before narrowing: a missing program or a negative count gives 0 rows, and
    // a count above kMaxRows is cut to it.
    CCount = p ? int(std::clamp<int64_t>(p->ProgramLayerNo, 0, KeyZoneClass::kMaxRows)) : 0;
    m_keyZ->ChannelCount = CCount;
    m_keyZ->Initialize();
    // The row number is the layer index. SetValueLR gets the right end (107) before the left one
    // (106), the reverse of the order in its name.
    for (int i = 0; i < CCount; ++i)
        if (const LayerIntClass* l = receivedLayer(m_ref.channel, i))
            m_keyZ->SetValueLR(i, int(l->lprm_107_KeyZoneR()), int(l->lprm_106_KeyZoneL()));
}

// Everything hangs on the strip's current height. At 338 the window becomes 384 high and the
// button sits at 352, ending at 372. The fixed size set here replaces the constructor's.
void KeyZones::fitToRows() {
    const int h = m_keyZ->height();
    m_keyZ->setGeometry(35, 0, KeyZoneClass::kWidth, h);
    setFixedSize(m_keyZ->x() + m_keyZ->width(), h + 46);
    m_exitC->move(515, h + 14);
    m_chno->setGeometry(0, 0, 31, h);
}

void KeyZones::KeyZ_ValueChangedL(int row) {
    if (Typex != QLatin1String("L"))
        return;
    // The dragged key must be read and stored before ShowMe, which overwrites the strip's values
    // from the layer. Without a control or a received block the write is skipped.
    if (auto& c = New_ProgramModule::VTXLAY[106]; c && receivedLayer(m_ref.channel, row))
        c->PutValue(m_ref.channel, row, m_keyZ->ValueL[size_t(row)]);
    // A key the row refused leaves the strip showing what the layer holds.
    ShowMe(Typex);
}

void KeyZones::KeyZ_ValueChangedR(int row) {
    if (Typex != QLatin1String("L"))
        return;
    if (auto& c = New_ProgramModule::VTXLAY[107]; c && receivedLayer(m_ref.channel, row))
        c->PutValue(m_ref.channel, row, m_keyZ->ValueR[size_t(row)]);
    ShowMe(Typex);
}

void KeyZones::onActivated() {
    setFocus();
    DeclineActivation();
}

void KeyZones::keyPressEvent(QKeyEvent* e) {
    // The editors' keys: Escape closes, Return and the arrows reach the active control, others play.
    const QString key = Win_Manage_Module::KeyCodeText(*e);
    // The handler may close the window. Qt defers the deletion, so isVisible() can still be asked
    // afterwards, and a closed window passes the key no further.
    const bool done =
        Win_Manage_Module::Win_Key_Down(this, 0, 0, key, e->modifiers().testFlag(Qt::ControlModifier));
    if (!done && isVisible())
        QWidget::keyPressEvent(e);
}

void KeyZones::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(0x19, 0x1A, 0x1C));
}
