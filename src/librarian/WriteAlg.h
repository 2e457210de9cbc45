#pragma once

#include "librarian/WriteSlotDialog.h"

#include <cstdint>
#include <optional>

// "Write Algorithm": saves the algorithm of one layer of a channel's edit
// program under a user id (use 0), or chooses the id a loaded algorithm is
// sent to (use 997). It proposes the lowest id that holds no algorithm, 4096
// when all do, and asks before it writes over a stored algorithm.
class WriteAlg : public WriteSlotDialog {
    Q_OBJECT
public:
    static constexpr int kSaveLayerAlgorithm = 0;
    static constexpr int kChooseForLoader = 997;

    explicit WriteAlg(QWidget* parent = nullptr);

    int TypeX = kSaveLayerAlgorithm;

    // Fills the dialog and proposes an id.
    void Prepare(int code);
    // The id chosen by Write; empty after Cancel or before Write.
    const std::optional<int64_t>& Chosen() const { return m_chosen; }

    // Opens the dialog for the algorithm of the layer of channel's edit
    // program and, on Write, saves it on the instrument under the chosen id.
    static void OpenForLayer(int channel, int layer);

protected:
    void Write_Action() override;
    // Escape cancels; the arrow keys move the list, Return and Enter press
    // Write; other keys play notes on the computer keyboard.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(QKeyEvent* event);

    std::optional<int64_t> m_chosen;
};
