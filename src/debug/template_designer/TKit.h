#pragma once

#include <QMainWindow>

#include <memory>

class TKitCon;
class TKitProp;

namespace Platform {
class MenuBar;
class MenuItem;
} // namespace Platform

// "Template Design Kit": the design canvas above the property panel, with a
// File, Edit and View menu. Made on first use and afterwards only hidden and
// shown, so the panel being designed keeps its state until the program quits.
class TKit : public QMainWindow {
    Q_OBJECT
public:
    static TKit& instance();
    static TKit* ifOpen();
    // Tests: the window goes, the next instance() makes a new one.
    static void Discard();

    TKitCon& KitC() const { return *m_canvas; }
    TKitProp& TKitP() const { return *m_panel; }
    Platform::MenuBar& MenuBarKit() const { return *m_menuBar; }
    Platform::MenuItem& ViewHidePanel() const;

    static constexpr int kWidth = 1021;
    static constexpr int kHeight = 549;

    // Lays the canvas and the panel out in the window's content area.
    void ResizeMe();
    bool _ViewHidePanel_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TKit();
    ~TKit() override;
    void AddMenuHandlers();

    std::unique_ptr<Platform::MenuBar> m_menuBar;
    QWidget* m_area = nullptr;
    TKitCon* m_canvas = nullptr;
    TKitProp* m_panel = nullptr;
};
