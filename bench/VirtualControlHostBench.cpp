/*
 * Times repainting a page of 200 virtual controls, first as a whole and then for one changed
 * control. The page registers one owner that keeps the values in a map and one label function that
 * makes their texts, and its destructor withdraws both. Each benchmark builds its own page and
 * paints it once before timing starts.
 */
#include "BenchApplication.h"
#include "platform/Folders.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace {

// The layer page's values: stored on change, read back at every paint.
class LayerValues : public VtxOwner {
public:
    // Keyed by the control's xIndex, which Page sets to its position in the list, 0 to 199.
    std::map<int64_t, int64_t> values;
    void ValueChanged(const VtxCall& c, int64_t value, bool) override { values[c.xIndex] = value; }
    // An index with no stored value gives nullopt, which keeps it distinct from a stored 0.
    std::optional<int64_t> ReadValue(const VtxCall& c) override {
        const auto it = values.find(c.xIndex);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
};

// A page of 200 controls: rows of knobs, vertical sliders, value boxes,
// horizontal sliders and LEDs, with value texts from a label function.
struct Page {
    // Members are destroyed in reverse order, so the host goes before the controls it was given as
    // raw pointers, and the owner goes last.
    LayerValues owner;
    std::vector<std::unique_ptr<VtXVirPRGCont>> controls;
    VtxPageHost host;

    Page() {
        // The registry receives the address of a member, so a Page must stay where it was built
        // and unregister before it dies.
        VtxOwners::Register(VtxOwners::Key{VtxOwners::Domain::Layer, VtxOwners::kAnyGroup}, &owner);
        LabelFamilies::Install(LabelFamilies::kLayer, [](const LabelFamilies::Query& q) {
            return QStringLiteral("%1 ms").arg(q.value * 3);
        });
        std::vector<VtXVirPRGCont*> list;
        for (int i = 0; i < 200; ++i) {
            const int row = i / 20;
            const int col = i % 20;
            // Five kinds repeat over ten rows, giving 40 controls of each. For example, i = 45 is
            // row 2, column 5, and gets kind 0.
            const int kind = std::array{3, 4, 0, 2, 1}[static_cast<size_t>(row % 5)];
            auto c = std::make_unique<VtXVirPRGCont>();
            c->InitBounds(col * 80, row * 160, 78, kind == 4 ? 150 : 78, true, kind == 3 ? 2 : 1);
            c->InitParams(i, QStringLiteral("Param %1").arg(i), 709, 0, kind == 1 ? 1 : 127, 0, 5555, 0, 0, 0,
                          1111);
            c->InitApear(kind, 60, 0, kind == 0, true, 60);
            // Start values stay within each control's range: 0 or 1 for kind 1, up to 127 for the
            // others. Control 19 gets 133 % 128 = 5.
            owner.values[i] = (i * 7) % (kind == 1 ? 2 : 128);
            // Take the raw pointer before the move below empties c; the control itself stays at
            // the same address.
            list.push_back(c.get());
            controls.push_back(std::move(c));
        }
        // Fits the layout exactly: 20 columns of 80 and 10 rows of 160.
        host.resize(1600, 1600);
        host.SetControls(list);
    }
    ~Page() {
        VtxOwners::Register(VtxOwners::Key{VtxOwners::Domain::Layer, VtxOwners::kAnyGroup}, nullptr);
        LabelFamilies::Install(LabelFamilies::kLayer, nullptr);
    }
};

// The whole page painted again, every control reading its value back.
void BM_VirtualControlHostFullRepaint(benchmark::State& state) {
    ensureApplication();
    Page page;
    QImage image(page.host.size(), QImage::Format_ARGB32_Premultiplied);
    page.host.render(&image);
    for (auto _ : state) {
        page.host.RefreshAll();
        page.host.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_VirtualControlHostFullRepaint)->Unit(benchmark::kMillisecond);

// One knob's value changes in the model and only its rectangle is repainted.
void BM_VirtualControlHostOneChange(benchmark::State& state) {
    ensureApplication();
    Page page;
    QImage image(page.host.size(), QImage::Format_ARGB32_Premultiplied);
    page.host.render(&image);
    // Index 5 lies in row 0, whose kind is 3, a knob.
    VtXVirPRGCont* knob = page.controls[5].get();
    const QRect area(static_cast<int>(knob->Left), static_cast<int>(knob->Top), static_cast<int>(knob->width),
                     static_cast<int>(knob->Height));
    int64_t value = 0;
    for (auto _ : state) {
        // Steps through 0 to 127 and wraps, so consecutive frames never show the same value.
        value = (value + 1) % 128;
        knob->PutValue(0, 0, value);
        page.host.RefreshControl(knob);
        // The target offset equals the region's corner, so the knob lands at its own place in the
        // full-page image.
        page.host.render(&image, area.topLeft(), QRegion(area));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_VirtualControlHostOneChange)->Unit(benchmark::kMicrosecond);

} // namespace
