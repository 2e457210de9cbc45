#pragma once

#include "editors/multi/SetupArrangeClass.h"
#include "librarian/DependencyList.h"
#include "platform/UserPrompt.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The program arrangement panel: a program with the effect chains and
// algorithms it uses, gathered from the instrument and the working copies or
// loaded from an arrangement file, listed with current and new numbers,
// saved, written to the instrument and auditioned.
class ProgCont : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 890;
    static constexpr int kHeight = 351;

    explicit ProgCont(QWidget* parent = nullptr);
    ~ProgCont() override;

    std::unique_ptr<SetupArrangeClass> SA;
    bool ImpType = false; // the arrangement came from a file
    int mCHAN = 0;
    int64_t mPrgID = 0; // below 1: the channel's edit program

    // The number and name the program write dialog gives.
    using Written = Platform::UserPrompt::NumberAndName;

    // Gathers the arrangement of program mPrgID (the edit program of channel
    // mCHAN below 1), received from the instrument first when asked; false
    // (the user told, nothing changed) when there is no program.
    bool Internal_Load_Prg_Arr(bool receive);
    // Reads an arrangement file (the open dialog when ask or without path); a
    // damaged file or one without a program is refused, the list unchanged.
    bool Load_Program_Arrangement(bool ask, const QString& path);
    // Writes the arrangement file (the save dialog when ask or without name); true when written.
    bool Save_Program_Arrangement(bool ask, const QString& name);
    // Gathers again and receives every user object and every missing one once.
    void ReloadAll();
    // 0 Import, 1 Load, 2 Save, 3 Send, 4 Audition.
    void ButtFunctions(int index);
    void OptionMenu(int x, int y);
    // A click on a row's new-number (file) or reload (instrument) cell.
    void CellClicked(int row, int column);

    bool HasProgram() const;
    const ObjProgramClass* Program() const;
    QTreeWidget* DepList() const { return m_list; }
    QLabel* Caption(int slot) const { return m_captions.at(size_t(slot)); }
    const QByteArray& LoadedText() const { return m_loaded; }
    void Refill();

signals:
    void listedChanged(bool listed);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(std::unique_ptr<SetupArrangeClass> arrangement, bool fromFile);
    void setCaptions(const ObjProgramClass& program);
    void itemChanged(QTreeWidgetItem* item, int column);
    void send();
    bool reloadObject(int type, int64_t id);

    std::array<QLabel*, 4> m_captions{};
    QTreeWidget* m_list;
    QByteArray m_loaded;
};
