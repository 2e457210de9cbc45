#pragma once

#include "librarian/WriteSlotDialog.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

class PBarClass;
class QComboBox;
class QPlainTextEdit;

// "Write Program": stores the current channel's edit program (use 2) under a
// user slot, name and categories, or hands slot and name to a program
// arrangement (uses 987 and 988). Categories chosen here reach the edit
// program only when Write stores it; a common part arriving meanwhile shows
// its categories but never replaces the name the user typed.
class WritePRG : public WriteSlotDialog {
    Q_OBJECT
public:
    static constexpr int kStoreEditProgram = 2;

    struct Choice {
        int64_t id = 0;
        QByteArray name; // printable ASCII, at most 16 characters
        int catM = -1;   // -1: the edit program's categories stay
        int catS = -1;
    };

    explicit WritePRG(QWidget* parent = nullptr);

    QLabel* CatMainCap;
    QComboBox* CatMainMenu;
    QLabel* CatSubCapA;
    QComboBox* CatSubMenu;
    QPushButton* MoreB;
    // The where-used panel below the frame, shown by "Usage".
    PBarClass* pbAR;
    QLabel* StatCap1;
    QPlainTextEdit* EditF;
    QPushButton* RefreshB;

    int TypeX = 0;
    int C_pCat = 1;
    int C_pSubCat = 0;
    bool Usage = false;
    int64_t LastChecked = 0;

    // Fills the dialog and proposes a slot; Open() or exec() shows it.
    void Prepare(int64_t id, int code, const QByteArray& name, int cat, int subcat);
    // The name and categories of the edit program, as a reply brought them.
    void Prog_Set(const QByteArray& name, int cat, int subcat);
    // The multis that play the program stored at id, while the panel is shown.
    void DisplayProp(int64_t id);
    // "Usage": shows or hides the where-used panel.
    void MoreB_Action();
    // What Write chose; empty until Write was pressed with a valid name.
    const std::optional<Choice>& Chosen() const { return m_chosen; }

    // Opens the dialog for the current channel's edit program and, on Write,
    // stores it. Only in program and multi mode.
    static void OpenForEditProgram();

protected:
    void Write_Action() override;

private:
    // The usage panel shows only while the dialog is unfolded.
    void showUsage();
    void Load_Category();
    void Load_CategorySub();

    std::optional<Choice> m_chosen;
    // The edited program's own number (use 2, a user id), else 0.
    int64_t m_ownId = 0;
    // The channel whose edit program Write stores; -1 for the dialog's other uses.
    int m_editChannel = -1;
    bool m_nameTyped = false;
    bool m_categoriesChosen = false;
    bool m_settingName = false;
};
