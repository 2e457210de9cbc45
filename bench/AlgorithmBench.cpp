// The algorithm windows' drawing and searches: the diagram redrawn after an
// edit, one thumbnail decoded and drawn, a screenful of the bank over a full
// store of algorithms, and the first usage search over every program.
#include "BenchApplication.h"

#include "state/Declaration_Module.h"
#include "platform/STCollection.h"
#include "editors/algorithm/AlgDiagramPainter.h"
#include "files/NQ1Class.h"
#include "librarian/Property_Module.h"
#include "model/ObjAlgClass.h"
#include "model/ObjProgramClass.h"
#include "params/AlgControl.h"
#include "platform/Picture.h"
#include "ui/widgets/grids/AlgGridClass.h"

#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace D = Declaration_Module;

// A record of layout `layout % 8` with two outputs on every block and both
// inputs of every stage wired.
QByteArray record(int n) {
    // Byte 0 and byte 4 keep the zero fill; the code below sets the other 22 bytes.
    QByteArray r(24, '\0');
    const int layout = n % 8;
    // Bit k of the layout becomes byte 1 + k, written as 2 or 0. Layout 5 is binary 101, so bytes
    // 1, 2 and 3 become 2, 0 and 2.
    for (int k = 0; k < 3; ++k)
        r[1 + k] = char((layout >> k & 1) ? 2 : 0);
    for (int s = 0; s < 5; ++s) {
        // Stage s has its two inputs in bytes 5 + 2s and 6 + 2s. The pairs come out as (10, 1),
        // (2, 3), (4, 5), (6, 7) and (8, 9), so no two inputs share a source.
        r[5 + 2 * s] = char(s == 0 ? 10 : 2 * s);
        r[6 + 2 * s] = char(s == 0 ? 1 : 2 * s + 1);
        if (s < 4)
            r[15 + s] = 1;
    }
    r[19] = 1;
    for (int s = 0; s < 4; ++s)
        r[20 + s] = 1;
    return r;
}

void BM_DiagramRedraw(benchmark::State& state) {
    ensureApplication();
    AlgControl alg;
    alg.Constructor();
    alg.NoIns = {1, 1, 1, 1, 1};
    alg.NoOuts = {1, 1, 1, 1};
    alg.ConnectIN = {{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}}};
    alg.Caption = {QStringLiteral("LOPASS"), QStringLiteral("SINE"), QStringLiteral("GAIN"),
                   QStringLiteral("XFADE")};
    Picture target(440, 82);
    int64_t n = 0;
    for (auto _ : state) {
        // The input cycles through 2 to 9, so each pass changes the wiring and SetAlg has a
        // different diagram to work out from the one before.
        alg.ConnectIN[4][0] = 2 + (n++ % 8); // an edit, then the redraw it asks for
        alg.SetAlg();
        AlgDiagramPainter::PaintEditor(alg.Segments(), alg.Caption, target);
        benchmark::DoNotOptimize(target.pixel(200, 40));
    }
}
BENCHMARK(BM_DiagramRedraw)->Unit(benchmark::kMicrosecond);

void BM_ThumbnailDecodedAndDrawn(benchmark::State& state) {
    ensureApplication();
    AlgThumbnailPainter painter;
    std::vector<QByteArray> records;
    // All eight layouts are built before the timed loop, which then cycles through them so that
    // consecutive passes decode different records.
    for (int n = 0; n < 8; ++n)
        records.push_back(record(n));
    size_t i = 0;
    for (auto _ : state) {
        painter.SetMe(records[i++ % records.size()]);
        benchmark::DoNotOptimize(painter.GG());
    }
}
BENCHMARK(BM_ThumbnailDecodedAndDrawn)->Unit(benchmark::kMicrosecond);

void BM_BankScreenful(benchmark::State& state) {
    ensureApplication();
    auto store = std::make_shared<NQ1Class>();
    for (int id = 1; id <= NQ1Class::kLastNumber; ++id)
        store->Alg[size_t(id)]->DATA = MemoryBlock::fromByteArray(record(id));
    AlgGridClass grid;
    grid.resize(185, 420);
    grid.Rows = 8192;
    grid.Cols = 2;
    grid.RowHeight = 30;
    grid.TextSize = 12;
    // The grid calls this by reference to the local store, which is declared before the grid and
    // so outlives it. A number without a usable algorithm answers with an empty record.
    grid.AlgorithmRecord = [&](int id) {
        const ObjAlgClass* a = NQ1Class::At(store->Alg, id);
        return a && a->OK() ? a->DATA.toByteArray() : QByteArray();
    };
    grid.SetThumbnailRenderer(std::make_unique<AlgThumbnailPainter>());
    grid.Open();
    QPixmap screen(grid.size());
    int top = 0;
    for (auto _ : state) {
        grid.TopIndex(top, false);
        // 14 rows of 30 pixels fill the 420 pixel height, so each pass shows rows the last one did
        // not. The wrap at 8100 keeps a full screen below the top row: 8099 + 14 is still under
        // 8192. After 8092 comes 8106 % 8100 = 6.
        top = (top + 14) % 8100;
        grid.render(&screen);
        benchmark::DoNotOptimize(screen.cacheKey());
    }
}
BENCHMARK(BM_BankScreenful)->Unit(benchmark::kMillisecond);

void BM_FirstUsageSearch(benchmark::State& state) {
    ensureApplication();
    D::NQ1OBJ = std::make_shared<NQ1Class>();
    for (int id = 1; id <= NQ1Class::kLastNumber; ++id) {
        ObjProgramClass& p = *D::NQ1OBJ->Program[size_t(id)];
        // The new block has to come first, since it replaces the whole image that the name and
        // bytes below are written into.
        p.DATA = MemoryBlock(int(ObjProgramClass::OF_Layer(4)) + 1);
        p.ReName("Program " + QByteArray::number(id));
        // Byte 60 is the layer count and must match the four layers filled below.
        p.DATA.setByte(60, 4);
        for (int k = 0; k < 4; ++k) {
            const int64_t at = ObjProgramClass::OF_Layer(k);
            // Over ids 1 to 8191 the sums run from 4 to 32767 without a gap, so each algorithm
            // number lands in exactly four layers. Number 4100, searched for below, is in programs
            // 1024, 3072, 5120 and 7168.
            const int algorithm = (id * 4 + k) % 8191 + 1;
            // The number is split into a high and a low byte two apart: 4100 is stored as 16 and
            // 4.
            p.DATA.setByte(int(at + 158), algorithm >> 8);
            p.DATA.setByte(int(at + 160), algorithm & 0xFF);
        }
    }
    for (auto _ : state) {
        // Without the reset, passes after the first would not be first searches.
        Property_Module::ResetAlgInPrograms();
        STCollection lines;
        Property_Module::FindAlgInPrograms(4100, lines, nullptr);
        benchmark::DoNotOptimize(lines.Count);
        state.counters["layers found"] = double(lines.Count);
    }
    Property_Module::ResetAlgInPrograms();
    D::NQ1OBJ.reset();
}
BENCHMARK(BM_FirstUsageSearch)->Unit(benchmark::kMillisecond);

} // namespace
