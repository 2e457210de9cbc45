#pragma once

#include "model/EditRefs.h"

#include <QWidget>

#include <vector>

class ControllerBlock;

// A controller page of the multi editor: it shows, for the zone it is handed
// (the current one when it is made), blocks of the multi grid's controller rows. It
// follows the edit multi by itself: a changed parameter redraws the block that
// holds it; a zone that arrives, or the page being shown, refreshes every
// block and asks for the zone's additional part where the page's rule says so;
// any other change of the zone repaints the blocks without asking.
class ControllerPage : public QWidget {
    Q_OBJECT
public:
    explicit ControllerPage(QWidget* parent = nullptr);

    // The zone the page shows and its blocks edit; the window hands it on a zone change.
    ZoneRef Zone() const { return m_zone; }
    void SetZone(ZoneRef zone);

    // Every block from the edit multi, then the additional-part request.
    virtual void Update_Controls() = 0;
    // Parameter n of the page's zone changed (group as the grid's row).
    virtual void Update_Param(int group, int n) = 0;
    // The zone's additional part was stored.
    virtual void Update_Addition() = 0;
    // Repaints every block from the edit multi, asking nothing.
    virtual void Repaint_Controls() = 0;
    // Into view at the page's working place, out of view parked and hidden.
    virtual void RestoreMe();
    void HideMe();

    // The working place in the multi window (left 110, width 860).
    int workTop() const { return m_workTop; }
    int workHeight() const { return m_workHeight; }

protected:
    void setWorkPlace(int top, int height);
    void showEvent(QShowEvent* event) override;
    // The page's blocks take the zone it was handed.
    virtual void handZone() = 0;
    // Sends one request for the page's zone's additional part.
    void askAddition() const;

private:
    int m_workTop = 55;
    int m_workHeight = 670;
    bool m_repaintPending = false;
    ZoneRef m_zone;
};
