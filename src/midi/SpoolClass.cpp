#include "midi/SpoolClass.h"

#include "midi/MIDI_Module.h"
#include "midi/M_BAR_PN.h"
#include "midi/Write_Module.h"
#include "platform/Bytes.h"
#include "platform/ErrorPolicy.h"

void SpoolClass::Add(const QByteArray& message, const QString& description, int kind) {
    Item.resize(Count + 1);
    ItemDesc.resize(Count + 1);
    itemType.resize(Count + 1);
    Item[Count] = message;
    ItemDesc[Count] = description;
    itemType[Count] = kind;
    m_onAck.resize(static_cast<size_t>(Count + 1));
    m_onAck[static_cast<size_t>(Count)] = nullptr;
    ++Count;
}

void SpoolClass::OnAcknowledged(std::function<void()> action) {
    if (Count > 0)
        m_onAck[static_cast<size_t>(Count - 1)] = std::move(action);
}

void SpoolClass::Acknowledged(int index) {
    // Each message is acknowledged once, however often Send runs for it (a pause re-enters).
    if (index < 0 || index <= m_ackedThrough || index >= Count)
        return;
    m_ackedThrough = index;
    if (auto action = std::move(m_onAck[static_cast<size_t>(index)]))
        action();
}

void SpoolClass::Clear() {
    Count = 0;
    Pointer = 0;
    m_onAck.clear();
    m_ackedThrough = -1;
    m_queued.clear();
}

void SpoolClass::Update(int) {
    Paused = Pause;
    Stoped = Stop;
}

void SpoolClass::End(Result result, const QString& text) {
    if (m_result == Result::Running)
        m_result = result;
    if (!text.isEmpty())
        m_outcomeText = text;
}

void SpoolClass::Finish() {
    Write_Module::SendSpoolON = false;
    Clear();
    if (auto* window = WindX.get())
        window->CloseNow();
}

void SpoolClass::Send() {
    Acknowledged(Pointer - 1);
    if (Pointer >= Count) {
        // The last message has been acknowledged: only now is the transfer done.
        End(Result::Done, "Done");
        Finish();
        return;
    }
    if (!WindX) {
        Write_Module::SendSpoolON = false;
        Clear();
        return;
    }
    Update(Pointer);
    if (Paused)
        return;
    MIDI_Module::Send_sysex(Item[Pointer]);
    ++Pointer;
    if (Pointer == Count) {
        WindX->SetStatusText("Waiting for the instrument...");
        WindX->SetValue(Pointer);
        return;
    }
    WindX->SetStatusText(ItemDesc[Pointer - 1]);
    WindX->SetValue(Pointer - 1);
}

void SpoolClass::Contin() {
    Pause = false;
    Paused = false;
    Send();
}

void SpoolClass::NQ1ERRORMESS(const QByteArray& text) {
    auto at = [&](int position1) { return position1 <= text.size() ? Bytes::at(text, position1 - 1) : 0; };
    const QString line = "Error  ID#" + QString::number(at(6) * 128 + at(7)) +
                         " D: " + QString::number(at(5)) + " M: " + QString::number(at(8)) +
                         " S: " + QString::number(at(9)) + " I: " + QString::number(at(10)) +
                         " F: " + QString::number(at(11));
    m_outcomeText = line;
    if (CallerTells) {
        // Not followed by an acknowledgement: the run has ended refused.
        End(Result::Failed, line);
        Write_Module::SendSpoolON = false;
        if (auto* window = WindX.get())
            window->CloseNow();
        return;
    }
    if (auto* window = WindX.get())
        window->SetStatusText(line);
}

void SpoolClass::Refused(int, const QString& why) {
    const int failedAt = Pointer - 1;
    const QString line = "Failed: " + why +
                         (failedAt >= 0 && failedAt < ItemDesc.size() && !ItemDesc[failedAt].isEmpty()
                              ? " (" + ItemDesc[failedAt] + ")"
                              : QString());
    End(Result::Failed, line);
    Write_Module::SendSpoolON = false;
    Platform::LogError("transmit", line.toUtf8().constData());
    if (auto* window = WindX.get()) {
        if (CallerTells) {
            window->CloseNow();
            return;
        }
        // The window stays open with the failure until the user closes it.
        window->SetStatusText(line);
        window->ReportFailure(line);
    }
}

void SpoolClass::Run(TransferProgress* window, bool firstShowsNext) {
    m_result = Result::Running;
    m_outcomeText.clear();
    Write_Module::SendSpoolON = true;
    Pointer = 0;
    m_ackedThrough = -1;
    Update(0);
    MIDI_Module::Send_sysex(Item[0]);
    WindX = ProgressLink(window);
    Pointer = 1;
    if (window != nullptr) {
        const int shown = firstShowsNext ? (Pointer < Count ? Pointer : 0) : 0;
        window->SetStatusText(ItemDesc[shown]);
        window->SetMaximum(Count);
        window->SetValue(0);
        window->ShowModal();
    }
    // However the window closed, the run is over now.
    if (m_result == Result::Running) {
        m_result = Result::Cancelled;
        m_outcomeText =
            "Cancelled after " + QString::number(Pointer) + " of " + QString::number(Count) + " messages";
        Platform::LogError("transmit", m_outcomeText.toUtf8().constData());
    }
    m_sent = Pointer;
    CallerTells = false;
    Write_Module::SendSpoolON = false;
    Clear();
}

void SpoolClass::Start(int mode) {
    if (Count == 0)
        return;
    switch (mode) {
    case 0:
    case 2: {
        TransferProgress* window = TransmitDialog ? TransmitDialog(mode == 2) : M_BAR_PN::Get();
        Run(window, false);
        break;
    }
    case 1: {
        TransferProgress* window = SmallWindow ? SmallWindow() : nullptr;
        if (window == nullptr) {
            M_BAR_PN* bar = M_BAR_PN::Get();
            bar->AwaitAcknowledgements(CallerTells);
            window = bar;
        }
        Run(window, true);
        break;
    }
    default:
        break;
    }
}
