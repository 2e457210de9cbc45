#pragma once

#include "editors/multi/SetupArrangeClass.h"
#include "librarian/DependencyList.h"
#include "platform/UserPrompt.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Button_Class;
class NQ1Class;
class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The data-file loader's panel: the objects of a loaded all-data file in a
// store of its own (never the working copies), listed by kind; a clicked
// multi or program with the objects it depends on; the dependency reports;
// and the sends of the selection.
class NQ1LoadCont : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 340;

    explicit NQ1LoadCont(QWidget* parent = nullptr);
    ~NQ1LoadCont() override;

    std::shared_ptr<NQ1Class> NQ1mOBJ;
    std::unique_ptr<SetupArrangeClass> SAX;
    int64_t ModeP = 0; // 0 multis, 1 programs, 2 effect chains, 3 algorithms, -1 none
    int64_t mSetID = 0;
    int64_t mPrgId = 0;
    int64_t mFXcID = 0;
    int64_t mAlgID = 0;
    int64_t FXcID_DST = -1;
    int64_t algcID_DST = -1;
    bool ImpType = false;
    bool Loaded = false;

    // The number and name the write dialogs of the single sends give.
    using Written = Platform::UserPrompt::NumberAndName;

    // Reads the four bank sections of an all-data text into a fresh store;
    // the panel's store is replaced only when the text was read. False (the
    // store kept) when the user declines a damaged file.
    bool Load_ALL_User(const QByteArray& text);

    void DisplayObj(int kind);
    QStringList DisplayObjElse(int type) const;
    int Display_NofO(int type) const;
    void LoadObject(int64_t number);
    void Internal_Load_SETUP();
    void Internal_Load_PROGRAM();
    void SendSelected();
    // Writes the arrangement of the listed multi of the loaded file as a
    // multi arrangement file under that multi's number (the save dialog when
    // ask or without name); true when a file was written.
    bool Save_Setup_Arrangements(bool ask, const QString& name);
    // The dependency reports in the report list.
    void ShowReport(bool multis);
    void OptionsMenu(QPoint at);
    void DependencyClicked(int row, int column);

    QComboBox* SelectObj() const { return m_select; }
    QTreeWidget* ListObj() const { return m_listObj; }
    QTreeWidget* DependList() const { return m_depend; }
    QTreeWidget* DisList() const { return m_disList; }
    QLabel* LCDs() const { return m_lcds; }
    QLabel* LCDp(int slot) const { return m_lcdp.at(size_t(slot)); }
    QLabel* SetLab() const { return m_setLab; }
    Button_Class* ButtonC() const { return m_buttonC; }
    Button_Class* ButtonO() const { return m_buttonO; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showDependencies();
    void hideProgramDisplay();
    void dependChanged(QTreeWidgetItem* item, int column);
    void sendSingleArrangement(bool multi);
    void sendSingleObject(int type, int64_t id);
    int64_t rowNumber(int row) const;

    QLabel* m_lcds;
    std::array<QLabel*, 4> m_lcdp{};
    QTreeWidget* m_depend;
    Button_Class* m_buttonC;
    QTreeWidget* m_listObj;
    QLabel* m_setLab;
    Button_Class* m_buttonO;
    QComboBox* m_select;
    QTreeWidget* m_disList;
};
