#include "midi/M_TRN.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/BulkRange.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/InstrumentOperation.h"
#include "platform/ErrorPolicy.h"
#include "platform/NestedLoop.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/RangeDialogFrame.h"
#include "ui/widgets/canvas/Static_Text.h"

#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace {

using W = M_TRN::Kind;

// One row per kind, as the menus and bank menus open the dialog.
constexpr W kKinds[] = {
    {1, "USER Programs:", 4096, 8191, 8191, Write_Module::SpoolProgram_ALL},
    {3, "Programs:", 4096, 8191, 8191, Write_Module::SpoolProgram_ALL},
    {8, "Multi", 4096, 8191, 8191, Write_Module::SpoolSetup_ALL},
    {13, "FX Chains:", 4096, 8191, 8191, Write_Module::SpoolFXChain_ALL},
    {200, "Algs:", 4096, 8191, 8191, Write_Module::SpoolAlg_ALL},
    {405, "Songs:", 4096, 8191, 8191, Write_Module::SpoolSong_ALL},
    {455, "Shift Pattern Data:", 4096, 8191, 8191, Write_Module::SpoolPattShift_ALL},
    {465, "Velocity Pattern Data:", 4096, 8191, 8191, Write_Module::SpoolPattVel_ALL},
    {475, "Intonation Table Data:", 32, 127, 132, Write_Module::SpoolPattInt_ALL},
    {480, "Keymap Data:", 4096, 8191, 8191, Write_Module::SpoolKeyMap_ALL},
    {481, "Sample Setting Data:", 4096, 8191, 8191, Write_Module::SpoolSample_ALL},
    {4555, "Arp Preset Data:", 4096, 8191, 8191, Write_Module::SpoolArp_ALL},
    // The menus offer the CC-sequencer presets too.
    {4775, "CCS Preset Data:", 4096, 8191, 8191, Write_Module::SpoolCCS_ALL},
};

QPointer<M_TRN> g_dialog;

} // namespace

const M_TRN::Kind* M_TRN::FindKind(int code) {
    return BulkRange::FindCode(kKinds, code);
}

M_TRN* M_TRN::Get() {
    if (g_dialog.isNull() || g_dialog->m_closed)
        g_dialog = new M_TRN;
    return g_dialog.data();
}

M_TRN* M_TRN::ifOpen() {
    return g_dialog.isNull() || g_dialog->m_closed ? nullptr : g_dialog.data();
}

M_TRN::M_TRN() {
    Platform::ClosesByItself(*this);
    const RangeDialogFrame::Parts parts = RangeDialogFrame::Build(
        *this, {QStringLiteral("Transmit"), QSize(409, 96), 380, QRect(15, 38, 367, 15), 12, 64});
    StatT = parts.heading;
    PBar = parts.bar;
    Stat = parts.status;
    E_From_lab = parts.fromLabel;
    E_From = parts.from;
    E_To_Lab = parts.toLabel;
    E_To = parts.to;
    connect(E_From, &QLineEdit::textChanged, this, [this] { FieldEdited(E_From); });
    connect(E_To, &QLineEdit::textChanged, this, [this] { FieldEdited(E_To); });
    CancelCom = RangeDialogFrame::Button(this, "Cancel", {195, 62, 60, 20});
    StopCom = RangeDialogFrame::Button(this, "Stop", {265, 62, 60, 20});
    StartCom = RangeDialogFrame::Button(this, "Start", {335, 62, 60, 20});
    StartCom->setDefault(true);
    connect(StartCom, &QPushButton::clicked, this,
            [this] { Platform::Guarded("transmit dialog", [this] { StartSending(); }); });
    connect(StopCom, &QPushButton::clicked, this, [this] { StopCom_Action(); });
    connect(CancelCom, &QPushButton::clicked, this, [this] { CancelCom_Action(); });
}

void M_TRN::FieldEdited(QLineEdit* field) {
    const QString text = field->text();
    if (!text.isEmpty() && BulkRange::LeadingNumber(text) < 1)
        field->setText(QStringLiteral("1"));
}

bool M_TRN::ShowMe(int kind) {
    if (FindKind(kind) == nullptr) {
        Platform::LogError("transmit dialog", QByteArray("no transmit for kind " + QByteArray::number(kind)));
        return false;
    }
    QPointer<M_TRN> dialog = Get();
    dialog->Prepare(kind);
    // Start ends the range's wait; the run then shows the dialog again as its
    // own wait. A range that queues nothing leaves the dialog as it was.
    dialog->m_choosing = true;
    while (dialog && !dialog->m_closed) {
        dialog->wait();
        if (!dialog || !dialog->m_startAsked)
            break;
        dialog->m_startAsked = false;
        dialog->m_choosing = false;
        Platform::Guarded("transmit dialog", [&] { dialog->StartSending(); });
        if (dialog)
            dialog->m_choosing = true;
    }
    if (dialog)
        dialog->m_choosing = false;
    return true;
}

int M_TRN::wait() {
    // Hidden for its run, the dialog outlives the range's wait; closed, it goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The dialog may be deleted while it waits (its window goes, the program quits).
    const QPointer<M_TRN> self(this);
    if (m_shownAt)
        move(*std::exchange(m_shownAt, std::nullopt));
    const int result = Platform::RunDialog(*this);
    if (!self)
        return result;
    setAttribute(Qt::WA_DeleteOnClose, true);
    if (m_closed)
        deleteLater();
    return result;
}

void M_TRN::Prepare(int kind) {
    TrnType = kind;
    IO_IDL = 4096;
    IO_IDH = 8191;
    const Kind* k = FindKind(kind);
    if (k == nullptr)
        return;
    RTT = QString::fromLatin1(k->caption);
    IO_IDL = k->first;
    IO_IDH = k->last;
    E_From->setText(QString::number(IO_IDL));
    E_To->setText(QString::number(IO_IDH));
    StatT->setText(QStringLiteral("Transmit ") + RTT);
    E_From->setCursorPosition(int(E_From->text().size()));
    E_From->setFocus();
}

void M_TRN::StartSending() {
    Started = true;
    if (m_running) {
        ContinueRun();
        return;
    }
    const Kind* kind = FindKind(TrnType);
    if (kind == nullptr)
        return;
    const int64_t from = BulkRange::LeadingNumber(E_From->text());
    int64_t to = BulkRange::LeadingNumber(E_To->text());
    if (to < from) {
        Platform::TellUser(this, QStringLiteral("Wrong Range!"));
        return;
    }
    if (to > kind->bound)
        to = kind->bound;
    auto store = Declaration_Module::NQ1OBJ;
    if (!store)
        return;
    if (m_choosing) {
        // Asked inside the range's wait: the run's wait takes its place, on
        // the spot where the user left the dialog (shown again, it would be
        // placed anew).
        m_startAsked = true;
        m_shownAt = pos();
        hide();
        return;
    }
    m_failures.clear();
    // The spool routine runs the queue with this dialog as its window and
    // returns when the queue has ended; nothing queued leaves the dialog as it
    // is, saying so.
    const QPointer<M_TRN> self(this);
    const int runsBefore = m_runs;
    kind->spool(*store, from, to, Check_If_exists);
    if (self && !m_closed && m_runs == runsBefore)
        SetStatusText(tr("Nothing sent: none from %1 to %2 is held here to send.").arg(from).arg(to));
}

void M_TRN::ContinueRun() {
    auto spool = Write_Module::SendSpool;
    if (!Write_Module::SendSpoolON || !spool || !(spool->WindX == this))
        return;
    if (spool->Paused) {
        // Stopped where it stood: the next message goes out now.
        spool->Contin();
        return;
    }
    // A stop not yet taken up is withdrawn; the next acknowledgement sends on as
    // usual, so no message goes out before the one in flight is acknowledged.
    spool->Pause = false;
}

void M_TRN::Hide_FromTo() {
    E_To->setVisible(false);
    E_From->setVisible(false);
    E_To_Lab->setVisible(false);
    E_From_lab->setVisible(false);
}

void M_TRN::StopCom_Action() {
    if (!Write_Module::SendSpoolON)
        return;
    if (auto spool = Write_Module::SendSpool)
        spool->Pause = true;
}

void M_TRN::CancelCom_Action() {
    if (Started && Write_Module::SendSpoolON) {
        if (auto spool = Write_Module::SendSpool) {
            spool->Finish(); // closes this dialog
            if (!m_closed)
                CloseNow();
            return;
        }
    }
    CloseNow();
}

void M_TRN::awaitAcknowledgement() {
    if (m_acknowledgement && !m_acknowledgement->finished()) {
        m_acknowledgement->heard();
        return;
    }
    stopWaiting();
    m_acknowledgement =
        InstrumentOperation::StartDriven(this, QStringLiteral("the acknowledgement"), [this] { NoAcknowledgement(); });
}

void M_TRN::stopWaiting() {
    InstrumentOperation::Drop(m_acknowledgement, this);
}

void M_TRN::NoAcknowledgement() {
    auto spool = Write_Module::SendSpool;
    if (m_closed || !Write_Module::SendSpoolON || !spool || !(spool->WindX == this))
        return;
    if (spool->Paused) {
        SetStatusText(QStringLiteral("Stopped"));
        return; // the user stopped it: nothing more is expected
    }
    spool->Refused(0, QStringLiteral("no acknowledgement from the instrument"));
}

QString M_TRN::StatusText() const {
    return Stat->text();
}

void M_TRN::SetStatusText(const QString& text) {
    Stat->setText(text);
}

void M_TRN::SetMaximum(int maximum) {
    PBar->setMaximum(maximum > 0 ? maximum : 1);
    m_running = true;
    ++m_runs;
    awaitAcknowledgement();
}

void M_TRN::SetValue(int value) {
    PBar->setValue(std::clamp(value, 0, PBar->maximum()));
    if (m_running)
        awaitAcknowledgement();
}

void M_TRN::FireClose() {
    CloseNow();
}

void M_TRN::ReportFailure(const QString& line) {
    stopWaiting();
    m_failures.append(line);
    setToolTip(m_failures.join('\n'));
}

void M_TRN::ShowModal() {
    if (m_closed)
        return;
    if (m_choosing && isVisible()) {
        // Run from inside the range's wait by a caller other than Start: no
        // second wait can stand inside it.
        Platform::LogError("transmit dialog", "a run was started while the range is chosen; not shown");
        return;
    }
    wait();
}

void M_TRN::CloseNow() {
    if (m_closed)
        return;
    m_closed = true;
    close();
}

void M_TRN::done(int result) {
    m_closed = true;
    m_running = false;
    stopWaiting();
    QDialog::done(result);
}
