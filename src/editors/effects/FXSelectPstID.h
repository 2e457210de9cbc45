#pragma once

#include "windows/frame/EditorWindow.h"

#include <QDialog>

#include <cstdint>

class Button_Class;
class QLabel;
class QTableWidget;

// "FX Preset Select": the stored effect presets, one of which the user
// chooses for a box of the chain being edited. Every selection sends the box
// change command at once and marks the chain changed; "OK", a double click
// and Escape only close. The editor reads the chain again when it closes.
class FXSelectPstID : public EditorWindow<FXSelectPstID, QDialog> {
    Q_OBJECT
public:
    static constexpr int kWidth = 433;
    static constexpr int kHeight = 481;

    static FXSelectPstID& instance();
    static bool exists();
    // Opens the chooser for box (0-based) of chain; returns when it has closed.
    static void ShowMe(int chain, int box);
    static void StartUp();

    int LayerPlus = 0;
    int Box_pos = 0;
    int GridMode = 2;

    // 1 the stored presets by id, 2 by name, 3 every id.
    void GridShow_Type(int mode);
    void SelectObject(int64_t id);

    QTableWidget& PFXGrid() const { return *m_grid; }
    QLabel& ST() const { return *m_st; }
    Button_Class& ButF() const { return *m_cycle; }
    Button_Class& ButOK() const { return *m_ok; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FXSelectPstID();
    Q_DISABLE_COPY_MOVE(FXSelectPstID)

    QTableWidget* m_grid = nullptr;
    QLabel* m_st = nullptr;
    Button_Class* m_cycle = nullptr;
    Button_Class* m_ok = nullptr;
    bool m_filling = false;
};
