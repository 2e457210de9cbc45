#pragma once

#include "ui/widgets/popups/ValueEntryCombo.h"
#include "ui/widgets/popups/ValueLists.h"

#include <QPointer>
#include <QRect>

#include <optional>

// The control that opened a canvas value-entry pop-up, as the pop-up sees it.
struct CanvasOpener {
    // The control itself: the pop-up forgets it when it goes.
    QPointer<QObject> control;
    ValueLists::Control description;
    int64_t value = 0;  // its value now
    QString valueLabel; // its value text now
    // The control's PutValue (which checks its own range).
    std::function<void(int64_t)> put;
    // A row of send controls, for its "MAFX" list.
    std::optional<ValueLists::SendRow> sendRow;
};

// The value-entry combo box of the canvas parameter controls: the list is
// chosen by the opener's list key ("LMX" layer parameters, "STP" multi,
// "FXC" effect-chain common, "MAFX" a send row) and the value goes back to
// the opener on Enter or Return.
class CntCombo : public ValueEntryCombo {
    Q_OBJECT
public:
    explicit CntCombo(QWidget* parent = nullptr);

    QString TyPeX;
    int64_t IndexX = 0;
    int64_t MinX = 0;
    int64_t MaxX = 0;
    QString Caption;
    QPointer<QWidget> TheForm;

    // Records the opening and builds its list; false when the key has none.
    bool SetMe(const QString& key, int64_t number, QWidget* form, const CanvasOpener& opener);

protected:
    void onUnbind() override { m_opener = {}; }

private:
    CanvasOpener m_opener;
};

// The one-line value-entry window of the canvas parameter controls.
class CntCnt : public ValueEntryWindow {
    Q_OBJECT
public:
    static CntCnt& instance();
    static CntCnt* ifOpen();

    CntCombo* Combo() const { return static_cast<CntCombo*>(ValueEntryWindow::Combo()); }
    // Opens at place (screen coordinates; the height stays 20) with the list
    // of key; nothing is shown for a key without a list. True when shown.
    bool ShowMe(const QString& key, int64_t number, QWidget* form, const CanvasOpener& opener, QRect place);

private:
    CntCnt();
};
