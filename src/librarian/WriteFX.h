#pragma once

#include "librarian/WriteSlotDialog.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

class QProgressBar;

// "Save FX Chain": stores the effect chain the instrument edits under a user
// id and name (use 13), or chooses the id a loaded chain is sent to (use 997).
// The destination is always the first free id at or after the one chosen;
// when none is free it stays, and Write asks before it replaces that chain.
class WriteFX : public WriteSlotDialog {
    Q_OBJECT
public:
    static constexpr int kStoreEditChain = 13;
    static constexpr int kChooseForLoader = 997;

    struct Choice {
        int64_t id = 0;
        QByteArray name; // printable ASCII, at most 16 characters
    };

    explicit WriteFX(QWidget* parent = nullptr);

    QLabel* Stat;
    QProgressBar* PBar;
    int TypeX = kStoreEditChain;
    int C_Layer = 0;

    void Prepare(int64_t destination, int code, int layer, const QByteArray& name);
    void AssertObj(int64_t id) override;
    const std::optional<Choice>& Chosen() const { return m_chosen; }

    // Opens the dialog for the chain being edited (chain) and, on Write,
    // stores it; once read back it becomes the chain of the effect the chain
    // chooser was last opened for.
    static void OpenForEditChain(int64_t destination, int layer, const QByteArray& name, int chain);

protected:
    void Write_Action() override;

private:
    std::optional<Choice> m_chosen;
};
