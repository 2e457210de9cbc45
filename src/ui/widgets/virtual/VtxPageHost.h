#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

class Graphics;
class Picture;
class VtXVirPRGCont;

// The canvas of a parameter page: it shows a list of controls from the page's
// tables and forwards pointer, wheel and key events to them with the page's
// two context integers (channel and layer; 0 and the zone on multi pages).
// The page's backdrop is drawn by the host under the controls, so a control
// shared by two pages never carries one page's backdrop onto the other.
// The faces are drawn straight to the screen (through an off-screen buffer
// under a back colour that is not opaque); a change is drawn once the event
// that asked for it has run (never from inside it), and only the places whose
// faces changed are drawn again.
// The controls must outlive the host, or be replaced with SetControls first.
class VtxPageHost : public Platform::Canvas {
    Q_OBJECT
public:
    explicit VtxPageHost(QWidget* parent = nullptr);
    ~VtxPageHost() override;

    // The controls, in hit-test order; repaints the whole page.
    void SetControls(std::vector<VtXVirPRGCont*> controls);
    const std::vector<VtXVirPRGCont*>& Controls() const { return m_controls; }

    // A fixed context, or one read at every event and paint (the layer pages
    // pass the current channel and layer).
    void SetContext(int64_t channel, int64_t layer);
    void SetContextSource(std::function<std::pair<int64_t, int64_t>()> source);
    std::pair<int64_t, int64_t> Context() const;

    // What lies under the controls: a picture at the host's origin (none:
    // the colour alone).
    void SetBackdrop(std::shared_ptr<Picture> backdrop);
    // A strip repeated down the page, one under the other (rows of equal height).
    void SetBackdropStrip(std::shared_ptr<Picture> strip);
    void SetBackColor(QRgb color);

    // The first visible control strictly inside whose rectangle (x, y) lies,
    // as an index into Controls(); -1 for none.
    int HitTest(int x, int y) const;
    // The control that took the press being dragged, -1 when none.
    int CurrentControl() const { return m_current; }

    // Repaints one control's rectangle, or the whole page, at the next paint.
    void RefreshControl(const VtXVirPRGCont* control);
    void RefreshAll();
    // The faces of hidden controls are still to be made after a draw (see premakeLater).
    bool PremakePending() const { return m_premakePosted; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // What a host draws under its controls itself, over the back colour and
    // the backdrop, clipped to the area drawn: a ground drawn where the faces
    // go needs no picture of the page's size beside it.
    virtual void PaintGround(Graphics&) {}
    // PaintGround draws something else now: the next paint draws the page
    // whole (the caller marks the area).
    void GroundChanged() { ++m_groundGeneration; }
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void Event_MouseMove(int x, int y) override;
    void Event_MouseExit() override;
    bool Event_KeyDown(const QString& key) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What changed in the area since the screen was asked to show it, less
    // what the paint under way draws anyway.
    QRegion changedPlaces(const QRect& area, const QRegion& painting = QRegion());
    // Draws the area into the buffer; returns where it drew.
    QRegion renderInto(const QRect& area);
    bool opaqueBack() const;
    void readFaces(const QRect& area);
    void shownFaces(const QRect& area);
    void releaseFaces();
    void drawPlaces(QPainter& painter, const QRegion& places);
    // The back colour and the backdrop in one rectangle of the page.
    void drawGround(Graphics& g, const QRect& part, const QRect& hidden);
    void drawAsked();
    void prepareBuffer();
    // The page's controls outlive it: when it goes, keys no longer reach
    // them and a value pop-up open on one of them goes too.
    void releaseControls();
    void markDirty(const QRect& area);
    void refreshAfter(size_t index, uint64_t generation);
    // Once the page has drawn, the faces of its hidden controls are made
    // while nothing else runs: the first layer that shows them is then
    // drawn as quickly as the next.
    void premakeLater();
    void premakeFaces();
    static constexpr int kPremakeDelayMs = 30;

    std::vector<VtXVirPRGCont*> m_controls;
    uint64_t m_generation = 0; // counts SetControls: a handler that ran one rebuilt the page
    std::function<std::pair<int64_t, int64_t>()> m_contextSource;
    int64_t m_channel = 0;
    int64_t m_layer = 0;
    std::shared_ptr<Picture> m_backdrop;
    bool m_backdropRepeats = false;
    uint64_t m_groundGeneration = 0;
    QRgb m_backColor = 0xFF141618;
    int m_current = -1;
    int m_lastX = -1;
    int m_lastY = -1;
    QImage m_buffer;
    QRect m_dirty;
    bool m_drawPosted = false;
    bool m_premakePosted = false;
    // What the screen shows: each control's place, whether it was drawn and
    // the content key of its face then, and the backdrop's. An area asked for
    // again is drawn only where what it shows changed.
    struct Shown {
        QRect rect;
        bool drawn = false;
        qint64 face = 0;
        bool operator==(const Shown&) const = default;
    };
    struct Ground {
        qint64 backdrop = 0;
        uint64_t painted = 0;
        bool repeats = false;
        QRgb color = 0;
        bool operator==(const Ground&) const = default;
    };
    std::vector<Shown> m_shown;
    // Kept between paints, so a paint of one control allocates nothing.
    std::vector<Shown> m_now;
    std::vector<std::shared_ptr<Picture>> m_faces;
    Ground m_shownGround;
    bool m_shownValid = false;
    // The faces of m_shown, as drawn then, while their controls keep them.
    std::vector<std::weak_ptr<Picture>> m_shownFaces;
    std::vector<QRect> m_changedRects; // changedPlaces' own, kept for its room
    Ground currentGround() const;
    // The parts of a place no face known to be opaque covers, with their
    // bounds, worked out for the place and the faces' rectangles in it: a
    // page drawn again with the same faces on show covers the same parts.
    struct BareParts {
        QRect place;
        std::vector<QRect> covers;
        std::vector<QRect> parts;
        QRect bounds;
    };
    const BareParts& bareParts(const QRect& place, const std::vector<QRect>& covers);
    static constexpr size_t kBarePartsKept = 4;
    std::vector<BareParts> m_bareParts; // the last ones worked out, most recent last
    std::vector<QRect> m_covers;        // drawPlaces' own, kept for its room
};
