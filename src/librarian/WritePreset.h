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
// first slot that holds no preset (4096 when every one does) and lists the
// stored presets' names.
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
    // A slot is free only where no preset is stored; one stored under it is
    // replaced only after asking.
    void Write_Action() override;
    bool Holds(int id) const override;

private:
    static void open(const WriteStore::PresetKind& kind, const QByteArray& name);

    const WriteStore::PresetKind& m_kind;
    std::optional<std::pair<int64_t, QByteArray>> m_chosen;
};
