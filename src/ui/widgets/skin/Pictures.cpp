#include "ui/widgets/skin/Pictures.h"

#include "platform/Folders.h"
#include "platform/Graphics.h"

#include <array>

namespace Pictures {

using PictureCatalog::Id;
using PictureCatalog::Variant;

namespace {

std::array<std::shared_ptr<Picture>, PictureCatalog::kCount>& pictureSlots() {
    static std::array<std::shared_ptr<Picture>, PictureCatalog::kCount> s;
    return s;
}

void drawMask(Picture& picture, Id maskId) {
    const std::shared_ptr<Picture> maskPicture = Pictures::Get(maskId);
    Picture* mask = picture.mask(true);
    if (mask && maskPicture)
        mask->graphics().drawPicture(maskPicture.get(), 0, 0);
}

} // namespace

std::shared_ptr<Picture> Get(Id id) {
    if (id == Id::none)
        return nullptr;
    std::shared_ptr<Picture>& slot = pictureSlots()[size_t(id)];
    if (slot)
        return slot;
    const PictureCatalog::Entry& entry = PictureCatalog::Get(id);
    slot = Picture::Open(Platform::ResourcePath(QString::fromLatin1(entry.file)));
    if (!slot)
        return nullptr;
    if (entry.variant == Variant::WhiteTransparent)
        slot->setTransparent(1);
    else if (entry.variant == Variant::Masked)
        drawMask(*slot, entry.link);
    return slot;
}

void ApplyStartupMasks(int first, int last) {
    const int count = int(std::size(PictureCatalog::kStartupMasks));
    for (int step = qMax(first, 1); step <= qMin(last, count); ++step) {
        const PictureCatalog::MaskStep& s = PictureCatalog::kStartupMasks[step - 1];
        const std::shared_ptr<Picture> picture = Pictures::Get(s.picture);
        if (!picture)
            continue;
        if (s.mask == Id::none)
            picture->setTransparent(1);
        else
            drawMask(*picture, s.mask);
    }
}

void ForgetAll() {
    for (auto& slot : pictureSlots())
        slot.reset();
}

} // namespace Pictures
