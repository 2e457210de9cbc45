#include "editors/algorithm/AlgDiagramPainter.h"

#include "params/AlgControl.h"
#include "params/AlgSmControl.h"
#include "params/Alg_Fun_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

namespace AlgDiagramPainter {

namespace {

constexpr QRgb kBackground = qRgb(0x0B, 0x0B, 0x0B);

void stretched(Graphics& g, Picture* p, int64_t x, int64_t y, int64_t w, int64_t h) {
    if (!p || w <= 0 || h <= 0)
        return;
    g.drawPicture(p, double(x), double(y), double(w), double(h), 0, 0, p->width(), p->height());
}

void editorBox(Graphics& g, int64_t x, int64_t y, int64_t w, int64_t h, const QString& caption) {
    if (w <= 0 || h <= 0)
        return;
    Picture box{int(w), int(h)};
    Graphics& b = box.graphics();
    b.setForeColor(qRgb(0x50, 0x50, 0x50));
    b.fillRect(0, 0, double(w), double(h));
    const auto mid = Pictures::AlgBoxMid();
    if (mid)
        for (int64_t tx = 0; tx <= w; tx += mid->width() > 0 ? mid->width() : w + 1)
            b.drawPicture(mid.get(), double(tx), 0);
    if (const auto left = Pictures::AlgBoxLeft())
        b.drawPicture(left.get(), 0, 0);
    if (const auto right = Pictures::AlgBoxRight())
        b.drawPicture(right.get(), double(w - 4), 0);
    b.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
    b.setTextSize(11);
    b.setBold(false);
    b.drawString(caption, 8, 15);
    g.drawPicture(&box, double(x), double(y));
}

} // namespace

void PaintEditor(const std::vector<AlgDiagram::Segment>& segments, const std::array<QString, 4>& captions,
                 Picture& target) {
    using K = AlgDiagram::Segment::Kind;
    Graphics& g = target.graphics();
    g.setForeColor(kBackground);
    g.fillRect(0, 0, target.width(), target.height());
    const auto h = Pictures::PipeH();
    const auto v = Pictures::PipeV();
    const int64_t boxHeight = AlgDiagram::Editor().BoxHeight;
    for (const AlgDiagram::Segment& s : segments) {
        if (s.kind == K::PipeH)
            stretched(g, h.get(), s.x, s.y, s.length, h ? h->height() : 0);
        else if (s.kind == K::PipeV)
            stretched(g, v.get(), s.x, s.y, 3, s.length);
        else if (s.slot >= 0 && s.slot < 4)
            editorBox(g, s.x, s.y, s.length, boxHeight, captions[size_t(s.slot)]);
    }
}

void PaintThumbnail(const std::vector<AlgDiagram::Segment>& segments, Picture& target) {
    using K = AlgDiagram::Segment::Kind;
    Graphics& g = target.graphics();
    g.setForeColor(kBackground);
    g.fillRect(0, 0, target.width(), target.height());
    const int64_t boxHeight = AlgDiagram::Thumbnail().BoxHeight;
    for (const AlgDiagram::Segment& s : segments) {
        const int64_t w = s.kind == K::PipeH ? s.length : s.kind == K::PipeV ? 3 : s.length;
        const int64_t hh = s.kind == K::PipeH ? 1 : s.kind == K::PipeV ? s.length : boxHeight;
        if (w <= 0 || hh <= 0)
            continue;
        if (s.kind == K::Box) {
            g.setForeColor(qRgb(0x80, 0x80, 0x80));
            g.fillRect(double(s.x), double(s.y), double(w), double(hh));
            g.setForeColor(qRgb(0, 0, 0));
            g.drawRect(int(s.x), int(s.y), int(w), int(hh));
        } else {
            g.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
            g.fillRect(double(s.x), double(s.y), double(w), double(hh));
        }
    }
}

namespace {

class SharedDiagram : public AlgDiagramRenderer {
public:
    Picture* diagram() override {
        const std::shared_ptr<AlgControl> alg = Alg_Fun_Module::AlgCnt;
        if (!alg)
            return nullptr;
        if (!m_picture)
            m_picture = std::make_unique<Picture>(AlgDiagram::Editor().width, AlgDiagram::Editor().height);
        if (alg.get() != m_painted || alg->Revision() != m_revision) {
            PaintEditor(alg->Segments(), alg->Caption, *m_picture);
            m_painted = alg.get();
            m_revision = alg->Revision();
        }
        return m_picture.get();
    }
    bool blockBeginsAt(int slot) const override {
        const auto alg = Alg_Fun_Module::AlgCnt;
        return alg && slot >= 0 && slot < 5 && alg->BOXE[size_t(slot)];
    }
    int GetBox(int x, int y) const override {
        const auto alg = Alg_Fun_Module::AlgCnt;
        return alg ? alg->GetBox(x, y) : -1;
    }

private:
    std::unique_ptr<Picture> m_picture;
    const AlgControl* m_painted = nullptr;
    uint64_t m_revision = 0;
};

} // namespace

std::shared_ptr<AlgDiagramRenderer> Shared() {
    static const auto shared = std::make_shared<SharedDiagram>();
    return shared;
}

} // namespace AlgDiagramPainter

AlgThumbnailPainter::AlgThumbnailPainter()
    : m_renderer(std::make_unique<AlgSmControl>()),
      m_picture(std::make_unique<Picture>(AlgDiagram::Thumbnail().width, AlgDiagram::Thumbnail().height)) {
    m_renderer->Constructor();
    AlgDiagramPainter::PaintThumbnail({}, *m_picture);
}

AlgThumbnailPainter::~AlgThumbnailPainter() = default;

void AlgThumbnailPainter::SetMe(const QByteArray& record) {
    if (record.isEmpty())
        return;
    m_renderer->SetMe(record);
    AlgDiagramPainter::PaintThumbnail(m_renderer->Segments(), *m_picture);
}
