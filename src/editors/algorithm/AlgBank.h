#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"

#include <QWidget>

#include <cstdint>

class AlgGridClass;
class Button_Class;
class PBarClass;
class QLabel;
class QPlainTextEdit;

// "Algorithm Bank (Layer n)": the stored algorithms 1 to 8191 with their
// thumbnails; a row chosen becomes the algorithm of the window's layer (the
// layer's algorithm control stores, sends and asks as for any edit). "Usage"
// widens the window to list the programs whose layers use an algorithm.
class AlgBank : public EditorWindow<AlgBank, QWidget> {
    Q_OBJECT
public:
    static constexpr int kWidth = 323;
    static constexpr int kHeight = 456;
    static constexpr int kUsageWidth = 760;
    static constexpr int kNarrowWidth = 380;

    static AlgBank& instance();
    // Binds the commands that open the window.
    static void StartUp();

    int64_t cur_Obj = 0;
    bool Usage = false;
    int64_t LastChecked = 0;

    // Opens the window for a layer of an edit program.
    void ShowMe(LayerRef ref);
    LayerRef Ref() const { return m_ref; }
    void DisplayUsage(int64_t algorithm);
    void AlgGrid_ValueChanged(int id);
    void ButU_Click();
    void ResetB_Click();

    AlgGridClass& AlgGrid() const { return *m_grid; }
    Button_Class& ButA(int i) const { return *(i == 0 ? m_file : m_midi); }
    Button_Class& ButU() const { return *m_usage; }
    Button_Class& ResetB() const { return *m_reset; }
    Button_Class& ExitC() const { return *m_exit; }
    QLabel& StatCap() const { return *m_caption; }
    QPlainTextEdit& EditF() const { return *m_text; }

protected:
    void onActivated() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AlgBank();
    Q_DISABLE_COPY_MOVE(AlgBank)
    void popMenu(int button);

    AlgGridClass* m_grid = nullptr;
    Button_Class* m_file = nullptr;
    Button_Class* m_midi = nullptr;
    Button_Class* m_usage = nullptr;
    Button_Class* m_reset = nullptr;
    Button_Class* m_exit = nullptr;
    QLabel* m_caption = nullptr;
    QPlainTextEdit* m_text = nullptr;
    PBarClass* m_bar = nullptr;
    LayerRef m_ref;
};
