#pragma once

#include "windows/frame/EditorWindow.h"
#include "windows/frame/LibHost.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class Button_Class;
class QLabel;
class SamplesGrid;

// The keymap selector: picks keymap 1 or 2 of one layer of the program being
// edited from the stored keymaps, by instrument category. A row click makes
// that keymap the layer's at once through the layer's keymap control (stored,
// sent, announced like any layer edit). The channel and layer are those of the
// opener, fixed when it aims the window. A double click hides the window
// without closing it; OK, Escape and Command-W close it.
class KeyMSel : public EditorWindow<KeyMSel>, public LibHost {
public:
    static constexpr QRgb kBackground = 0xFF272727;

    QRgb LibBackground() const override { return kBackground; }
    static constexpr int kWidth = 674;
    static constexpr int kHeight = 420;
    static constexpr int kMaxWidth = 690;
    static constexpr int kCategories = 31;

    // The window, created (and opened on "Piano") when there is none.
    static KeyMSel& instance();
    // The open window (shown or hidden), never creating one.
    static KeyMSel* ifExists();
    // Binds the layer controls' keymap command while owner lives (null: for the run).
    static void StartUp(QObject* owner = nullptr);
    ~KeyMSel() override;

    int64_t Cur_Keymap = 0; // 0 keymap 1, 1 keymap 2: the layer parameter number
    bool RQ8_ON = false;
    int64_t K_LAYER = 0;
    int64_t K_CHANNEL = 0;
    int64_t Cur_obj_KM = 0;
    int64_t Typex = 0;

    void ShowMe(int64_t channel, int64_t layer, bool organ, int64_t slot, int64_t current, QPoint at);
    void SelectMe(const QString& category);
    void SelectObject_KM(int64_t id);
    // The names shown again from the store, after a paste, a delete or a keymap file save.
    void UpdateList();
    void ResizeMe();
    // Lays the keymap library pane over the window (the button then reads
    // "Close") or takes it away.
    void ShowLib(bool show);

    SamplesGrid* SampleG() const { return m_grid; }
    Button_Class* ButC(int index) const { return m_buttons.at(size_t(index)); }
    Button_Class* ExitB() const { return m_ok; }
    Button_Class* ButLib() const { return m_lib; }
    QLabel* Stat() const { return m_stat; }
    QWidget* KMSelect() const { return m_panel; }
    QString category() const { return m_category; }

    void SampleG_ValueChanged(int row);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    KeyMSel();
    void onActivated() override;
    int64_t idOfRow(int row) const;

    QWidget* m_panel;
    std::array<Button_Class*, kCategories> m_buttons{};
    SamplesGrid* m_grid;
    Button_Class* m_ok;
    QLabel* m_stat;
    Button_Class* m_lib;
    QString m_category;
    QString m_title;
    bool m_refreshQueued = false;
};
