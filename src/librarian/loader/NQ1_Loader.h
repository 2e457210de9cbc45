#pragma once

#include "windows/frame/EditorWindow.h"

#include <QMainWindow>
#include <QString>


class NQ1LoadCont;
class QLabel;
class QProgressBar;
class SelectLoadALL;

// "Object Loader": the user objects of an all-data file, read into a store
// of its own without touching the working copies, listed, reported and sent
// to the instrument by kind or by selection.
class NQ1_Loader : public EditorWindow<NQ1_Loader, QMainWindow> {
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 368;

    static NQ1_Loader& instance();
    // Binds the command that opens the loader.
    static void StartUp();

    // Asks for a file, reads it and asks what to do with it.
    void ShowMe();
    // Asks for an all-data file and reads it; false when none was read.
    bool LoadTo_ALLarr(bool ask, const QString& path);
    // Fills the counts of the load-all choice from the store.
    void FillCounts(SelectLoadALL& dialog) const;

    NQ1LoadCont* NQ1PrgC() const { return m_panel; }
    QLabel* PathL() const { return m_path; }
    QProgressBar* pbAR() const { return m_bar; }
    // A menu item by its name ("FileLoadNQ1Data", "MIDISendAllDatatoNQ1" ...).
    QAction* MenuItem(const QString& name) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    NQ1_Loader();
    void buildMenus();
    void sendToOriginalLocations();

    QWidget* m_body = nullptr;
    NQ1LoadCont* m_panel = nullptr;
    QLabel* m_path = nullptr;
    QProgressBar* m_bar = nullptr;
    bool m_closed = false;
};
