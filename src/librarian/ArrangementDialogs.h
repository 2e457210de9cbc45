#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class NQ1Class;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class SetupArrangeClass;

// "Select Loading Mode": what to do with an arrangement just read from a
// file. Answers 3 "Send to original locations", 1 "Custom" (Return), 0
// "Cancel" (Escape). There is no close box.
class SelectLoad : public QDialog {
    Q_OBJECT
public:
    explicit SelectLoad(QWidget* parent = nullptr);

    int Value = 0;
    QLabel* StatO() const { return m_statO; }
    QPushButton* PushB(int index) const { return m_pushB.at(size_t(index)); }
    void PushB_Action(int index);

    // Shows a fresh dialog with the caption and returns the button's index.
    static int SelectMode(int mode, const QString& caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_statO;
    std::array<QPushButton*, 4> m_pushB{};
};

// "Select new destination...": every number of an object's kind with what
// the store holds there and where the arrangement's own objects of that
// kind are headed. Answers the number, the number + 10000 ("Select and make
// it sequential"), 777777 ("Assign IDs to Empty Locations") or -1 (Cancel).
// The close box answers the selected number, as "Select" does; Escape is Cancel.
class ObjSelect : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSequential = 10000;
    static constexpr int kAssignUnused = 777777;

    explicit ObjSelect(QWidget* parent = nullptr);

    int64_t NewDest = 0;
    QLabel* NewD() const { return m_newD; }
    QLabel* CurD() const { return m_curD; }
    QLineEdit* EFT() const { return m_eft; }
    QTreeWidget* ListB() const { return m_list; }
    QPushButton* SeqUU() const { return m_seqUU; }
    QPushButton* SeqP() const { return m_seqP; }
    QPushButton* CanP() const { return m_canP; }
    QPushButton* SelP() const { return m_selP; }

    // Lists the numbers of the kind ("PROG_", a chain kind or "Lr ALG ") and selects current.
    void Fill(const SetupArrangeClass& arrangement, const NQ1Class& store, const QString& kind,
              int64_t current, const QString& name);
    // Fills a fresh chooser, shows it and returns its answer.
    static int64_t ShowMe(const SetupArrangeClass& arrangement, const NQ1Class& store, const QString& kind,
                          int64_t current, const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectionChanged();
    void typed(const QString& text);
    void finish(int64_t answer);

    QLabel* m_newD;
    QLabel* m_curD2;
    QLineEdit* m_eft;
    QLabel* m_curD;
    QTreeWidget* m_list;
    QPushButton* m_seqUU;
    QPushButton* m_seqP;
    QPushButton* m_canP;
    QPushButton* m_selP;
    bool m_gonX = false;
};

// "Select Load Mode": the user objects an all-data file holds per kind, with
// an "i" button listing them; answers 3 "Send to original locations", 1
// "Custom" (Return), 0 "Cancel" (Escape). There is no close box.
class SelectLoadALL : public QDialog {
    Q_OBJECT
public:
    // The rows by index 0 multis, 1 programs, 2 effect chains, 9 algorithms.
    static constexpr std::array<int, 4> kRows = {0, 1, 2, 9};
    static int TypeOfRow(int row);

    explicit SelectLoadALL(QWidget* parent = nullptr);

    int Value = 0;
    // The objects of a type as "0000 name" rows; the "i" buttons ask it.
    std::function<QStringList(int type)> Lister;

    QLabel* StatO() const { return m_statO; }
    QLabel* NObj(int row) const;
    QLabel* Stat(int row) const;
    QPushButton* BevB(int row) const;
    QComboBox* PopM() const { return m_popM; }
    QPushButton* PushB(int index) const { return m_pushB.at(size_t(index)); }
    void PushB_Action(int index);
    void BevB_Action(int row);

    int SelectMode(int mode, const QString& caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static int slot(int row);
    QLabel* m_statO;
    std::array<QLabel*, 4> m_stat{};
    std::array<QLabel*, 4> m_nObj{};
    std::array<QPushButton*, 4> m_bevB{};
    QComboBox* m_popM;
    std::array<QPushButton*, 4> m_pushB{};
};
