#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/ObjProgramClass.h"
#include "platform/UserPrompt.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class Button_Class;
class FitLabel;
class MenuBank;
class QLabel;
class RenameContainer;
class VtxGridControl;
class ObjProgramClass;

// The librarian window "NQ2 SE Programs Manager": one bank of the store's
// programs (ROM or USER) on the left, the 21 library categories with their
// counts in the middle and the programs of the category shown on the right.
// Programs go from the bank into the library, between categories and from
// the library into user slots of the bank; a library row's SEND cell plays
// it in the current channel's edit buffer.
// Its own menu bar and the context menus of both lists give every command a
// code of one numbering, carried out by MenuFunctions_Bank or _Lib.
class Prg_LIB : public EditorWindow<Prg_LIB, QMainWindow> {
public:
    static constexpr int kWidth = 901;
    static constexpr int kHeight = 566;
    // Payloads of drags out of the two lists.
    static constexpr const char* kBankPayload = "Bank Preset";
    static constexpr const char* kLibPayload = "Lib Panel";

    // The window, created (and opened) when there is none.
    static Prg_LIB& instance();
    static Prg_LIB* ifExists();
    // Binds the librarian's commands: the main window's LIBRARIAN button and
    // the program menus' library entries.
    static void StartUp(QObject* owner = nullptr);
    ~Prg_LIB() override;

    int64_t LibCur_objBank = 0; // 0 ROM bank, 1 USER bank
    int64_t Cur_MoveTo = 0;
    // The copy buffer of both lists: each program its own copy of the image.
    std::vector<ObjProgramClass> LIB_COPY;
    int LIB_COPY_COUNT() const { return int(LIB_COPY.size()); }

    // Command codes of the two dispatch tables.
    enum Code { kCopy = 1, kCut = 3, kDelete = 5, kPaste = 7, kProperty = 9, kRename = 11, kSelectAll = 13,
                kEdit = 15, kLoadFromBank = 17, kSeparator = 100 };

    using Answer = Platform::UserPrompt::ThreeWay;

    void Show_Me();
    MenuBank& MenuBar() const { return *m_menus; }
    // Runs the window's command of a menu entry by its name; false when it
    // has none or the command was not carried out.
    bool RunMenuCommand(const QString& name);
    bool HasMenuCommand(const QString& name) const { return m_menuCommands.count(name.toLower()) > 0; }
    // Paste entries enabled while the copy buffer holds programs.
    void UpdateMenus();
    void MenuFunctions_Bank(int code, int n);
    void MenuFunctions_Lib(int code, int n);
    // A pop-up of texts ("-" a separator, " " left out, "" the end) and their
    // codes at a screen point: the code chosen, -1 when dismissed.
    static int LibPopMenu(const QStringList& texts, const std::vector<int>& codes, QPoint at);
    // The lists' context menus (x, y in the list) and the bank heading's.
    void PRGGrid_Pop(int column, int x, int y);
    void LIBGrid_Pop(int column, int x, int y);
    void PRGGrid_PopHeader();
    void Bank_DisplayAllx(int64_t bank);
    int UpperLimit() const { return LibCur_objBank == 0 ? 4095 : 8191; }
    void Libra_DisplayCat(int category);
    void Libra_DispNumsInCat();

    // Commands of the window.
    void Move_BankToLib();
    void Move_BankToCat(int category);
    void Move_LibToCat(int category);
    // Writes the selected library programs into consecutive user slots from
    // the bank list's selected row, after asking: Yes on one transmit queue,
    // No into the bank on the computer side only (nothing sent).
    bool Move_LibToBank();
    void Delete_Lib();
    void CopyFromBank();
    void CopyFromLibrary();
    // Writes the copy buffer into consecutive user slots from the bank list's
    // row, after asking; one transmit queue. True when written.
    bool Paste_ToBank();
    void Paste_ToLib();
    // Deletes one user program after asking (in the store and on the instrument).
    void Delete_FromBank(int id);
    void Libra_ClearCat(int category);
    // Copies the bank shown into the library: Yes sorts each program into its
    // own category, No puts them all into the category shown, Cancel abandons.
    void Load_LibFromBank(int64_t bank);
    // Plays the library program in the current channel's edit buffer and hides the window.
    void Edit_LibProg();
    // Appends the programs of a program bank file the user chooses, after
    // asking how to sort them; false when the dialog was cancelled.
    bool ImportFromProgramBankFile();
    // The rename panel over the window, for the selected user program of the
    // store (factory numbers refused, and every number while no instrument
    // can take the name) or the library entry.
    void Rename_Bank();
    void Rename_Lib();
    // A name confirmed in the panel: kind "Bank" renames stored program index
    // and writes its name to the instrument, "Lib" the entry at position index
    // of the category shown.
    void RenameCon_RenameObj(const QString& kind, int64_t index, const QString& text);
    RenameContainer* RenameCon() const { return m_rename; }
    static constexpr int kRenameBarWidth = 290;
    // The file buttons: a new library (after asking to save a non-empty one;
    // a cancelled save keeps it), a document added, the library saved.
    void Libra_NewLibrary();
    void LoadLibrary();
    void SaveLibrary();
    void Edit_BankProg();
    void Change_LibSelection(int index, bool send);
    // Starts fetching the edit program of channel and returns at once; once
    // it has arrived it goes into the library under its own category. False
    // when the fetch could not start (the user is told why).
    static bool AddCurrentProgram(int channel);
    // Adds stored program number to the library under its own category.
    static bool AddStoredProgram(int64_t number);

    // What the bank list says while the bank shown holds no program; empty otherwise.
    QString BankNote() const;
    // What the library list says while the category shown holds no program; empty otherwise.
    QString LibraryNote() const;
    VtxGridControl* PRGGrid() const { return m_bank; }
    VtxGridControl* LIBGrid() const { return m_lib; }
    Button_Class* ButBankF() const { return m_bankButton; }
    Button_Class* AddCur() const { return m_addCur; }
    QLabel* CatN(int i) const { return m_catN.at(size_t(i)); }
    QLabel* CatNu(int i) const { return m_catNu.at(size_t(i)); }
    Button_Class* MoveToCatBut() const { return m_moveToCat; }
    Button_Class* Libbut(int i) const { return m_libBut.at(size_t(i)); }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Prg_LIB();
    void ResizeMe();
    void AddMenuHandlers();
    void applyBankRule();
    void showBankNote();
    // OK sorts by each program's category; Cancel, or no answer, files into the category shown.
    bool askSortOk();
    // The window's Yes, No and Cancel question; Cancel once the window is gone.
    Answer ask(const QString& question);
    // Programs' entry texts ("4100 Name") of the first and last selected rows holding one.
    QStringList entryTexts(bool bank) const;
    QStringList bufferNames() const;
    // Writes programs into consecutive slots from start on one queue; tells what failed.
    bool writeToBank(int start, const std::vector<const ObjProgramClass*>& programs);
    void placeMoveButton(int category);
    QString bankCaption(int id, int column) const;
    QString libCaption(int value, int column) const;
    std::vector<int> selectedLibPositions() const;

    std::unique_ptr<MenuBank> m_menus;
    std::map<QString, std::function<bool()>> m_menuCommands; // by lower-case name
    QWidget* m_content;
    VtxGridControl* m_bank;
    FitLabel* m_bankNote;
    VtxGridControl* m_lib;
    FitLabel* m_libNote;
    Button_Class* m_bankButton;
    Button_Class* m_edit;
    Button_Class* m_addCur;
    Button_Class* m_moveToLib;
    Button_Class* m_moveToBank;
    Button_Class* m_moveToCat;
    std::array<Button_Class*, 3> m_libBut{};
    QLabel* m_catArr;
    std::array<QLabel*, 21> m_catN{};
    std::array<QLabel*, 21> m_catNu{};
    RenameContainer* m_rename = nullptr;
};
