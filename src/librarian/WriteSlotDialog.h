#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class WriteSlotModel;

// What the write dialogs share: a list of the user slots 4096..8191 (or the
// ids of a kind that has others) with what the store holds there, a
// destination typed or picked (always kept within those ids), a name field of at most 16 characters, Cancel and Write.
// Escape does not close it; Return presses Write.
class WriteSlotDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFirst = 4096;
    static constexpr int kLast = 8191;
    static constexpr int kRows = kLast - kFirst + 1;

    // A cell of the list: slot id, column 1..3.
    using CellText = std::function<QString(int id, int column)>;

    WriteSlotDialog(const QString& title, CellText cells, QWidget* parent = nullptr);
    ~WriteSlotDialog() override;

    // The window a write dialog comes over: the one that asked, by the rule
    // of every box and dialog (Platform::PromptWindow).
    static QWidget* OwnerWindow();

    QLabel* DestCap;
    QLineEdit* EFT;
    QLabel* DestID;
    QTableView* BankList;
    QLabel* NameCap;
    QLineEdit* NameText;
    QPushButton* CancelB;
    QPushButton* WriteB;

    // The destination: below 4096 becomes 4096, above 8191 becomes 8191.
    // Picking a row and typing an id come here too.
    virtual void AssertObj(int64_t id);
    int64_t Destination() const { return m_destination; }
    // The number the id field's text begins with (0 when none).
    int64_t FieldNumber() const;
    // The lowest slot that holds nothing; 0 when every slot holds something.
    int FirstFree() const;
    // The list reads the store again.
    void Refresh();
    // The ids the list offers: the user slots unless a kind has others.
    int64_t First() const { return m_first; }
    int64_t Last() const { return m_last; }

signals:
    void destinationChanged(int64_t id);

protected:
    // Write pressed with a destination and field within the user slots.
    virtual void Write_Action() = 0;
    // Whether the store holds something at the slot: by default, whether its name cell shows anything.
    virtual bool Holds(int id) const;
    void SetRange(int64_t first, int64_t last);
    void keyPressEvent(QKeyEvent* event) override;

    CellText m_cells;

private:
    void fieldEdited(const QString& text);

    WriteSlotModel* m_model;
    int64_t m_first = kFirst;
    int64_t m_last = kLast;
    int64_t m_destination = -1;
    bool m_asserting = false;
};
