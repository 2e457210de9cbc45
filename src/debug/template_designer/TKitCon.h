#pragma once

#include "debug/template_designer/ParameterKIT.h"
#include "debug/template_designer/TemplateFile.h"

#include "platform/Canvas.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The design canvas: the panel's template controls (ParK, indices from 0;
// CntCount of them in use), moved with the mouse while Shift and Alt are held.
// Members are never destroyed: a control that leaves the panel is hidden and
// taken up again by the next operation that needs its index. The canvas
// tells the window which control the property panel should show through
// `select`; it holds no reference to the panel.
class TKitCon : public Platform::Canvas {
    Q_OBJECT
public:
    explicit TKitCon(QWidget* parent = nullptr);
    ~TKitCon() override;

    int64_t CntCount = 0;
    int64_t Cur_TK = 0;
    int64_t Cur_X = 0, Cur_Y = 0;
    bool MovePark = false;
    QString xDefaultExt, xDialogTitle, xFILEFilter, xFileName;

    // The member with that index, or null.
    ParameterKIT* ParK(int64_t index) const;
    int64_t members() const { return int64_t(m_park.size()); }
    const KitContent* CopyKit() const { return m_copy.get(); }

    void AddControl(bool fromUser = true);
    void SetControl(int64_t index);
    ParameterKIT* MakeNew();
    void NewProject();

    static void CarbonOne(const KitContent& source, KitContent& target);
    void DelControl(int64_t index);
    void CopyControl(int64_t index);
    void PasteControl();

    // The list position of the chosen entry, or -1: "-" is a separator, empty entries are left out.
    static int KitPopMenu(const QStringList& items, int x, int y);
    void ParK_Right_Click(ParameterKIT* member);
    void ParK_ShowMenu(ParameterKIT* member);
    // The values menu's entries for a control's range (position v reads v + 1).
    static QStringList ValuesMenu(int64_t min, int64_t max);

    // The panel as records, and the panel rebuilt from them (the canvas is cleared first).
    std::vector<TemplateFile::Record> Records() const;
    void Apply(const std::vector<TemplateFile::Record>& records);
    QByteArray Kit_CollectAll() const;

    void Kit_Set_FileDial(int mode, const QString& fileName);
    QString Kit_ShowMeOpen(const QString& mode, const QString& suggested);
    void Kit_Load_As();
    void Kit_Save_As();
    // Reads xFileName; a damaged file is refused whole with a message and nothing changes.
    bool Kit_Load();
    // Replaces xFileName atomically; false (and told) when it could not be written.
    bool Kit_Save(const QByteArray& text);

    static QPoint GridPosition(int64_t index);

signals:
    // Point the property panel at this control.
    void select(int64_t index);
    // A control was removed from the panel at this index.
    void removed(int64_t index);

protected:
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A press on a control keeps the pointer with that control until the
    // release: the canvas takes a move press and its drag from the control.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ParameterKIT* create();
    void resetToUntitled(ParameterKIT& c);

    std::vector<ParameterKIT*> m_park; // children of the canvas
    std::unique_ptr<KitContent> m_copy;
    bool m_shiftAlt = false;
    ParameterKIT* m_dragged = nullptr; // the control a move press was taken from
};
