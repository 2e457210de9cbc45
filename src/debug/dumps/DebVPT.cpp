/*
 * Prints one channel's VPTClass as two text dumps beside a fixed listing built from a table in the
 * code. ShowChannel picks the table by the channel box and passes it to DisplayVP, which has
 * InfoText and VpText format it. This happens once when the window is built and then on each press
 * of Show, so turning the channel box alone changes nothing on screen.
 */
#include "debug/dumps/DebVPT.h"

#include "state/Declaration_Module.h"
#include "debug/Debug_Module.h"
#include "params/VP_Module.h"
#include "params/VPTClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

QPointer<DebVPT> s_window;

// Counts come from the instrument: never past the table's rows.
int rows(int count) {
    // A count of -3 gives 0 and one above kRows gives kRows, which keeps the loops below inside
    // the table.
    return std::clamp(count, 0, VPTClass::kRows);
}

QPlainTextEdit* textArea(QWidget* parent, int x, int width) {
    auto* area = new QPlainTextEdit(parent);
    area->setReadOnly(true); // dumps only
    // The height fits the form's 558: 50 above and 20 below leave 488, the same sum resizeEvent
    // does.
    area->setGeometry(x, 50, width, 488);
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    return area;
}

} // namespace

DebVPT& DebVPT::instance() {
    if (!s_window)
        s_window = new DebVPT();
    return *s_window;
}

DebVPT::DebVPT() {
    s_window = this;
    SetUpForm(this, QStringLiteral("VPT deb "), QSize(1178, 558),
              Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    SetOpenFlag(Debug_Module::DebVPT_ON);
    auto* channelLabel = new QLabel(QStringLiteral("Channel"), this);
    channelLabel->setGeometry(10, 4, 60, 22);
    Channel = new QSpinBox(this);
    // The range is set before the value, because a spin box forces its value into the range it has
    // at that moment. CUR_CHANNEL counts from 0, so channel 0 shows as 1.
    Channel->setRange(1, 16);
    Channel->setValue(Declaration_Module::CUR_CHANNEL + 1);
    Channel->setGeometry(70, 4, 60, 22);
    Show = new QPushButton(QStringLiteral("Show"), this);
    Show->setGeometry(140, 4, 70, 22);
    auto* infoLabel = new QLabel(QStringLiteral("Info"), this);
    infoLabel->setGeometry(10, 30, 100, 18);
    auto* vpLabel = new QLabel(QStringLiteral("VPT"), this);
    vpLabel->setGeometry(400, 30, 100, 18);
    EI = textArea(this, 10, 380);
    EV = textArea(this, 400, 380);
    Pelto = textArea(this, 790, 378);
    // Filled once, as this listing depends on no channel.
    Pelto->setPlainText(ReferenceListing());
    connect(Show, &QPushButton::clicked, this, [this] { ShowChannel(); });
    Walk = new QPushButton(QStringLiteral("Walk Programs"), this);
    Walk->setGeometry(220, 4, 110, 22);
    connect(Walk, &QPushButton::clicked, this, [] { Commands::Run(Commands::Names::DebugLiveVP); });
    stat = new QLabel(QStringLiteral("_"), this);
    stat->setGeometry(340, 4, 828, 22);
    // Must stay behind the creation of Channel, EI and EV, all of which it uses.
    ShowChannel();
}

DebVPT::~DebVPT() {
    // Puts back the flag the constructor handed to SetOpenFlag.
    Debug_Module::DebVPT_ON = false;
    s_window = nullptr;
}

// Static and fed only by its argument, so a table can be printed without a window.
QString DebVPT::InfoText(const VPTClass& t) {
    // If NL is empty a line feed takes its place, or the whole dump would run together in one
    // line.
    const QString nl = Declaration_Module::NL.isEmpty() ? QStringLiteral("\n") : Declaration_Module::NL;
    // The count is printed as it came, while the loop uses the limited one, so a count beyond the
    // table can still be seen here.
    QString text = QStringLiteral("Version INFO ") + QString::number(t.PVP.Version_IP) + nl +
                   QStringLiteral("Item Count INFO ") + QString::number(t.PVP.Item_Count_IP) + nl + nl;
    // Entries are numbered from 1 but stored from 0: the one printed as 1 is index 0.
    for (int i = 0; i < rows(t.PVP.Item_Count_IP); ++i)
        text += QString::number(i + 1) + nl + QStringLiteral("INFO Cnt_No     ") +
                QString::number(t.ip_Cnt_No[size_t(i)]) + nl + QStringLiteral("INFO Cnt_Val     ") +
                QString::number(t.ip_Cnt_Val[size_t(i)]) + nl + QString::fromLatin1(t.ip_String[size_t(i)]) + nl +
                nl + nl;
    return text;
}

QString DebVPT::VpText(const VPTClass& t) {
    const QString nl = Declaration_Module::NL.isEmpty() ? QStringLiteral("\n") : Declaration_Module::NL;
    const PVP_Class& p = t.PVP;
    QString text = QStringLiteral("Version VPT ") + QString::number(p.Version_VP) + nl +
                   QStringLiteral("Item Count VPT ") + QString::number(p.Item_Count_VP) + nl + nl;
    // Limited like the INFO rows, since this count comes from the table's data too.
    for (int j = 0; j < rows(p.Item_Count_VP); ++j) {
        const auto k = size_t(j);
        text += QString::number(j + 1) + nl + QStringLiteral("vp_subsystem  ") + QString::number(p.vp_subsystem[k]) +
                nl + QStringLiteral("vp_control_id   ") + QString::number(p.vp_control_id[k]) + nl +
                QStringLiteral("vp_value           ") + QString::number(p.vp_value[k]) + nl +
                QStringLiteral("vp_midi_cc       ") + QString::number(p.vp_midi_cc[k]) + nl + nl;
    }
    return text;
}

// Builds the listing by going over the table once for each subsystem, so entries come out grouped
// by subsystem and, within a group, in table order. That puts Drawbar 3 after the chorus entries.
QString DebVPT::ReferenceListing() {
    struct Entry {
        int vp, value, midi;
        const char* name;
        int subsys;
    };
    static const Entry entries[] = {
        {4, -1, 11, "Swell", 1},           {6, 0, 12, "Drawbar 1", 1},
        {11, -1, 11, "Expression", 1},     {13, 0, 13, "Drawbar 2", 1},
        {23, 31, 23, "Drawbar 4", 1},      {24, 63, 24, "Drawbar 5", 1},
        {25, 127, 25, "Drawbar 6", 1},     {26, 127, 26, "Drawbar 7", 1},
        {27, 79, 27, "Drawbar 8", 1},      {28, 127, 28, "Drawbar 9", 1},
        {64, -1, 67, "Sustain", 1},        {65, 0, 64, "Rotary FootSw", 1},
        {66, -1, 66, "Sostenuto", 1},      {68, 0, 29, "Rotary Slow/Fast", 1},
        {70, 127, 87, "Percussion Decay", 1}, {71, 0, 86, "Percussion Level", 1},
        {72, 0, 89, "Percussion Pitch", 1}, {73, 127, 85, "Percussion On/Off", 1},
        {88, 127, 90, "KeyClick On/Off", 1}, {90, 56, 102, "Leak level", 1},
        {91, -1, 91, "Swell Ctl", 1},      {92, 0, 80, "Rotary Brake", 1},
        {93, 127, 82, "Chorus/Vibrato Select", 1}, {94, 127, 83, "Chorus/Vibrato Depth", 1},
        {95, 127, 81, "Chorus/Vibrato On/Off", 1}, {22, 0, 22, "Drawbar 3", 1},
        {20, 40, 20, "Reverb Amount", 1},  {19, 127, 19, "Aux 1 Send", 1},
        {9, 70, 9, "Reverb Time", 3},      {1, 2, 1, " Dist Drive Out Gain Warmth", 4},
    };
    // The total is plain text, not counted: it matches the 30 entries above and has to be changed
    // along with them.
    QStringList lines{QStringLiteral("PRINT VP TABLE"), QStringLiteral("version 0-3"),
                      QStringLiteral("TOTAL num_elements 30")};
    // Subsystems without entries still get their heading. Subsystem 1 counts 28, subsystems 3 and
    // 4 one each, and the rest 0. An entry numbered above 12 would not be listed.
    for (int n = 0; n <= 12; ++n) {
        // Counted in a pass of its own, because the heading with the count stands before the
        // entries.
        int count = 0;
        for (const Entry& e : entries)
            count += e.subsys == n ? 1 : 0;
        lines << QStringLiteral("subsys %1 num_elements %2").arg(n).arg(count);
        for (const Entry& e : entries)
            if (e.subsys == n)
                lines << QStringLiteral("vp %1, value %2, midi %3, name %4, subsys %5")
                             .arg(e.vp)
                             .arg(e.value)
                             .arg(e.midi)
                             .arg(QString::fromLatin1(e.name))
                             .arg(n);
    }
    lines << QStringLiteral("END PRINT VP TABLE");
    // Lines are parted by carriage returns, with none after the last, unlike the dumps above,
    // which use NL.
    return lines.join(QLatin1Char('\r'));
}

void DebVPT::DisplayVP(const VPTClass& table) {
    EI->setPlainText(InfoText(table));
    EV->setPlainText(VpText(table));
}

void DebVPT::ShowChannel() {
    // The box's range of 1 to 16 keeps the index between 0 and 15; channel 1 reads entry 0.
    DisplayVP(VP_Module::INFOVP[size_t(Channel->value() - 1)]);
}

void DebVPT::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the height follows the window. At a height of 100 the sum gives 30, so the areas keep
    // the minimum of 60.
    const int h = std::max(60, height() - 50 - 20);
    for (QPlainTextEdit* area : {EI, EV, Pelto})
        area->resize(area->width(), h);
}

void DebVPT::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}
