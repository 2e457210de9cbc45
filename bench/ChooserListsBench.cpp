// The choosers' list fills over every id 1..8191, each under 10 ms.
#include "BenchApplication.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "librarian/KeyMSel.h"
#include "librarian/KeymapLists.h"
#include "windows/frame/LibControl.h"
#include "windows/frame/ObjectChooser.h"
#include "midi/ProtocolCodes.h"
#include "support/StoreFiller.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Every keymap id stored, and a factory keymap text holding the first half.
const NQ1Class& fullStore() {
    // Songs are stored beside the keymaps because the song view benchmark uses the same store.
    static const std::shared_ptr<NQ1Class> store = [] {
        auto s = std::make_shared<NQ1Class>();
        for (int id = 1; id <= NQ1Class::kLastNumber; ++id) {
            s->KeyMap[size_t(id)]->DATA = StoreFiller::Image(133, id, 300);
            // Renaming follows the image, which would otherwise replace the name. The numbers are
            // not padded, so in plain character order "Keymap 10" comes before "Keymap 2" and
            // sorting by name has real work to do.
            s->KeyMap[size_t(id)]->ReName(QByteArray("Keymap ") + QByteArray::number(id));
            s->Song[size_t(id)]->DATA = StoreFiller::Image(112, id, 2000);
        }
        return s;
    }();
    return *store;
}

const QByteArray& factoryText() {
    static const QByteArray text = [] {
        QByteArray t;
        // Ids 1 to 4095 are in the factory text, which leaves 4096 to 8191 in the store alone.
        for (int id = 1; id < 4096; ++id) {
            // The number is padded to four digits and stands in both the opening and the closing
            // mark. Id 42 gives "0042" twice around 300 filler bytes, 329 bytes in all with the
            // return at the end.
            const QByteArray n = QByteArray::number(id).rightJustified(4, '0');
            t += "KeyM*Dat*>" + n + QByteArray(300, 'k') + "<KeyM*Dat*" + n + "\r";
        }
        return t;
    }();
    return text;
}

void BM_KeymapUserList(benchmark::State& state) {
    const NQ1Class& store = fullStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(KeymapLists::RowsOf(store, QStringLiteral("User"), factoryText()));
}
BENCHMARK(BM_KeymapUserList)->Unit(benchmark::kMillisecond);

void BM_KeymapAllAndFound(benchmark::State& state) {
    const NQ1Class& store = fullStore();
    for (auto _ : state) {
        // Both lists are filled in each pass, so the figure is their sum.
        benchmark::DoNotOptimize(KeymapLists::RowsOf(store, QStringLiteral("All")));
        benchmark::DoNotOptimize(KeymapLists::RowsOf(store, QStringLiteral("Found")));
    }
}
BENCHMARK(BM_KeymapAllAndFound)->Unit(benchmark::kMillisecond);

// The song chooser's found view (0) and sorted view (1).
void BM_SongView(benchmark::State& state) {
    const NQ1Class& store = fullStore();
    // The benchmark argument picks the order: 0 leaves the found songs as listed, 1 asks for them
    // by name.
    const bool byName = state.range(0) == 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjectChooser::Found(store, int(ObjectType::Song), 1, 8191, byName));
}
BENCHMARK(BM_SongView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole click: a category button of the open selector refills its grid and repaints.
void BM_KeymapSelectorShowsAll(benchmark::State& state) {
    ensureApplication();
    const auto keep = Declaration_Module::NQ1OBJ;
    // The selector takes no store argument, so the full one is put in the global place and the
    // previous one is kept for the end.
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>(fullStore());
    {
        KeyMSel& w = KeyMSel::instance();
        w.show();
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        for (auto _ : state) {
            w.SelectMe(QStringLiteral("All"));
            w.render(&image);
        }
        // The selector is deleted while the full store is still the global one, so it never
        // outlives the data it was filled from.
        delete &w;
    }
    Declaration_Module::NQ1OBJ = keep;
}
BENCHMARK(BM_KeymapSelectorShowsAll)->Unit(benchmark::kMillisecond);

// A view button of the object browser's bank side over every keymap id:
// found (1), sorted by name (2), all numbers (3), each filled and repainted.
void BM_BrowserBankView(benchmark::State& state) {
    ensureApplication();
    const auto keep = Declaration_Module::NQ1OBJ;
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>(fullStore());
    {
        LibControl pane;
        pane.resize(LibControl::kWidth, LibControl::kHeight);
        pane.InitializeLib(int(ObjectType::KeyMap));
        pane.ResizeMe();
        pane.show();
        // Made after the pane has been set up and sized, so the image matches the size it is drawn
        // at.
        QImage image(pane.size(), QImage::Format_ARGB32_Premultiplied);
        // The argument is passed on as the view number, which gives each of the three views its
        // own line in the results.
        const int view = int(state.range(0));
        for (auto _ : state) {
            pane.GridShow_Type_BN(view);
            pane.render(&image);
        }
    }
    // The pane is gone by now, as its scope has closed, so the store can be changed back.
    Declaration_Module::NQ1OBJ = keep;
}
BENCHMARK(BM_BrowserBankView)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
