#pragma once

#include "params/AlgDiagram.h"
#include "ui/widgets/canvas/AlgClass.h"
#include "ui/widgets/grids/AlgGridClass.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class AlgControl;
class AlgSmControl;
class Picture;

// Paints a drawing of the algorithm diagram into a picture: the editor size
// with the pipe and box pictures and the block captions, the thumbnail size
// in plain white pipes and grey boxes. Pipes of no length draw nothing.
namespace AlgDiagramPainter {

void PaintEditor(const std::vector<AlgDiagram::Segment>& segments, const std::array<QString, 4>& captions,
                 Picture& target);
void PaintThumbnail(const std::vector<AlgDiagram::Segment>& segments, Picture& target);

// What the diagram views show: the shared diagram (Alg_Fun_Module::AlgCnt),
// painted again only when it was drawn again.
std::shared_ptr<AlgDiagramRenderer> Shared();

} // namespace AlgDiagramPainter

// The algorithm list's thumbnails, one renderer for every row.
class AlgThumbnailPainter : public AlgThumbnailRenderer {
public:
    AlgThumbnailPainter();
    ~AlgThumbnailPainter() override;
    void SetMe(const QByteArray& record) override;
    Picture* GG() override { return m_picture.get(); }
    const AlgSmControl& Renderer() const { return *m_renderer; }

private:
    std::unique_ptr<AlgSmControl> m_renderer;
    std::unique_ptr<Picture> m_picture;
};
