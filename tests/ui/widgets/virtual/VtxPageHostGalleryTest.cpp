/*
 * Builds fourteen controls, eleven from a table and three in a loop, and draws them together on
 * one page host. Each control's value is put into a model owner under the control's index, and the
 * label stubs turn layer and common values into text. The host is then rendered once to an image,
 * and the checks compare both the controls' own state and single pixels of that image. Owners and
 * label stubs are set up before any control exists and stay in scope until the last check.
 */
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/LabelStubs.h"
#include "support/PixelProbe.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// One page host with a parameter control of every kind, as the layer and
// program pages lay them out, showing a small fixture program's values.
TEST(VtxPageHostGallery, ControlsOfEveryKind) {
    ScopedValue surfaces(Visual_Par_Module::ContrLabSurf);
    Visual_Par_Module::LoadValueBack(0);
    // Declared before the scopes that take their addresses, so the owners outlive them.
    VtxModelOwner layer;
    VtxModelOwner common;
    ScopedOwners layerOwner(&layer, {VtxOwners::Key{VtxOwners::Domain::Layer, VtxOwners::kAnyGroup}});
    ScopedOwners commonOwner(&common, {VtxOwners::Key{VtxOwners::Domain::ProgramCommon, VtxOwners::kAnyGroup}});
    LabelFamilies::Scoped layerText(LabelFamilies::kLayer,
                                    LabelStubs::Layer([](int64_t, int64_t, int64_t p, int64_t v) {
                                        if (p == 29) // Pan reads as a position, not a frequency
                                            return v == 0 ? QStringLiteral("Center") : QString::number(v);
                                        // Cutoff's 96 becomes "960 Hz". The On switch takes the
                                        // same path, so its 1 becomes "10 Hz", which is checked
                                        // below.
                                        return QStringLiteral("%1 Hz").arg(v * 10);
                                    }));
    LabelFamilies::Scoped commonText(
        LabelFamilies::kCommon, LabelStubs::ByChannel([](int64_t, int64_t, int64_t v) {
            return v == 0 ? QStringLiteral("Off") : QStringLiteral("Mode %1").arg(v);
        }));

    struct Row {
        int64_t domain, index, min, max, value, kind, left, top, w, h, labWidth, align, sliderSize, back;
        bool bevel;
        const char* caption;
    };
    // The checks below pick controls by their position here (0, 5, 7, 9 and 10), so a new row
    // belongs after the last one.
    const Row rows[] = {
        {709, 28, 0, 127, 96, 3, 10, 10, 74, 78, 60, 0, 0, 2, false, "Cutoff"},
        {709, 29, -64, 63, 0, 3, 84, 10, 74, 78, 60, 0, 0, 2, true, "Pan"},
        {709, 30, 0, 127, 100, 4, 170, 10, 60, 150, 40, 0, 0, 1, false, "Level"},
        {701, 31, 0, 127, 40, 4, 240, 10, 80, 150, 40, 0, 0, 1, true, "Send"},
        {709, 32, 0, 127, 64, 2, 330, 10, 220, 30, 44, 0, 120, 1, true, "Fine"},
        {709, 33, 0, 1, 1, 1, 330, 50, 60, 40, 0, 0, 0, 1, false, "On"},
        {709, 34, 0, 1, 0, 1, 400, 50, 150, 20, 0, 1, 0, 1, false, "Mute"},
        {701, 35, 0, 5, 2, 0, 330, 100, 110, 45, 110, 0, 0, 1, true, "Mode"},
        {701, 36, 0, 20, 7, 5, 450, 100, 100, 30, 50, 0, 0, 1, false, "Steps"},
        {709, 275, 0, 1, 1, 11, 330, 150, 44, 16, 0, 0, 0, 1, false, "Out"},
        {701, 2, 0, 2, 2, 11, 380, 150, 44, 16, 0, 0, 0, 1, false, "Route"},
    };
    std::vector<std::unique_ptr<VtXVirPRGCont>> controls;
    std::vector<VtXVirPRGCont*> list;
    for (const Row& r : rows) {
        auto c = std::make_unique<VtXVirPRGCont>();
        c->InitBounds(r.left, r.top, r.w, r.h, true, r.back);
        c->InitParams(r.index, QString::fromLatin1(r.caption), r.domain, r.min, r.max, 0, 5555, 0, 0, 0,
                      1111);
        c->InitApear(r.kind, r.labWidth, r.align, r.bevel, r.kind != 11, r.sliderSize);
        (r.domain == 709 ? layer : common).values[r.index] = r.value;
        // The raw pointer has to be taken before the move, which leaves c null. The list owns
        // nothing; controls keeps the objects alive.
        list.push_back(c.get());
        controls.push_back(std::move(c));
    }
    // Drawbars of the organ page, in their colours.
    VtxModelOwner organ;
    ScopedOwners organOwner(&organ, {VtxOwners::Key{VtxOwners::Domain::Organ, VtxOwners::kAnyGroup}});
    for (int64_t i = 0; i < 3; ++i) {
        auto c = std::make_unique<VtXVirPRGCont>();
        c->InitBounds(10 + 40 * i, 100, 36, 150, true, 1);
        c->InitParams(72 + 2 * i, QStringLiteral("16'"), 707, 0, 8, -1, 5555, 0, 0, 0, 1111);
        c->InitApear(77, 30, 0, false, true, 0);
        // Gives 2, 5 and 8 at indices 72, 74 and 76, so the last drawbar stands at its maximum.
        organ.values[72 + 2 * i] = 2 + 3 * i;
        list.push_back(c.get());
        controls.push_back(std::move(c));
    }

    // Declared after controls, so it is destroyed before the controls it was given.
    VtxPageHost host;
    // The controls reach x = 550 and y = 250 at most, which leaves a bare margin of 10 pixels at
    // the right and bottom.
    host.resize(560, 260);
    host.SetBackColor(0xFF141618);
    host.SetControls(list);
    const QImage image = Gallery::Render(host, QStringLiteral("ParameterControls"));
    ExpectNoTextCut(&host);
    EXPECT_EQ(image.size(), QSize(560, 260));

    // Every control shows the fixture's value, its text and its look at its rectangle.
    EXPECT_EQ(controls[0]->mValue, 96);
    EXPECT_EQ(controls[0]->ValueLabel, QStringLiteral("960 Hz"));
    EXPECT_EQ(controls[0]->KnobIndex, 41); // angle 219.2
    EXPECT_EQ(controls[5]->ValueLabel, QStringLiteral("10 Hz"));
    EXPECT_EQ(controls[7]->ValueLabel, QStringLiteral("Mode 2"));
    EXPECT_EQ(controls[9]->ValueLabel, QStringLiteral("Sub"));
    EXPECT_EQ(controls[10]->ValueLabel, QStringLiteral("Sub"));
    auto sub = Pictures::ComSubup();
    ASSERT_TRUE(sub);
    // Control 9 sits at (330, 150), so pixel (20, 8) of its picture lands at (350, 158).
    EXPECT_EQ(image.pixel(330 + 20, 150 + 8), sub->pixel(20, 8));
    // Hosts draw a face exactly at its place: the knob's brushed background from x = Left.
    auto brushed = Pictures::BlackBrushedAluminum();
    // Only y is taken relative to the control: image row 30 less Top 10 is picture row 20, while x
    // stays 12 in both.
    EXPECT_EQ(image.pixel(10 + 2, 10 + 20), brushed->pixel(10 + 2, 20));
    // Nothing outside the controls but the host's own colour.
    EXPECT_EQ(image.pixel(555, 255), 0xFF141618u);
}
