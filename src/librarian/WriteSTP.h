#pragma once

#include "librarian/WriteSlotDialog.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

// "Write Multi": stores the edit multi (use 11) under a user slot and name,
// or hands slot and name to a multi arrangement (uses 987 and 988). It
// proposes the first free slot, and asks before it replaces a stored multi
// when no slot is free.
class WriteSTP : public WriteSlotDialog {
    Q_OBJECT
public:
    static constexpr int kStoreEditMulti = 11;

    struct Choice {
        int64_t id = 0;
        QByteArray name; // printable ASCII, at most 16 characters
    };

    explicit WriteSTP(QWidget* parent = nullptr);

    int TypeX = 0;

    // Fills the dialog and proposes the first free slot (4096 when none is).
    void Prepare(int code, const QByteArray& name);
    const std::optional<Choice>& Chosen() const { return m_chosen; }

    // Opens the dialog for the edit multi and, on Write, stores it.
    static void OpenForEditMulti();

protected:
    void Write_Action() override;

private:
    std::optional<Choice> m_chosen;
    bool m_noneFree = false;
};
