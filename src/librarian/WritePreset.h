#pragma once

#include "librarian/WriteSlotDialog.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace WriteStore {
struct PresetKind;
}

// "Write Arp Preset" and "Write CC Sequencer Preset": the arpeggiator or CC
// sequence being edited stored under a user slot and name. It proposes the
// first empty slot (4096 when none is) and lists the stored presets' names.
class WritePreset : public WriteSlotDialog {
    Q_OBJECT
public:
    WritePreset(const WriteStore::PresetKind& kind, QWidget* parent = nullptr);

    void Prepare(const QByteArray& name);
    const std::optional<std::pair<int64_t, QByteArray>>& Chosen() const { return m_chosen; }

    // Opens the dialog and, on Write, stores the preset.
    static void OpenForArpeggiator(const QByteArray& name);
    static void OpenForCCSequencer(const QByteArray& name);

protected:
    void Write_Action() override;

private:
    static void open(const WriteStore::PresetKind& kind, const QByteArray& name);

    const WriteStore::PresetKind& m_kind;
    std::optional<std::pair<int64_t, QByteArray>> m_chosen;
};
