#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"

#include <QTimer>
#include <QVector>
#include <QWidget>

#include <array>
#include <cstdint>

class OperationLine;
class Button_Class;
class ParameterLAYM;

// The layer-mix maker: one knob moves the output level of every layer of the
// current channel's edit program at once, keeping the differences between
// them. Turning it by n sets each layer to its level at the last snapshot
// plus n, held within the level's range, so a level held at an end comes
// back when the knob returns. The snapshot is taken when the window is shown
// and whenever a layer arrives. Buttons above it receive every layer from
// the instrument, write the program, and open the layer array on its
// Keymaps or Controls page with the level as its parameter.
class LRMAKE : public EditorWindow<LRMAKE, QWidget> {
public:
    static constexpr int kWidth = 561;
    static constexpr int kHeight = 505;
    static constexpr int kLevel = 76; // the layer's output level, -96..24
    // The one window, created hidden on first use.
    static LRMAKE& instance();
    static bool exists();
    // Binds the command that opens the maker on the current channel's program.
    static void StartUp();

    int CCount = -1;        // last layer the knob moves
    int CurrentControl = 0; // the knob whose parameter the layer array opens with

    std::array<Button_Class*, 4> ButC{}; // Receive, Write, Keymaps, Control
    ParameterLAYM* ParLM = nullptr;

    // Takes the levels of layers 0..lastLayer (within the program) as the
    // snapshot with the knob at 0, asks the instrument for every layer and shows the window.
    void ShowSelf(int lastLayer);
    // Asks the instrument for the program's common part, then for its layers
    // one after another, through one operation; each one that arrives is
    // taken in by UpdateControls. A part that does not come is told, with
    // the offer to ask again.
    // byUser: its Receive button (offers to ask again after a No too).
    void ReceiveData(bool byUser = false);
    bool Receiving() const;
    // Layer a's level into the knob, and a new snapshot.
    void UpdateControls(int a);
    void ButC_Click(int index);
    // A typed key by its first byte; true when handled.
    bool KeyDown(const QString& key, bool commandKey = false);
    void ParLM_ValueChanged(int64_t value);
    // The levels of the knob's group change, for layers 0..CCount.
    void ParLM_GroupChanged(const QVector<int64_t>& levels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LRMAKE();
    void followModel();
    void showWriteCommand();

    // The channel whose layers the maker moves.
    LayerRef m_ref = EditObjects::CurrentLayer();
    OperationLine* m_receive = nullptr;
};
