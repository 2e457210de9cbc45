#pragma once

#include "windows/frame/EditorWindow.h"
#include "windows/frame/WindowMenuBar.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Button_Class;
class QLabel;
class SetProgCont;

// "Multi Loader": a multi with every object it depends on, listed by its
// arrangement container, imported from the store, loaded from or saved to a
// multi arrangement file, and sent to numbers the user chooses. Its own
// menu bar (File, MIDI) stands above the content.
class SetupLoader : public EditorWindow<SetupLoader, QMainWindow> {
public:
    static constexpr int kWidth = 903;
    static constexpr int kHeight = 379; // the content's, below the menu bar

    // The window, created hidden when none is open.
    static SetupLoader& instance();
    // Binds the commands that open the window.
    static void StartUp();

    // The caption of the loading-mode choice: the multi's name, its origin and number.
    static QString LoadCaption(const QByteArray& name, int64_t number);

    // Shows the arrangement of multi n and offers to save it to a file.
    void SaveSetup(int64_t n);
    // Loads an arrangement file and lets the user send it or edit it.
    void LoadSetup(int64_t n);
    // Shows the arrangement of multi n (1 for a number below 1), read again
    // from the instrument with each user object it names.
    void ShowSetup(int64_t n);
    // "Import Current Multi": the multi the instrument plays, as the edit multi holds it.
    void ImportCurrent();

    SetProgCont* SetPrgC() const { return m_cont; }
    Button_Class* ButtF(int index) const { return m_buttF.at(size_t(index)); }
    QLabel* SetLab() const { return m_setLab; }
    Button_Class* ButtonO() const { return m_buttonO; }
    WindowMenuBar& MenuBar() const { return *m_menus; }
    QWidget* Content() const { return m_body; }

    void ButtF_Click(int index);
    void ButtonO_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SetupLoader();
    void bringFront();
    // Lists multi n afresh from the instrument.
    void ListFresh(int64_t n);

    std::unique_ptr<WindowMenuBar> m_menus;
    QWidget* m_body = nullptr;
    SetProgCont* m_cont = nullptr;
    std::array<Button_Class*, 4> m_buttF{};
    QLabel* m_setLab = nullptr;
    Button_Class* m_buttonO = nullptr;
    bool m_closed = false;
};
