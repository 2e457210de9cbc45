#pragma once

#include "editors/multi/SetupArrangeClass.h"
#include "platform/UserPrompt.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The multi arrangement container: the listed multi's caption and the
// dependency list, a view of its arrangement's rows (send check box, kind,
// current and new number, object, origin), and the work behind the
// arrangement window's buttons.
class SetProgCont : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 890;
    static constexpr int kHeight = 351;

    explicit SetProgCont(QWidget* parent = nullptr);
    ~SetProgCont() override;

    std::unique_ptr<SetupArrangeClass> SA;
    int64_t mSetID = 0;
    bool ImpType = false; // the list came from a file

    // The number and name the multi write dialog gives.
    using Written = Platform::UserPrompt::NumberAndName;

    // 0 Import, 1 Load, 2 Save, 3 Send.
    void ButtFunction(int k);
    void OptionsMenu(int x, int y);
    // Builds the arrangement of multi mSetID from the store; false when there is no such multi.
    bool Internal_Load_Set_Arr(bool ask);
    // Builds the arrangement of the multi the instrument plays (the edit multi), numbered mSetID.
    bool Load_Current_Multi();
    // Loads an arrangement file (the open dialog when ask or without path);
    // a damaged file is refused with its reason and the list stays.
    bool Load_Setup_Arrangement(bool ask, const QString& path);
    // Writes the arrangement file (the save dialog when ask or without name); true when written.
    bool Save_Setup_Arrangement(bool ask, const QString& name);
    void ReloadAll();
    // Opens the write dialog and sends the arrangement to the number chosen there.
    void Send();
    // The destination of a row, as a click on its new-number cell chooses it
    // (for an arrangement from a file, on a row with a number).
    void ChooseDestination(int row);
    // A click on a cell: column 3 chooses the new number (from a file), column
    // 5 reads the row's object again (from the instrument).
    void CellClicked(int row, int column);

    bool Listed() const;
    QTreeWidget* List() const { return m_list; }
    QLabel* Caption() const { return m_caption; }
    // The loaded file's text, for its own number.
    const QByteArray& LoadedText() const { return m_loaded; }

    // The list shows the model's rows and numbers again.
    void Refill();

signals:
    // The list was filled (true) or hidden (false): the window shows its Options button with it.
    void listedChanged(bool listed);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(std::unique_ptr<SetupArrangeClass> arrangement, bool fromFile);
    void itemChanged(QTreeWidgetItem* item, int column);

    QLabel* m_caption;
    QTreeWidget* m_list;
    QByteArray m_loaded;
    bool m_filling = false;
};
