/*
 * Puts byte dumps into two lists in turn and reports the offsets where the latest two differ, in
 * the title or in a label as the Report mode says. ShowBT and ShowMB both lead to dump(), which
 * stores the bytes, fills the list, switches to the other one and calls compare(). The derived
 * windows keep one instance each and call DebugTaps::Refresh() when they come and go, so that the
 * MIDI hooks follow them.
 */
#include "debug/dumps/DumpFrame.h"

#include "state/Declaration_Module.h"
#include "debug/DebugTaps.h"
#include "debug/Debug_Module.h"
#include "model/ModelOutbound.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace {
QPointer<DebRQ8> s_rq8;
QPointer<DebEXTRA> s_extra;
QPointer<DebFX> s_fx;
QPointer<DebARP> s_arp;
} // namespace

void DumpFrame::fill(QListWidget* list, const QByteArray& bytes) {
    // Painting is held back while the rows are replaced, and they are added in one call, which
    // matters for long dumps.
    list->setUpdatesEnabled(false);
    list->clear();
    QStringList rows;
    rows.reserve(bytes.size());
    // The cast to unsigned keeps bytes from 128 up from showing as negative numbers.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        rows << RowText(i, static_cast<unsigned char>(bytes.at(i)));
    list->addItems(rows);
    list->setUpdatesEnabled(true);
}

QString DumpFrame::RowText(qsizetype offset, int value) {
    // The offset is padded with zeros to five digits and the value is not: offset 7 with value 200
    // gives "00007 =  200".
    return QStringLiteral("%1 =  %2").arg(offset, 5, 10, QLatin1Char('0')).arg(value);
}

DumpFrame::DumpFrame(const QString& title, QSize size, bool& openFlag, Report report) : m_report(report) {
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpForm(this, title, size, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    SetOpenFlag(openFlag);
    stat = new QLabel(QStringLiteral("Untitled"), this);
    QFont f = stat->font();
    f.setPixelSize(14);
    stat->setFont(f);
    stat->setGeometry(8, 2, size.width() - 80, 20);
    const int listHeight = size.height() - 28;
    // The lists stand at x 8 and 114, each 100 wide, with the scroll bar after them at 220.
    for (int k = 0; k < 2; ++k) {
        ListB[size_t(k)] = new QListWidget(this);
        ListB[size_t(k)]->setGeometry(8 + k * 106, 24, 100, listHeight);
        ListB[size_t(k)]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ListB[size_t(k)]->setUniformItemSizes(true);
    }
    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setPageStep(20);
    // Without tracking the value changes when the bar is let go, so a drag moves the selection
    // once.
    ScrollBar1->setTracking(false);
    ScrollBar1->setGeometry(220, 24, 16, listHeight);
    // The filter sees the press before the bar does, so the range already fits the list when the
    // bar acts on it.
    ScrollBar1->installEventFilter(this);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1_ValueChanged(); });
}

bool DumpFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ScrollBar1 && event->type() == QEvent::MouseButtonPress)
        ScrollBar1_MouseDown();
    // The press is passed on, so the bar still handles it.
    return QWidget::eventFilter(watched, event);
}

void DumpFrame::ScrollBar1_MouseDown() {
    // The bar's top is the left list's last row, so every position names a row.
    ScrollBar1->setMaximum(std::max(0, ListB[0]->count() - 1));
}

void DumpFrame::ScrollBar1_ValueChanged() {
    const int row = ScrollBar1->value();
    // The dumps can differ in length, so each list is tested by itself, and a shorter one keeps
    // its selection.
    for (QListWidget* list : ListB)
        if (row < list->count())
            list->setCurrentRow(row);
}

QString DumpFrame::StatText() const {
    return stat->text();
}

int DumpFrame::SelectedRow(int k) const {
    const auto items = ListB[size_t(k)]->selectedItems();
    return items.isEmpty() ? -1 : ListB[size_t(k)]->row(items.front());
}

void DumpFrame::ShowBT(const std::vector<int64_t>& values) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(values.size()));
    // Keeps the low eight bits: 261 becomes 5 and -1 becomes 255.
    for (int64_t v : values)
        bytes.append(static_cast<char>(v & 0xFF));
    // Reports in the title whatever mode the window was built with.
    dump(bytes, Report::FirstInTitle);
}

void DumpFrame::ShowMB(const QByteArray& buffer) {
    dump(buffer, m_report);
}

void DumpFrame::dump(const QByteArray& bytes, Report report) {
    // The first dump goes left, the second right, the third left again, so the two slots hold the
    // latest two dumps.
    const int k = m_trig;
    m_slots[size_t(k)] = bytes;
    fill(ListB[size_t(k)], bytes);
    m_trig = k == 0 ? 1 : 0;
    // The old result is cleared before comparing, because compare() may find nothing and write
    // nothing. The title mode also brings the window up.
    if (report == Report::FirstInTitle) {
        show();
        raise();
        setWindowTitle(QString());
    } else {
        stat->clear();
    }
    // The new dump is one of the two slots, so its size limits nothing further here; the limit
    // counts in DebARP::ShowMB_2.
    compare(report, bytes.size());
}

void DumpFrame::compare(Report report, qsizetype limit) {
    // Nothing is compared until both slots have been filled. An empty dump counts as filled.
    if (!m_slots[1] || !m_slots[0])
        return;
    const QByteArray& a = *m_slots[0];
    const QByteArray& b = *m_slots[1];
    // Bytes past the shortest length are not compared: dumps of 10 and 12 bytes that agree in the
    // first 10 show no difference.
    const qsizetype n = std::min({a.size(), b.size(), limit});
    QString every;
    for (qsizetype j = 0; j < n; ++j) {
        if (a.at(j) == b.at(j))
            continue;
        // Both lists follow the differences, so the mode that reports them all ends with the last
        // one selected.
        ListB[0]->setCurrentRow(static_cast<int>(j));
        ListB[1]->setCurrentRow(static_cast<int>(j));
        if (report == Report::FirstInTitle) {
            setWindowTitle(QString::number(j));
            return;
        }
        if (report == Report::FirstInStat) {
            stat->setText(QString::number(j));
            return;
        }
        // Each offset gets a space before it: differences at 3 and 7 read " 3 7".
        every += QLatin1Char(' ') + QString::number(j);
    }
    if (report == Report::EveryInStat)
        stat->setText(every);
}

void DumpFrame::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}

DebRQ8& DebRQ8::instance() {
    if (!s_rq8)
        s_rq8 = new DebRQ8();
    return *s_rq8;
}

bool DebRQ8::exists() {
    return !s_rq8.isNull();
}

DebRQ8::DebRQ8() : DumpFrame(QStringLiteral("Rq8 deb"), QSize(246, 558), Debug_Module::DebRq8_ON, Report::FirstInStat) {
    // Set before Refresh(), which asks exists() to decide on the hooks.
    s_rq8 = this;
    DebugTaps::Refresh();
}

DebRQ8::~DebRQ8() {
    Debug_Module::DebRq8_ON = false;
    // The pointer has to be null before Refresh(), or the window would still count as open and its
    // hook would stay.
    s_rq8 = nullptr;
    DebugTaps::Refresh();
}

DebEXTRA& DebEXTRA::instance() {
    if (!s_extra)
        s_extra = new DebEXTRA();
    return *s_extra;
}

bool DebEXTRA::exists() {
    return !s_extra.isNull();
}

DebEXTRA::DebEXTRA()
    : DumpFrame(QStringLiteral("Extra Data"), QSize(326, 558), Debug_Module::DebExtra_ON, Report::EveryInStat) {
    GET = new QPushButton(QStringLiteral("GET FM"), this);
    GET->setGeometry(326 - 66, 1, 60, 22);
    connect(GET, &QPushButton::clicked, this, [this] { GET_Action(); });
    s_extra = this;
    DebugTaps::Refresh();
}

DebEXTRA::~DebEXTRA() {
    Debug_Module::DebExtra_ON = false;
    s_extra = nullptr;
    DebugTaps::Refresh();
}

void DebEXTRA::ShowMB(const QByteArray& buffer) {
    // Started by the first dump and shared by later windows, so the time in the title runs on
    // after the window is closed and opened again. 500 milliseconds show as 30.
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Sixtieths of a second on a monotonic clock.
    setWindowTitle(QStringLiteral("Debug EXTRA %1  %2").arg(buffer.size()).arg(since.elapsed() * 60 / 1000));
    DumpFrame::ShowMB(buffer);
}

void DebEXTRA::GET_Action() {
    // Only asks for the part; nothing is shown until a dump reaches ShowMB.
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramFM, 0, Declaration_Module::CUR_CHANNEL,
                                     Declaration_Module::CUR_LAYER);
}

DebFX& DebFX::instance() {
    if (!s_fx)
        s_fx = new DebFX();
    return *s_fx;
}

bool DebFX::exists() {
    return !s_fx.isNull();
}

DebFX::DebFX() : DumpFrame(QStringLiteral("Zone deb"), QSize(246, 558), Debug_Module::DebFX_ON, Report::EveryInStat) {
    s_fx = this;
    DebugTaps::Refresh();
}

DebFX::~DebFX() {
    Debug_Module::DebFX_ON = false;
    s_fx = nullptr;
    DebugTaps::Refresh();
}

namespace {
bool s_arpOpen = false; // the arpeggiator dump keeps no open flag of its own
} // namespace

DebARP& DebARP::instance() {
    if (!s_arp)
        s_arp = new DebARP();
    return *s_arp;
}

bool DebARP::exists() {
    return !s_arp.isNull();
}

DebARP::DebARP() : DumpFrame(QStringLiteral("Arp deb"), QSize(415, 558), s_arpOpen, Report::EveryInStat) {
    // The base constructor has already placed its widgets for two lists. Here they move right and
    // down to make room for the third list and the captions.
    stat->setGeometry(8, 2, 399, 20);
    QFont small = stat->font();
    small.setPixelSize(12);
    stat->setFont(small);
    auto* rom = new QLabel(QStringLiteral("From ROM"), this);
    rom->setGeometry(8, 22, 100, 16);
    auto* edit = new QLabel(QStringLiteral("From Edit Buffer"), this);
    edit->setGeometry(114, 22, 206, 16);
    ListB2 = new QListWidget(this);
    ListB2->setGeometry(8, 40, 100, 515);
    ListB2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListB2->setUniformItemSizes(true);
    ListB[0]->setGeometry(114, 40, 100, 515);
    ListB[1]->setGeometry(220, 40, 100, 515);
    ScrollBar1->setGeometry(304, 40, 16, 515);
    // The bar covers x 304 to 320, the right edge of the second list, so it has to lie above it.
    ScrollBar1->raise();
    s_arp = this;
    DebugTaps::Refresh();
}

DebARP::~DebARP() {
    s_arp = nullptr;
    DebugTaps::Refresh();
}

void DebARP::ShowMB(const QByteArray& buffer, const QString& text) {
    // This text doesn't outlast the call: dump() clears the label after filling the list, and
    // compare() then writes the differences there.
    stat->setText(text + QString::number(buffer.size()));
    DumpFrame::ShowMB(buffer);
}

void DebARP::ShowMB_2(const QByteArray& buffer) {
    setWindowTitle(QStringLiteral("Debug Arp ") + QString::number(buffer.size()));
    // Kept apart from the two slots and their turn, so the next edit-buffer dump goes where it
    // would have gone anyway.
    m_rom = buffer;
    fill(ListB2, buffer);
    // Cleared first, as compare() leaves the label alone until both edit-buffer dumps are there.
    // With a ROM dump of 100 bytes only offsets 0 to 99 are then compared.
    stat->clear();
    // The edit-buffer dumps are compared again, over the ROM dump's length.
    compare(Report::EveryInStat, buffer.size());
}
