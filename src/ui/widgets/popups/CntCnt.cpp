/*
 * Runs the value-entry window of the canvas parameter controls. An opening goes through ShowMe to
 * SetMe, which drops the previous binding, copies the opener's range and texts, and picks a list
 * builder by key. Only when a list was built does the window record the form and appear. An
 * entered value then travels through the bound callback to the opener's put.
 */
#include "ui/widgets/popups/CntCnt.h"

namespace {

// Turns null when the window is destroyed, so instance() then makes a new one instead of returning
// a dangling reference.
QPointer<CntCnt> s_window;

} // namespace

CntCombo::CntCombo(QWidget* parent) : ValueEntryCombo(parent) {
    applyWhileTyping = false;
}

bool CntCombo::SetMe(const QString& key, int64_t number, QWidget* form, const CanvasOpener& opener) {
    unbind();
    IndexX = number;
    TyPeX = key;
    TheForm = form;
    list().clear();
    const ValueLists::Control& c = opener.description;
    MinX = c.min;
    MaxX = c.max;
    OldValue = opener.value;
    Caption = opener.valueLabel;
    const ValueLists::Sources& sources = ValueLists::Bound();
    bool built = false;
    bool handsBack = true;
    if (key.compare(QLatin1String("LMX"), Qt::CaseInsensitive) == 0) {
        built = ValueLists::MakeLMX(int(number), c, sources, list());
    } else if (key.compare(QLatin1String("STP"), Qt::CaseInsensitive) == 0) {
        built = ValueLists::MakeSTP(int(number), c, sources, list());
    } else if (key.compare(QLatin1String("FXC"), Qt::CaseInsensitive) == 0) {
        built = ValueLists::MakeFXC(c, sources, list());
        handsBack = false; // the effect-chain common list is for reading
    } else if (key.compare(QLatin1String("MAFX"), Qt::CaseInsensitive) == 0 && opener.sendRow) {
        // The send row's range replaces the one taken from the description; MAFX without a row
        // ends with no list, like an unknown key.
        MinX = opener.sendRow->min;
        MaxX = opener.sendRow->max;
        built = ValueLists::MakeMAFX(*opener.sendRow, list());
    }
    showList();
    if (!built)
        return false;
    // Kept only once a list exists, and before bind, because the callback reads put from this
    // copy.
    m_opener = opener;
    if (handsBack && opener.put) {
        const QPointer<QObject> control = opener.control;
        bind(
            [this, control](int64_t v) {
                // A control that went since the opening gets nothing.
                if (control && m_opener.put)
                    m_opener.put(v);
            },
            opener.value);
    }
    return true;
}

CntCnt::CntCnt() : ValueEntryWindow(false, new CntCombo) {}

CntCnt& CntCnt::instance() {
    if (!s_window)
        s_window = new CntCnt();
    return *s_window;
}

CntCnt* CntCnt::ifOpen() {
    return s_window && s_window->isVisible() ? s_window.data() : nullptr;
}

bool CntCnt::ShowMe(const QString& key, int64_t number, QWidget* form, const CanvasOpener& opener,
                    QRect place) {
    if (!Combo()->SetMe(key, number, form, opener))
        return false;
    TheForm = form;
    ShowAt(place.left(), place.top(), place.width());
    return true;
}
