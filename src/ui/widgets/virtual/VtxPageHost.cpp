#include "ui/widgets/virtual/VtxPageHost.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "state/Win_Manage_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace {

QRect RectOf(const VtXVirPRGCont& c) {
    return QRect(static_cast<int>(c.Left), static_cast<int>(c.Top), static_cast<int>(c.width),
                 static_cast<int>(c.Height));
}

// A hidden control whose face is still to be made.
bool HiddenWithoutFace(const VtXVirPRGCont* c) {
    return c && !c->Visible && c->FacePending();
}

// Places that fill most of the rectangle around them are taken as that
// rectangle: a place costs a round of draws of its own.
bool FillBounds(qint64 placed, const QRect& bounds) {
    return placed * 3 > qint64(bounds.width()) * bounds.height() * 2;
}
QRegion Places(const QRegion& places) {
    const QRect bounds = places.boundingRect();
    qint64 placed = 0;
    for (const QRect& r : places)
        placed += qint64(r.width()) * r.height();
    return FillBounds(placed, bounds) ? QRegion(bounds) : places;
}

// Whether all of r lies in the region (QRegion::contains tells whether any does).
bool Inside(const QRect& r, const QRegion& region) {
    if (region.rectCount() == 1)
        return region.boundingRect().contains(r);
    return QRegion(r).subtracted(region).isEmpty();
}

} // namespace

VtxPageHost::VtxPageHost(QWidget* parent) : Platform::Canvas(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VtxPageHost::~VtxPageHost() {
    releaseControls();
}

void VtxPageHost::hideEvent(QHideEvent* event) {
    releaseControls();
    Platform::Canvas::hideEvent(event);
}

void VtxPageHost::releaseControls() {
    for (const VtXVirPRGCont* c : m_controls) {
        if (!c)
            continue;
        if (VtXVirPRGCont::Active == c) {
            VtXVirPRGCont::Active = nullptr;
            VtXVirPRGCont::ActiveReady = false;
        }
        if (VtxOwners::ValueEntry)
            VtxOwners::ValueEntry->Forget(*c);
    }
}

void VtxPageHost::SetControls(std::vector<VtXVirPRGCont*> controls) {
    m_controls = std::move(controls);
    m_shownValid = false;
    m_shownFaces.clear();
    ++m_generation;
    m_current = -1;
    RefreshAll();
}

// A handler may rebuild the page (a menu's loop lets the window change its
// controls, and the old ones go): its control is looked up again, never
// touched through the pointer held before it ran.
void VtxPageHost::refreshAfter(size_t index, uint64_t generation) {
    if (generation == m_generation && index < m_controls.size())
        RefreshControl(m_controls[index]);
    else
        RefreshAll();
}

void VtxPageHost::SetContext(int64_t channel, int64_t layer) {
    m_contextSource = nullptr;
    m_channel = channel;
    m_layer = layer;
    RefreshAll();
}

void VtxPageHost::SetContextSource(std::function<std::pair<int64_t, int64_t>()> source) {
    m_contextSource = std::move(source);
    RefreshAll();
}

std::pair<int64_t, int64_t> VtxPageHost::Context() const {
    return m_contextSource ? m_contextSource() : std::pair{m_channel, m_layer};
}

void VtxPageHost::SetBackdrop(std::shared_ptr<Picture> backdrop) {
    m_backdrop = std::move(backdrop);
    m_backdropRepeats = false;
    RefreshAll();
}

void VtxPageHost::SetBackdropStrip(std::shared_ptr<Picture> strip) {
    m_backdrop = std::move(strip);
    m_backdropRepeats = m_backdrop && m_backdrop->height() > 0;
    RefreshAll();
}

void VtxPageHost::SetBackColor(QRgb color) {
    m_backColor = color;
    RefreshAll();
}

int VtxPageHost::HitTest(int x, int y) const {
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const VtXVirPRGCont* c = m_controls[i];
        if (c && c->Visible && c->Left < x && x < c->Left + c->width && c->Top < y && y < c->Top + c->Height)
            return static_cast<int>(i);
    }
    return -1;
}

void VtxPageHost::markDirty(const QRect& area) {
    const QRect clipped = area & rect();
    if (clipped.isEmpty())
        return;
    m_dirty |= clipped;
    // A hidden page draws what was asked when it shows.
    if (m_drawPosted || !isVisible())
        return;
    m_drawPosted = true;
    QMetaObject::invokeMethod(
        this, [this] { drawAsked(); }, Qt::QueuedConnection);
}

// Once the event that asked has run, only the places whose faces changed
// are drawn again: a page shown again with the same values draws nothing.
void VtxPageHost::drawAsked() {
    m_drawPosted = false;
    if (m_dirty.isEmpty() || !isVisible())
        return;
    if (!opaqueBack()) {
        // A page partly or not at all in view draws at its next paint, as Qt asks.
        const QRegion seen = visibleRegion();
        if (!QRegion(m_dirty).subtracted(seen).isEmpty()) {
            if (seen.intersects(m_dirty))
                update(m_dirty);
            return;
        }
        prepareBuffer();
    }
    const QRegion changed = opaqueBack() ? changedPlaces(std::exchange(m_dirty, QRect()))
                                         : renderInto(std::exchange(m_dirty, QRect()));
    if (!changed.isEmpty())
        update(changed);
}

bool VtxPageHost::opaqueBack() const {
    return qAlpha(m_backColor) == 255;
}

void VtxPageHost::prepareBuffer() {
    if (m_buffer.size() != size()) {
        m_buffer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_dirty = rect();
    }
}

void VtxPageHost::RefreshControl(const VtXVirPRGCont* control) {
    if (control)
        markDirty(RectOf(*control));
}

void VtxPageHost::RefreshAll() {
    markDirty(rect());
}

void VtxPageHost::resizeEvent(QResizeEvent* event) {
    Platform::Canvas::resizeEvent(event);
    m_buffer = QImage();
    RefreshAll();
}

// The faces as they are now, read (and painted again where their values
// changed) for every control the area touches, into m_faces and m_now.
void VtxPageHost::readFaces(const QRect& area) {
    const auto [channel, layer] = Context();
    m_faces.resize(m_controls.size());
    m_now.assign(m_controls.size(), Shown{});
    for (size_t i = 0; i < m_controls.size(); ++i) {
        VtXVirPRGCont* c = m_controls[i];
        if (!c)
            continue;
        m_now[i].rect = RectOf(*c);
        if (!c->Visible || !m_now[i].rect.intersects(area))
            continue;
        m_faces[i] = c->ImageX(channel, layer);
        m_now[i].drawn = true;
        m_now[i].face = m_faces[i] ? m_faces[i]->composed().cacheKey() : 0;
    }
}

// The faces the screen was last asked to show, for every control the area
// touches, into m_faces and m_now: a paint shows no value the page was not
// asked to show. A face painted since for another page sharing the control,
// or let go by its control, is made again for this one.
void VtxPageHost::shownFaces(const QRect& area) {
    const auto [channel, layer] = Context();
    m_faces.assign(m_controls.size(), nullptr);
    m_shownFaces.resize(m_controls.size());
    for (size_t i = 0; i < m_controls.size(); ++i) {
        VtXVirPRGCont* c = m_controls[i];
        if (!c || !m_shown[i].drawn || !m_shown[i].rect.intersects(area))
            continue;
        std::shared_ptr<Picture> face = m_shownFaces[i].lock();
        if (!face || face->composed().cacheKey() != m_shown[i].face) {
            face = c->ImageX(channel, layer);
            m_shownFaces[i] = face;
            m_shown[i].face = face ? face->composed().cacheKey() : 0;
        }
        m_faces[i] = std::move(face);
    }
    m_now = m_shown;
}

void VtxPageHost::releaseFaces() {
    for (std::shared_ptr<Picture>& face : m_faces)
        face.reset();
}

VtxPageHost::Ground VtxPageHost::currentGround() const {
    return Ground{m_backdrop ? m_backdrop->composed().cacheKey() : 0, m_groundGeneration, m_backdropRepeats,
                  m_backColor};
}

// Where the area shows something else now than the screen was last asked to
// show: a new ground (backdrop, back colour), or a page that shows nothing
// known yet, whole; else where a control's face, place or visibility changed.
// A page whose every value changed has its controls' places drawn again, not
// the ground between them.
QRegion VtxPageHost::changedPlaces(const QRect& asked, const QRegion& painting) {
    const Ground ground = currentGround();
    const bool whole = !m_shownValid || m_shown.size() != m_controls.size() || !(m_shownGround == ground);
    const QRect area = whole ? rect() : asked;
    readFaces(area);
    const std::vector<Shown>& now = m_now;
    if (whole)
        m_shown.assign(m_controls.size(), Shown{});
    m_shownFaces.resize(m_controls.size());
    // The changed places as rectangles first: a region grown a place at a
    // time costs more than the draw when every value changed.
    std::vector<QRect>& places = m_changedRects;
    places.clear();
    QRect bounds;
    qint64 placed = 0;
    const auto add = [&](const QRect& r) {
        if (r.isEmpty())
            return;
        places.push_back(r);
        bounds |= r;
        placed += qint64(r.width()) * r.height();
    };
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (now[i].rect.intersects(area))
            m_shownFaces[i] = m_faces[i];
        if (!now[i].rect.intersects(area) && !m_shown[i].rect.intersects(area))
            continue;
        if (now[i] == m_shown[i])
            continue;
        const QRect before = m_shown[i].drawn ? m_shown[i].rect & area : QRect();
        const QRect after = now[i].drawn ? now[i].rect & area : QRect();
        add(after);
        if (before != after)
            add(before);
        m_shown[i] = now[i];
    }
    m_shownGround = ground;
    m_shownValid = true;
    releaseFaces();
    if (whole)
        return QRegion(area) - painting;
    // Places the paint under way draws need no paint of their own.
    if (!painting.isEmpty() &&
        std::all_of(places.begin(), places.end(), [&](const QRect& r) { return Inside(r, painting); }))
        return QRegion();
    if (places.empty())
        return QRegion();
    if (FillBounds(placed, bounds))
        return QRegion(bounds) - painting;
    QRegion changed;
    for (const QRect& r : places)
        changed |= r;
    return Places(changed) - painting;
}

// A back colour that is not opaque blends over what the buffer held: the area
// asked for is drawn into the buffer as it is, every time.
QRegion VtxPageHost::renderInto(const QRect& asked) {
    m_shownValid = false;
    readFaces(asked);
    const QRegion changed = Places(QRegion(asked));
    {
        QPainter painter(&m_buffer);
        drawPlaces(painter, changed);
    }
    releaseFaces();
    return changed;
}

// The faces read for the area (m_faces, m_now) drawn over their ground, place
// by place.
void VtxPageHost::drawPlaces(QPainter& painter, const QRegion& places) {
    const std::vector<std::shared_ptr<Picture>>& faces = m_faces;
    const std::vector<Shown>& now = m_now;
    // Each place on its own, clipped to a rectangle: pictures are then copied
    // a rectangle at a time, where a clip of many would blend them span by span.
    Graphics g(painter, width(), height());
    // Under a backdrop that hides what it covers the back colour never shows.
    const QRect hidden = m_backdrop && !m_backdropRepeats && m_backdrop->hidesUnder()
                             ? QRect(0, 0, m_backdrop->width(), m_backdrop->height())
                             : QRect();
    for (const QRect& r : places) {
        // The ground only where no face known to be opaque covers it: under
        // one it would be copied only to be covered. Each part is copied as
        // a rectangle of the backdrop, inside the place's clip.
        std::vector<QRect>& covers = m_covers;
        covers.clear();
        for (size_t i = 0; i < m_controls.size(); ++i)
            if (faces[i] && faces[i]->knownOpaque() && now[i].rect.intersects(r)) {
                const QRect cover = QRect(int(m_controls[i]->Left), int(m_controls[i]->Top),
                                          faces[i]->width(), faces[i]->height()) &
                                    r;
                if (!cover.isEmpty())
                    covers.push_back(cover);
            }
        const BareParts& bare = bareParts(r, covers);
        painter.setClipRect(r);
        for (const QRect& part : bare.parts)
            drawGround(g, part, hidden);
        // What the page draws over its backdrop, once, clipped to a
        // rectangle: where it reaches under an opaque face, the face is drawn
        // over it below.
        if (!bare.parts.empty()) {
            painter.setClipRect(bare.bounds);
            PaintGround(g);
        }
        painter.setClipRect(r);
        for (size_t i = 0; i < m_controls.size(); ++i) {
            const VtXVirPRGCont* c = m_controls[i];
            if (faces[i] && now[i].rect.intersects(r))
                g.drawPicture(faces[i].get(), static_cast<double>(c->Left), static_cast<double>(c->Top));
        }
    }
}

const VtxPageHost::BareParts& VtxPageHost::bareParts(const QRect& place, const std::vector<QRect>& covers) {
    const auto known = std::find_if(m_bareParts.begin(), m_bareParts.end(), [&](const BareParts& b) {
        return b.place == place && b.covers == covers;
    });
    if (known != m_bareParts.end()) {
        std::rotate(known, known + 1, m_bareParts.end());
        return m_bareParts.back();
    }
    QRegion covered;
    for (const QRect& cover : covers)
        covered += cover;
    const QRegion bare = QRegion(place) - covered;
    if (m_bareParts.size() >= kBarePartsKept)
        m_bareParts.erase(m_bareParts.begin());
    m_bareParts.push_back(
        BareParts{place, covers, std::vector<QRect>(bare.begin(), bare.end()), bare.boundingRect()});
    return m_bareParts.back();
}

void VtxPageHost::drawGround(Graphics& g, const QRect& part, const QRect& hidden) {
    g.setForeColor(m_backColor);
    if (!hidden.contains(part))
        g.fillRect(part.x(), part.y(), part.width(), part.height());
    if (!m_backdrop)
        return;
    // tile: where one copy of the backdrop lies.
    const auto put = [&](const QRect& tile) {
        const QRect piece = part & tile;
        if (!piece.isEmpty())
            g.drawPicture(m_backdrop.get(), piece.x(), piece.y(), piece.width(), piece.height(),
                          piece.x() - tile.x(), piece.y() - tile.y(), piece.width(), piece.height());
    };
    const int w = m_backdrop->width(), h = m_backdrop->height();
    if (m_backdropRepeats) {
        for (int y = part.top() / h * h; y <= part.bottom(); y += h)
            put(QRect(0, y, w, h));
    } else {
        put(QRect(0, 0, w, h));
    }
}

void VtxPageHost::premakeLater() {
    if (m_premakePosted || std::none_of(m_controls.begin(), m_controls.end(), HiddenWithoutFace))
        return;
    m_premakePosted = true;
    // After the frame the draw belongs to has reached the screen.
    QTimer::singleShot(kPremakeDelayMs, this, [this] {
        m_premakePosted = false;
        premakeFaces();
    });
}

void VtxPageHost::premakeFaces() {
    if (!isVisible())
        return;
    const auto [channel, layer] = Context();
    // By index: a face's paint runs the control's code, which may change the list.
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (HiddenWithoutFace(m_controls[i]))
            m_controls[i]->ImageX(channel, layer);
}

void VtxPageHost::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion places = Places(event->region());
    if (opaqueBack()) {
        // The faces go straight to the screen: the window keeps what it
        // shows, so a copy of the page beside it would only copy it twice.
        if (!m_shownValid || m_shown.size() != m_controls.size())
            m_dirty = rect();
        if (!m_dirty.isEmpty()) {
            const QRegion rest = changedPlaces(std::exchange(m_dirty, QRect()), event->region());
            if (!rest.isEmpty())
                update(rest);
        }
        shownFaces(places.boundingRect());
        drawPlaces(painter, places);
        releaseFaces();
        premakeLater();
        return;
    }
    prepareBuffer();
    if (!m_dirty.isEmpty())
        renderInto(std::exchange(m_dirty, QRect()));
    // The places asked for, one by one where they are apart: the rest of the
    // rectangle around them shows what it showed.
    for (const QRect& r : places)
        painter.drawImage(r, m_buffer, r);
    premakeLater();
}

bool VtxPageHost::Event_MouseDown(int x, int y) {
    m_lastX = x;
    m_lastY = y;
    m_current = HitTest(x, y);
    if (m_current < 0)
        return false;
    VtXVirPRGCont* c = m_controls[static_cast<size_t>(m_current)];
    const auto [channel, layer] = Context();
    const bool saved = VtXVirPRGCont::ContextualPress;
    VtXVirPRGCont::ContextualPress = isContextualClick();
    // The control may run a menu or box whose loop closes this window (and
    // deletes its controls): then nothing of it is touched again.
    const QPointer<VtxPageHost> self(this);
    const size_t index = static_cast<size_t>(m_current);
    const uint64_t generation = m_generation;
    const bool taken = c->EH_MouseDown(channel, layer, x, y);
    VtXVirPRGCont::ContextualPress = saved;
    if (!self)
        return false;
    refreshAfter(index, generation);
    // A rebuilt page has no pressed control: the drag that follows moves nothing.
    if (!taken || generation != m_generation) {
        m_current = -1;
        return false;
    }
    return taken;
}

void VtxPageHost::Event_MouseDrag(int x, int y) {
    if (m_current < 0)
        return;
    const size_t index = static_cast<size_t>(m_current);
    VtXVirPRGCont* c = m_controls[index];
    const auto [channel, layer] = Context();
    const QPointer<VtxPageHost> self(this);
    const uint64_t generation = m_generation;
    c->EH_MouseDrag(channel, layer, x, y);
    if (self)
        refreshAfter(index, generation);
}

void VtxPageHost::Event_MouseUp(int x, int y) {
    m_lastX = x;
    m_lastY = y;
    if (m_current < 0)
        return;
    VtXVirPRGCont* c = m_controls[static_cast<size_t>(m_current)];
    m_current = -1;
    const auto [channel, layer] = Context();
    const QPointer<VtxPageHost> self(this);
    c->EH_MouseUp(channel, layer, x, y);
    // A release may change what neighbours show (mono and portamento rows).
    if (self)
        RefreshAll();
}

bool VtxPageHost::Event_MouseWheel(int, int, int, int dy) {
    const int hit = HitTest(m_lastX, m_lastY);
    if (hit < 0)
        return false;
    VtXVirPRGCont* c = m_controls[static_cast<size_t>(hit)];
    const auto [channel, layer] = Context();
    const QPointer<VtxPageHost> self(this);
    const uint64_t generation = m_generation;
    const bool consumed = c->EH_MouseWheel(channel, layer, m_lastX, m_lastY, dy);
    if (self)
        refreshAfter(static_cast<size_t>(hit), generation);
    return consumed;
}

void VtxPageHost::Event_MouseMove(int x, int y) {
    m_lastX = x;
    m_lastY = y;
    const int hit = HitTest(x, y);
    if (hit < 0) {
        VtXVirPRGCont::ActiveReady = false;
        return;
    }
    const auto [channel, layer] = Context();
    m_controls[static_cast<size_t>(hit)]->EH_MouseMove(channel, layer, x, y);
}

void VtxPageHost::Event_MouseExit() {
    m_lastX = m_lastY = -1;
    VtXVirPRGCont::ActiveReady = false;
}

bool VtxPageHost::Event_KeyDown(const QString& key) {
    const QPointer<VtxPageHost> self(this);
    const auto [channel, layer] = Context();
    const bool handled =
        Win_Manage_Module::Win_Key_Down(window(), static_cast<int>(channel), static_cast<int>(layer), key);
    if (!self)
        return handled;
    if (VtXVirPRGCont::Active)
        RefreshControl(VtXVirPRGCont::Active);
    return handled;
}
