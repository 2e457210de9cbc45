/*
 * Renders two control sections off screen from their row sets and compares values, size and single
 * pixels with what the rows describe. Section creates the controls, lets ApplyRows dress them and
 * hands them to a page host. The model values are set before the section is built and rendered, so
 * that the labels and positions have something to show.
 */
#include "params/LayerBoundsModule.h"
#include "params/RQ_BoundsModule.h"

#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/LabelStubs.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using ControlRows::Table;

namespace {

// The controls one row set describes, in a page host of the section's size.
struct Section {
    // The map owns the controls, while list and host work with plain pointers to them. Since host
    // is declared last it is destroyed first, before the controls go away.
    std::map<std::pair<Table, int>, std::unique_ptr<VtXVirPRGCont>> controls;
    std::vector<VtXVirPRGCont*> list;
    VtxPageHost host;

    Section(const ControlRows::RowSet& set, int width, int height) {
        for (const ControlRows::Row& row : set.rows) {
            // A table and index may occur only once in a set: a repeat would replace a control
            // whose pointer is already in list.
            auto& slot = controls[{row.table, row.index}];
            slot = std::make_unique<VtXVirPRGCont>();
            list.push_back(slot.get());
        }
        ControlRows::ApplyRows(set, [this](Table t, int i) -> VtXVirPRGCont* {
            auto it = controls.find({t, i});
            return it == controls.end() ? nullptr : it->second.get();
        });
        host.resize(width, height);
        host.SetBackColor(0xFF141618);
        host.SetControls(list);
    }
    VtXVirPRGCont& at(Table t, int i) { return *controls.at({t, i}); }
};

} // namespace

// The layer page's pitch and amplitude section with a small fixture layer.
TEST(PageRowsGallery, LayerPitchAndAmplitude) {
    ScopedValue surfaces(Visual_Par_Module::ContrLabSurf);
    Visual_Par_Module::LoadValueBack(0);
    VtxModelOwner layer;
    ScopedOwners owner(&layer, {VtxOwners::Key{VtxOwners::Domain::Layer, VtxOwners::kAnyGroup}});
    // The stub label is the plain value, so a value of 60 must appear as "60" in ValueLabel.
    LabelFamilies::Scoped text(
        LabelFamilies::kLayer,
        LabelStubs::Layer([](int64_t, int64_t, int64_t, int64_t v) { return QString::number(v); }));
    layer.values = {{218, 60}, {219, -12}, {222, 1}, {223, 40}, {210, -30}, {212, 100}};

    // This is the width and height that LayerPageLayout gives section 11.
    Section section(LayerBoundsModule::LayerDSPRows(), 1004, 270);
    const QImage image = Gallery::Render(section.host, QStringLiteral("LayerPitchAndAmplitudeRows"));
    ExpectNoTextCut(&section.host);
    EXPECT_EQ(image.size(), QSize(1004, 270));
    EXPECT_EQ(section.at(Table::Layer, 218).ValueLabel, QStringLiteral("60"));
    EXPECT_EQ(section.at(Table::Layer, 212).ValueLabel, QStringLiteral("100"));
    // Knobs continue the brushed surface from their own x; the source boxes have none.
    auto brushed = Pictures::BlackBrushedAluminum();
    ASSERT_TRUE(brushed);
    // Knob 210 stands at left 308, top 174. The pixel at (310, 194) therefore matches the picture
    // at (310, 20): x counts from the section's edge, y from the knob's own top.
    EXPECT_EQ(image.pixel(308 + 2, 174 + 20), brushed->pixel(308 + 2, 20));
    EXPECT_EQ(image.pixel(2, 2), 0xFF141618u);
}

// The organ page's drawbars with their knobs.
TEST(PageRowsGallery, OrganDrawbars) {
    ScopedValue surfaces(Visual_Par_Module::ContrLabSurf);
    Visual_Par_Module::LoadValueBack(0);
    VtxModelOwner organ;
    ScopedOwners owner(&organ, {VtxOwners::Key{VtxOwners::Domain::Organ, VtxOwners::kAnyGroup}});
    // The nine drawbars, 72 to 80, get the values 0 to 8, which spans their whole range and gives
    // each bar a different position.
    for (int i = 0; i < 9; ++i)
        organ.values[72 + i] = i % 9;

    Section section(RQ_BoundsModule::DrawBarRows(), 740, 280);
    const QImage image = Gallery::Render(section.host, QStringLiteral("OrganDrawbarRows"));
    ExpectNoTextCut(&section.host);
    EXPECT_EQ(image.size(), QSize(740, 280));
    EXPECT_EQ(section.at(Table::Organ, 72).mValue, 0);
    EXPECT_EQ(section.at(Table::Organ, 80).mValue, 8);
    // Row 7 belongs to this set but has to stay hidden.
    EXPECT_FALSE(section.at(Table::Organ, 7).Visible);
}
