#include "ui/widgets/virtual/VtxPageHost.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/LabelStubs.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "support/WaitFor.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace {

bool SameColours(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// A host that draws a ground of its own over the backdrop: a line that runs
// under the boxes, so a box drawn again must have it drawn under it again.
class GroundHost : public VtxPageHost {
public:
    QRgb lineColor = qRgb(250, 120, 0);
    static void PaintLine(Graphics& g, QRgb color) {
        g.setForeColor(color);
        g.drawLine(0, 25, 299, 55);
    }
    void ChangeGround(QRgb color) {
        lineColor = color;
        GroundChanged();
        RefreshAll();
    }

protected:
    void PaintGround(Graphics& g) override { PaintLine(g, lineColor); }
};

// A page host of three value boxes over a backdrop that leaves the back
// colour showing below it, reading a small model.
struct Page {
    ScopedValue<decltype(Visual_Par_Module::ContrLabSurf)> surfaces{Visual_Par_Module::ContrLabSurf};
    VtxModelOwner owner;
    ScopedOwners scope{&owner, {VtxOwners::Key{VtxOwners::Domain::Layer, VtxOwners::kAnyGroup}}};
    LabelFamilies::Scoped texts{
        LabelFamilies::kLayer,
        LabelStubs::Layer([](int64_t, int64_t, int64_t, int64_t v) { return QString::number(v); })};
    std::vector<std::unique_ptr<VtXVirPRGCont>> controls;
    std::shared_ptr<Picture> backdrop = std::make_shared<Picture>(300, 100);
    GroundHost host;

    Page() {
        Visual_Par_Module::LoadValueBack(0);
        Graphics& g = backdrop->graphics();
        g.setForeColor(qRgb(40, 60, 80));
        g.fillRect(0, 0, 300, 100);
        g.setForeColor(qRgb(200, 200, 0));
        g.drawLine(0, 60, 299, 60);
        std::vector<VtXVirPRGCont*> list;
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_unique<VtXVirPRGCont>();
            c->InitBounds(10 + 95 * i, 20, 90, 45, true, 1);
            c->InitParams(40 + i, QStringLiteral("Box %1").arg(i), 709, 0, 127, 0, 5555, 0, 0, 0, 1111);
            c->InitApear(0, 90, 0, true, true, 0);
            owner.values[40 + i] = 10 * (i + 1);
            list.push_back(c.get());
            controls.push_back(std::move(c));
        }
        host.resize(300, 120);
        host.SetBackdrop(backdrop);
        host.SetControls(list);
    }

    QImage render() {
        QImage image(host.size(), QImage::Format_RGB32);
        host.render(&image);
        return image;
    }

    // The page drawn whole from what its parts show now.
    QImage expected(QRgb back) const {
        QImage image(host.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        Graphics g(painter, image.width(), image.height());
        g.setForeColor(back);
        g.fillRect(0, 0, image.width(), image.height());
        g.drawPicture(backdrop.get(), 0, 0);
        GroundHost::PaintLine(g, host.lineColor);
        for (const auto& c : controls)
            if (c->Visible)
                g.drawPicture(c->ImageQ.get(), double(c->Left), double(c->Top));
        painter.end();
        return image;
    }
};

// The regions of the paint events a widget gets.
class PaintRegions : public QObject {
public:
    explicit PaintRegions(QWidget& w) { w.installEventFilter(this); }
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted |= static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};

QRect PlaceOf(const VtXVirPRGCont& c) {
    return QRect(int(c.Left), int(c.Top), int(c.width), int(c.Height));
}

} // namespace

// On screen, a page asked to show all again paints only the places whose
// faces changed, once the event that asked has run; asked with nothing
// changed, it paints nothing, however often it is asked.
TEST(VtxPageHost, AShownPagePaintsOnlyThePlacesThatChanged) {
    Page page;
    page.host.show();
    PaintRegions seen(page.host);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return seen.painted.contains(page.host.rect()); }));
    // A face read again after a change paints itself once more to see that
    // it is settled: the places are looked at until then, and what that asked
    // for is painted before each case.
    const auto settle = [&] {
        for (int n = 0; n < 5; ++n) {
            page.host.RefreshAll();
            QCoreApplication::sendPostedEvents(&page.host, QEvent::MetaCall);
        }
        page.host.repaint();
        seen.painted = QRegion();
        seen.paints = 0;
    };
    const struct {
        const char* what;
        std::vector<int> changed; // the controls whose values change
    } cases[] = {{"the middle value", {1}}, {"the outer two", {0, 2}}, {"nothing", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settle();
        for (int i : c.changed)
            page.owner.values[40 + i] += 7;
        for (int n = 0; n < 3; ++n)
            page.host.RefreshAll();
        std::vector<int> shown = c.changed;
        if (c.changed.empty()) {
            // Nothing was painted for it: the change asked for next is all the next paint shows.
            QCoreApplication::sendPostedEvents(&page.host, QEvent::MetaCall);
            page.owner.values[40] += 7;
            page.host.RefreshControl(page.controls[0].get());
            shown = {0};
        }
        ASSERT_TRUE(TestSupport::WaitFor([&] { return seen.paints > 0; }));
        QRegion expected;
        for (int i : shown)
            expected |= PlaceOf(*page.controls[size_t(i)]);
        EXPECT_EQ(seen.painted, expected);
        EXPECT_TRUE(SameColours(page.render(), page.expected(0xFF141618)));
    }
}

// A paint of part of a shown page, before the page drew what was asked of
// it, draws the changes it covers and leaves the others asked for: each
// changed place is painted, and the page shows every change.
TEST(VtxPageHost, APaintOfPartOfThePageLeavesTheChangesOutsideItAskedFor) {
    Page page;
    page.host.show();
    PaintRegions seen(page.host);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return seen.painted.contains(page.host.rect()); }));
    const struct {
        const char* what;
        std::vector<int> changed;
        QRect painted;
    } cases[] = {
        {"the outer two, the first painted", {0, 2}, PlaceOf(*page.controls[0])},
        {"all three, the first two painted",
         {0, 1, 2},
         PlaceOf(*page.controls[0]) | PlaceOf(*page.controls[1])},
        {"one, painted with more round it", {1}, PlaceOf(*page.controls[1]).adjusted(-5, -5, 5, 5)},
        {"one, half of it painted", {1}, PlaceOf(*page.controls[1]).adjusted(0, 0, -45, 0)},
        {"two, one of them and half the other painted",
         {0, 1},
         PlaceOf(*page.controls[0]) | PlaceOf(*page.controls[1]).adjusted(0, 0, 0, -20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QCoreApplication::sendPostedEvents(&page.host, QEvent::MetaCall);
        page.host.repaint();
        for (int i : c.changed)
            page.owner.values[40 + i] += 9;
        page.host.RefreshAll();
        seen.painted = QRegion();
        page.host.repaint(c.painted);
        ASSERT_TRUE(TestSupport::WaitFor([&] {
            QCoreApplication::sendPostedEvents(&page.host, QEvent::MetaCall);
            for (int i : c.changed)
                if (!(QRegion(PlaceOf(*page.controls[size_t(i)])) - seen.painted).isEmpty())
                    return false;
            return true;
        }));
        EXPECT_TRUE(SameColours(page.render(), page.expected(0xFF141618)));
    }
}

// A page asked to paint again shows every change of a face, a place, a
// visibility or its ground, as a page drawn whole would.
TEST(VtxPageHost, APagePaintedAgainShowsEveryChange) {
    Page page;
    QRgb back = 0xFF141618;
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    VtXVirPRGCont& middle = *page.controls[1];
    const Change changes[] = {
        {"nothing", [&] { page.host.RefreshAll(); }},
        {"value",
         [&] {
             page.owner.values[41] = 99;
             page.host.RefreshControl(&middle);
         }},
        {"value on a whole repaint",
         [&] {
             page.owner.values[40] = 77;
             page.host.RefreshAll();
         }},
        {"every value",
         [&] {
             for (int i = 0; i < 3; ++i)
                 page.owner.values[40 + i] += 5;
             page.host.RefreshAll();
         }},
        {"two values apart",
         [&] {
             page.owner.values[40] += 3;
             page.owner.values[42] += 3;
             page.host.RefreshAll();
         }},
        // From here on the middle face hides its ground: once that is known,
        // the ground under it is not drawn, and must be where it shows again.
        {"face painted opaque",
         [&] {
             Graphics& g = middle.ImageQ->graphics();
             g.setForeColor(qRgb(90, 20, 20));
             g.fillRect(0, 0, double(middle.width), double(middle.Height));
             page.host.RefreshAll();
         }},
        {"value over an opaque face",
         [&] {
             page.owner.values[41] = 12;
             page.host.RefreshControl(&middle);
         }},
        {"hidden",
         [&] {
             middle.Visible = false;
             page.host.RefreshControl(&middle);
         }},
        {"shown",
         [&] {
             middle.Visible = true;
             page.host.RefreshControl(&middle);
         }},
        {"moved",
         [&] {
             middle.Left = 120;
             middle.Top = 60;
             page.host.RefreshAll();
         }},
        {"face drawn on",
         [&] {
             Graphics& g = middle.ImageQ->graphics();
             g.setForeColor(qRgb(255, 0, 255));
             g.fillRect(0, 0, 20, 20);
             page.host.RefreshAll();
         }},
        {"back colour",
         [&] {
             back = 0xFF305030;
             page.host.SetBackColor(back);
         }},
        {"backdrop drawn on in place",
         [&] {
             Graphics& g = page.backdrop->graphics();
             g.setForeColor(qRgb(0, 255, 0));
             g.fillRect(0, 80, 300, 20);
             page.host.RefreshAll();
         }},
        {"own ground", [&] { page.host.ChangeGround(qRgb(0, 200, 250)); }},
    };
    const QImage first = page.render();
    EXPECT_TRUE(SameColours(first, page.expected(back)));
    bool opaqueKnown = false;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const QImage before = page.render();
        change.apply();
        const QImage after = page.render();
        EXPECT_TRUE(SameColours(after, page.expected(back)));
        opaqueKnown = opaqueKnown || middle.ImageQ->knownOpaque();
        if (std::string_view(change.what) != "nothing") {
            EXPECT_FALSE(SameColours(after, before));
        }
    }
    EXPECT_TRUE(opaqueKnown);
}

// A page that has drawn makes the faces of its hidden controls soon after,
// so the first layer that shows them draws no faster than the next; a page
// not on screen makes none, and a face made early shows as one made when
// its control shows.
TEST(VtxPageHost, AShownPageMakesItsHiddenControlsFacesOnceItHasDrawn) {
    Page page;
    page.controls.push_back(std::make_unique<VtXVirPRGCont>());
    VtXVirPRGCont& hidden = *page.controls.back();
    hidden.LazyFace = true;
    hidden.InitBounds(60, 70, 90, 45, false, 1);
    hidden.InitParams(43, QStringLiteral("Box 3"), 709, 0, 127, 0, 5555, 0, 0, 0, 1111);
    hidden.InitApear(0, 90, 0, true, true, 0);
    page.owner.values[43] = 64;
    std::vector<VtXVirPRGCont*> list;
    for (const auto& c : page.controls)
        list.push_back(c.get());
    page.host.SetControls(list);

    page.render();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !page.host.PremakePending(); }))
        << "the faces due after the draw were never looked at";
    EXPECT_TRUE(hidden.FacePending()) << "a page drawn off screen makes no face";

    page.host.show();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !hidden.FacePending(); }));
    EXPECT_TRUE(hidden.ImageQ);
    hidden.Visible = true;
    page.host.RefreshControl(&hidden);
    EXPECT_TRUE(SameColours(page.render(), page.expected(0xFF141618)));
}
