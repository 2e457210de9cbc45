#pragma once

#include "model/EditObjects.h"
#include "windows/frame/EditorWindow.h"

#include <QString>

class Button_Class;
class KeyZoneClass;

// "Key Zones": the key range of every layer of the edit program of the
// channel it is handed, one numbered row per layer; dragging a row's end
// edits that layer's low or high key through the layer rows, as the layer
// page does. The window follows the program: layers added or removed, keys
// changed elsewhere or received, and the channel chosen.
class KeyZones : public EditorWindow<KeyZones, QWidget> {

public:
    static constexpr int kFormWidth = 837;
    static constexpr int kFormHeight = 483;

    // The window, created on first use.
    static KeyZones& instance();
    // Binds the program common window's "K-Zones" command: the window on the
    // current channel's layers, closed with that window.
    static void StartUp();

    QString Typex;
    int CCount = 0;

    KeyZoneClass* KeyZ() const { return m_keyZ; }
    QWidget* Chno() const { return m_chno; }
    Button_Class* ExitC() const { return m_exitC; }

    // Fills the rows from the program ("L") and sizes the window to them;
    // other kinds fill nothing.
    void ShowMe(const QString& type);
    // The program (its channel) the window shows.
    LayerRef Ref() const { return m_ref; }
    void SetRef(LayerRef ref) { m_ref = ref; }
    void KeyZ_ValueChangedL(int row);
    void KeyZ_ValueChangedR(int row);

protected:
    void onActivated() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KeyZones();
    void fill();
    void fitToRows();

    KeyZoneClass* m_keyZ = nullptr;
    QWidget* m_chno = nullptr;
    Button_Class* m_exitC = nullptr;
    LayerRef m_ref = EditObjects::CurrentLayer();
};
