#include "midi/M_REC.h"

#include "files/NQ1_File_Module.h"
#include "midi/BulkRange.h"
#include "midi/IOClass.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/ObjectModule.h"
#include "model/ModelNotifications.h"
#include "model/WriteStore.h"
#include "platform/ErrorPolicy.h"
#include "platform/NestedLoop.h"
#include "platform/PromptGuard.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/RangeDialogFrame.h"
#include "ui/widgets/canvas/Static_Text.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

using K = M_REC::Kind;

// One row per kind: code, caption, object type, default range, request
// length, the highest number the To field takes.
constexpr K kKinds[] = {
    {1, "Programs:", 138, 4096, 8191, 0, 8191},
    {3, "Programs:", 138, 4096, 8191, 0, 8191},
    {8, "Multi:", 155, 4096, 8191, 0, 8191},
    {13, "FX Chains:", 156, 4096, 8191, 0, 8191},
    {200, "Algs:", 149, 4096, 8191, 0, 8191},
    {301, "FX Algs:", 157, 1, 8191, 0, 8191},
    {405, "Songs:", 112, 4096, 8191, 20, 8191},
    {455, "Shift Patterns:", 163, 4096, 8191, 20, 8191},
    {465, "Velocity Patterns:", 164, 4096, 8191, 20, 8191},
    // The instrument's intonation tables end at 132, as the transmit dialog has them.
    {475, "Intonation Table:", 103, 32, 127, 20, 132},
    {480, "Keymaps:", 133, 4096, 8191, 20, 8191},
    {481, "Samples:", 158, 1, 8191, 20, 8191},
    {1313, "FX Presets:", 151, 1, 8191, 0, 8191},
    {4555, "Arp Presets:", 168, 4096, 8191, 20, 8191},
    {4775, "CCS Presets:", 174, 1, 8191, 20, 8191},
};

QPointer<M_REC> g_dialog;

// Refused at once, as every stored-object write is, while the instrument is
// not connected: no request could be answered.
bool refusedOffline(QObject* owner) {
    return WriteStore::RefusedOffline(owner, QStringLiteral("Nothing was asked"));
}

// The dialog's wait, held over the window it was opened from: the focus it
// gives back to that window as it closes is no coming back of the user's,
// and tells the instrument nothing (the main window's would send the mode,
// which a receive leaves as it was).
void runOverTheWindowUnder(M_REC& dialog) {
    QWidget* under = Platform::PromptWindow(Platform::NoWindow);
    PromptGuard guard(under != &dialog ? under : nullptr);
    Platform::RunDialog(dialog);
}

} // namespace

const M_REC::Kind* M_REC::FindKind(int code) {
    return BulkRange::FindCode(kKinds, code);
}

M_REC* M_REC::Get() {
    if (g_dialog.isNull() || g_dialog->m_closed)
        g_dialog = new M_REC;
    return g_dialog.data();
}

M_REC* M_REC::ifOpen() {
    return g_dialog.isNull() || g_dialog->m_closed ? nullptr : g_dialog.data();
}

M_REC::M_REC() {
    Platform::ClosesByItself(*this);
    const RangeDialogFrame::Parts parts = RangeDialogFrame::Build(
        *this, {QStringLiteral("Receive"), QSize(397, 94), 367, QRect(15, 41, 367, 16), 11, 62});
    StatT = parts.heading;
    PBar = parts.bar;
    Stat = parts.status;
    m_status = Stat->text();
    Stat1 = parts.fromLabel;
    E_From = parts.from;
    Stat11 = parts.toLabel;
    E_To = parts.to;
    connect(E_From, &QLineEdit::textChanged, this, [this] { FieldEdited(E_From, false); });
    connect(E_To, &QLineEdit::textChanged, this, [this] { FieldEdited(E_To, true); });
    CancelCom = RangeDialogFrame::Button(this, "Cancel", {220, 61, 75, 20});
    StartCom = RangeDialogFrame::Button(this, "Start", {307, 61, 75, 20});
    StartCom->setDefault(true);
    connect(StartCom, &QPushButton::clicked, this,
            [this] { Platform::Guarded("receive dialog", [this] { StartCom_Action(); }); });
    connect(CancelCom, &QPushButton::clicked, this, [this] { CancelCom_Action(); });
    TimerClose.setSingleShot(true);
    TimerClose.setInterval(CloseMs);
    connect(&TimerClose, &QTimer::timeout, this,
            [this] { Platform::Guarded("receive dialog", [this] { CloseActions(); }); });
}

int M_REC::Bound() const {
    const Kind* kind = FindKind(RecType);
    return kind != nullptr ? kind->bound : 8191;
}

void M_REC::FieldEdited(QLineEdit* field, bool upper) {
    const QString text = field->text();
    if (text.isEmpty())
        return;
    if (BulkRange::LeadingNumber(text) < 1)
        field->setText(QStringLiteral("1"));
    else if (upper && BulkRange::LeadingNumber(text) > Bound())
        field->setText(QString::number(Bound()));
}

bool M_REC::ShowMe(int kind) {
    if (FindKind(kind) == nullptr) {
        Platform::LogError("receive dialog", QByteArray("no receive for kind " + QByteArray::number(kind)));
        return false;
    }
    if (refusedOffline(Platform::NoWindow))
        return false;
    M_REC* dialog = Get();
    dialog->Prepare(kind);
    runOverTheWindowUnder(*dialog);
    return true;
}

bool M_REC::ShowMeRange(int kind, int first, int last) {
    if (FindKind(kind) == nullptr)
        return ShowMe(kind);
    if (refusedOffline(Platform::NoWindow))
        return false;
    M_REC* dialog = Get();
    dialog->Prepare(kind);
    dialog->E_From->setText(QString::number(first));
    dialog->E_To->setText(QString::number(last));
    runOverTheWindowUnder(*dialog);
    return true;
}

void M_REC::Prepare(int kind) {
    RecType = kind;
    // A fresh engine: whatever the previous one was doing is dropped.
    NQ1_MIDI_Declarations_Module::Reset_IOI();
    const Kind* k = FindKind(kind);
    if (k == nullptr)
        return;
    RTT = QString::fromLatin1(k->caption);
    IO_Type = k->type;
    IO_ID = k->first;
    IO_Rec_Lim = k->last;
    IO_Ofs = 0;
    IO_RegLen = k->requestLength;
    E_From->setText(QString::number(IO_ID));
    E_To->setText(QString::number(IO_Rec_Lim));
    StatT->setText(QStringLiteral("Receive ") + RTT);
    E_From->setCursorPosition(int(E_From->text().size()));
    E_From->setFocus();
}

void M_REC::StartCom_Action() {
    if (m_scanning || m_finished)
        return;
    const int64_t from = BulkRange::LeadingNumber(E_From->text());
    const int64_t to = BulkRange::LeadingNumber(E_To->text());
    if (to < from) {
        Platform::TellUser(this, QStringLiteral("Wrong Range!"));
        return;
    }
    E_From->setText(QString::number(from));
    E_To->setText(QString::number(to));
    if (to > Bound() || from < 0) {
        Platform::TellUser(this, QStringLiteral("Wrong Range!"));
        return;
    }
    auto engine = ObjectModule::I_O_I;
    if (!engine || refusedOffline(this))
        return;
    StartCom->setEnabled(false);
    m_scanning = true;
    IO_ID = from;
    IO_Rec_Lim = to;
    m_failures.clear();
    engine->PREPARE_CONTROLS(this);
    engine->REQUEST_ROM_BANK(IO_Type, IO_ID, IO_Rec_Lim, IO_Ofs, IO_RegLen);
}

void M_REC::CloseActions() {
    auto engine = ObjectModule::I_O_I;
    if (engine && engine->Controls == this)
        engine->STOP_RECEIVE();
    m_scanning = false;
    m_finished = true;
    if (engine && engine->Controls == this)
        engine->PREPARE_CONTROLS(nullptr);
    keepWhatArrived();
    if (!m_failures.isEmpty()) {
        // Not a success: say what failed and let the user close the dialog.
        showFailures();
        CancelCom->setText(QStringLiteral("Close"));
        return;
    }
    if (engine && engine->Found == 0 && !engine->Cancelled) {
        // The instrument holds none of the range: said, not a dialog that just goes.
        SetStatusText(tr("Nothing received: the instrument holds none from %1 to %2.").arg(IO_ID).arg(IO_Rec_Lim));
        CancelCom->setText(QStringLiteral("Close"));
        return;
    }
    CloseNow();
}

void M_REC::showFailures() {
    // The line wraps and the dialog grows to hold it, up to a few lines; the
    // rest is counted, and the tool tip lists every failure.
    const QFontMetrics metrics(Stat->font());
    const int most = kMostLines * metrics.lineSpacing();
    const auto heightOf = [&](const QString& text) {
        return metrics.boundingRect(QRect(0, 0, Stat->width(), 100000), Qt::TextWordWrap, text).height();
    };
    QString text = QStringLiteral("Failed: ") + m_failures.join(QStringLiteral("; "));
    for (qsizetype shown = m_failures.size() - 1; shown > 0 && heightOf(text) > most; --shown)
        text = QStringLiteral("Failed: ") + m_failures.mid(0, shown).join(QStringLiteral("; ")) +
               QStringLiteral("; and %1 more").arg(m_failures.size() - shown);
    m_status = text;
    if (!showWrapped(text, m_failures.join('\n'))) {
        Stat->setText(text);
        Stat->setToolTip(m_failures.join('\n'));
    }
}

bool M_REC::showWrapped(const QString& text, const QString& tip) {
    const int room = Stat->width();
    const QFontMetrics metrics(Stat->font());
    const int height = metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text).height() + 2;
    if (height > kMostLines * metrics.lineSpacing() + 2)
        return false;
    Stat->setWordWrap(true);
    Stat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Stat->setText(text);
    Stat->setToolTip(tip);
    const int grow = height - Stat->height();
    if (grow <= 0)
        return true;
    Stat->resize(room, height);
    for (QWidget* below :
         {static_cast<QWidget*>(CancelCom), static_cast<QWidget*>(StartCom), static_cast<QWidget*>(Stat1),
          static_cast<QWidget*>(E_From), static_cast<QWidget*>(Stat11), static_cast<QWidget*>(E_To)})
        below->move(below->x(), below->y() + grow);
    setFixedSize(this->width(), this->height() + grow);
    return true;
}

void M_REC::keepWhatArrived() {
    // What arrived is kept, also when some objects failed or the scan was
    // cancelled: the mark has the kind's working copy written once the
    // receive has ended (a failed write is told by the writer), and the
    // lists that show the kind are repainted.
    NQ1_File_Module::MarkChanged(IO_Type);
    emit ModelNotifications::instance().storedObjectChanged(IO_Type, -1);
}

void M_REC::CancelCom_Action() {
    CloseNow();
}

QString M_REC::StatusText() const {
    return m_status;
}

void M_REC::SetStatusText(const QString& text) {
    // A wait that says why can be longer than the line: it wraps, and the
    // dialog grows to show it whole. Only a text longer than a few lines is
    // cut at its end when the line paints, and shown whole in its tool tip.
    m_status = text;
    if (QFontMetrics(Stat->font()).horizontalAdvance(text) > Stat->contentsRect().width() &&
        showWrapped(text, QString()))
        return;
    Stat->setElidedText(text);
}

void M_REC::SetMaximum(int maximum) {
    PBar->setRange(0, std::max(0, maximum));
}

void M_REC::SetValue(int value) {
    PBar->setValue(std::clamp(value, 0, PBar->maximum()));
}

void M_REC::FireClose() {
    TimerClose.start();
}

void M_REC::ReportFailure(const QString& line) {
    m_failures.append(line);
    setToolTip(m_failures.join('\n'));
}

void M_REC::ShowModal() {
    if (!m_closed && !isVisible())
        runOverTheWindowUnder(*this);
}

void M_REC::CloseNow() {
    if (m_closed)
        return;
    m_closed = true;
    close();
}

void M_REC::done(int result) {
    m_closed = true;
    TimerClose.stop();
    // Cancel, Escape and the close box alike: a scan still running stops, and
    // the engine lets go of this dialog. What arrived stays in the store.
    auto engine = ObjectModule::I_O_I;
    if (engine && engine->Controls == this) {
        if (engine->Receive_ON)
            engine->CancelReceive();
        engine->PREPARE_CONTROLS(nullptr);
    }
    const bool transferred = m_scanning || m_finished;
    const int type = IO_Type;
    if (m_scanning) {
        m_scanning = false;
        keepWhatArrived();
    }
    QDialog::done(result);
    if (transferred)
        emit ModelNotifications::instance().objectTransferClosed(type);
}
