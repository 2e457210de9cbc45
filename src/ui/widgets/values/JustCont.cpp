/*
 * Shows a layer or zone number in a value box and lets the user pick another from a list. A press
 * on the value part emits ShowMenu, then SetMenus counts the items, opens the list below the box
 * and passes a pick to PutValue. Values are zero-based throughout and become one-based only in the
 * texts. As the list runs its own loop, the object may be gone afterwards, so it is checked before
 * any further use.
 */
#include "ui/widgets/values/JustCont.h"

#include "state/Declaration_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/popups/MenuTree.h"

#include <QCursor>
#include <QPointer>

#include <cmath>

namespace {

ParameterControl::Rules selectorRules() {
    ParameterControl::Rules r;
    r.align2Yellow = false;
    r.putStores = false;
    r.wheelSearches = false;
    r.wheelNeedsArray = true;
    return r;
}

// Gives 0 when no edit view is installed or the type has no list, which leaves the menu without
// entries.
int64_t listCount(int64_t commandType) {
    const WidgetEditView* edits = WidgetProviders::Edits;
    if (!edits)
        return 0;
    if (commandType == 1)
        return edits->LayerCount(Declaration_Module::CUR_CHANNEL);
    if (commandType == 2)
        return edits->ZoneCount();
    return 0;
}

// "Layer 1" ... "Layer count"; the chosen index, or -1 when dismissed or empty.
int64_t numberedMenu(QWidget* owner, const QString& label, int64_t count, QPoint at) {
    MenuTree menu;
    // The first row carries tag 0, so a dismissed menu needs a negative answer to differ from
    // choosing "Layer 1".
    menu.dismissed = -1;
    for (int64_t i = 0; i < count; ++i)
        menu.entries.push_back(MenuEntry::Item(label + QString::number(i + 1), int(i)));
    return menu.Exec(owner, at);
}

} // namespace

JustCont::JustCont(QWidget* parent) : ParameterControl(selectorRules(), parent) {
    Index = INT_MIN;
}

void JustCont::Init() {
    ParameterControl::Init();
    // Centres the caption by an estimate of 5.5 pixels a character: at a width of 100 with 6
    // characters, 100 - 33 = 67, halved to 33.
    if (CntType == ValueBox)
        CapLeft = static_cast<int64_t>(std::trunc(width() - 5.5 * caption.toLatin1().size())) / 2;
}

QString JustCont::TextOf(int64_t v) const {
    switch (CommandType) {
    case 0:
        return QString::number(v);
    case 1:
        return QStringLiteral("Layer ") + QString::number(v + 1);
    case 2:
        return QStringLiteral("Zone ") + QString::number(v + 1);
    default:
        return ValueLabel;
    }
}

// mValue is stored even when the value is below Min or repeated; just the label and the repaint
// are skipped then. nValue remembers the last value that got through.
void JustCont::SetValue(int64_t v) {
    mValue = v;
    if (v < Min || v == nValue)
        return;
    nValue = v;
    ValueLabel = TextOf(v);
    reDraw(false);
}

void JustCont::SetMenus(int dx, int dy) {
    const int64_t count = listCount(CommandType);
    if (CommandType != 1 && CommandType != 2)
        return;
    const QPoint at = QCursor::pos() + QPoint(dx, dy);
    int64_t pick = -1;
    // The list's loop may close the window this box lives in.
    const QPointer<JustCont> self(this);
    if (PopList)
        pick = PopList(CommandType, count, at);
    else if (CommandType == 1)
        pick = numberedMenu(this, QStringLiteral("Layer "), count, at);
    else
        pick = numberedMenu(this, QStringLiteral("Zone "), count, at);
    if (self && pick >= 0)
        PutValue(pick);
}

bool JustCont::Event_MouseDown(int x, int y) {
    if (CntType != ValueBox)
        return ParameterControl::Event_MouseDown(x, y);
    if (isContextualClick()) {
        emit Right_Click();
        return false;
    }
    Cur_X = x;
    Cur_Y = y;
    // Sizes fall back to fixed ones without a picture. For the list position with Align 0 and labH
    // 18, a press at (30, 20) gives the offset (-30, 12), which is the local point (0, 32), just
    // under the picture that starts at 14.
    const int labW = LabP ? LabP->width() : int(ValueLabWidth);
    const int labH = LabP ? LabP->height() : 18;
    // A press on the caption, above the value with Align 0 or left of it with Align 1, opens
    // nothing.
    if ((Align == 0 && y < 14) || (Align == 1 && x < width() - labW))
        return false;
    // The menu's loop may close the window this box lives in.
    const QPointer<JustCont> self(this);
    // Sent before the items are counted, so a receiver's changes to the layers or zones already
    // show in the list.
    emit ShowMenu();
    if (!self)
        return false;
    // The list opens at the box's bottom-left corner.
    if (Align == 0)
        SetMenus(-x, labH + 14 - y);
    else if (Align == 1)
        SetMenus(width() - labW - x, labH - y);
    return false;
}

void JustCont::Event_Paint(Graphics& g) {
    if (CntType != ValueBox || !LabP)
        return;
    // The text always follows the value, also after a step.
    if (CommandType >= 0 && CommandType <= 2)
        ValueLabel = TextOf(mValue);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setBold(false);
    g.setForeColor(LayParCaptionColor);
    if (Align == 0)
        g.drawString(caption, double(CapLeft), 8);
    else if (Align == 1)
        g.drawString(caption, 0, 13);
    g.setForeColor(LayParLabColor);
    if (Align == 0) {
        g.drawPicture(LabP.get(), 0, 14);
        g.drawString(ValueLabel, 5, 27);
    } else if (Align == 1) {
        const double x = width() - LabP->width();
        // Bold applies to the value alone and is reset below. The constructor's INT_MIN counts as
        // below 2, so a box without an Index of its own is bold.
        g.setBold(Index < 2);
        g.drawPicture(LabP.get(), x, 0);
        g.drawString(ValueLabel, x + 5, 13);
        g.setBold(false);
    }
}
