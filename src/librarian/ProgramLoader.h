#pragma once

#include "windows/frame/EditorWindow.h"
#include "windows/frame/WindowMenuBar.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Button_Class;
class QAction;
class QLabel;
class ProgCont;

// "Program Loader": a program with every object it depends on, listed by its
// arrangement panel, gathered from the instrument, loaded from or saved to a
// program arrangement file, and sent to numbers the user chooses. Its own
// menu bar (File, MIDI) stands above the content.
class ProgramLoader : public EditorWindow<ProgramLoader, QMainWindow> {
public:
    static constexpr int kWidth = 903;
    static constexpr int kHeight = 379; // the content's, below the menu bar

    static ProgramLoader& instance();
    // Binds the commands that open the window.
    static void StartUp();

    // The caption of that choice: the name and the number the file gives.
    static QString LoadCaption(const QByteArray& name, int64_t number);

    void ShowMeX(int channel, int64_t program);
    void LoadProgram(int64_t program, int channel);
    void SaveProgram(int64_t program, int channel);
    // "Import Current Program": the current channel's edit program.
    void ImportCurrent();

    ProgCont* ArrPrgC() const { return m_cont; }
    Button_Class* ButtF(int index) const { return m_buttF.at(size_t(index)); }
    QLabel* SetLab() const { return m_setLab; }
    Button_Class* ButtonO() const { return m_buttonO; }
    // The window's menu items by name ("FileLoadSetup" ...).
    QAction* MenuItem(const QString& name) const;
    WindowMenuBar& MenuBar() const { return *m_menus; }
    // The command entries' names, in menu order.
    static std::vector<QString> MenuCommandNames();
    // Runs the window's command of that entry; false when it has none.
    bool RunMenuCommand(const QString& name);
    QWidget* Content() const { return m_body; }

    void ButtF_Click(int index);
    void ButtonO_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ProgramLoader();
    void bringFront();
    void AddMenuHandlers();

    std::unique_ptr<WindowMenuBar> m_menus;
    QWidget* m_body = nullptr;
    ProgCont* m_cont = nullptr;
    std::array<Button_Class*, 5> m_buttF{};
    QLabel* m_setLab = nullptr;
    Button_Class* m_buttonO = nullptr;
    bool m_closed = false;
};
