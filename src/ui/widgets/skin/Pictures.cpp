/*
 * Loads pictures on demand into one slot per id and hands out shared pointers to them. Get opens
 * the file, applies the entry's own transparency or mask, then runs the start-up steps that were
 * waiting for that picture. ApplyStartupMasks either changes a loaded picture in place or queues
 * the step for Get. The slots, queues and counters are plain statics without locking.
 */
#include "ui/widgets/skin/Pictures.h"

#include "platform/Folders.h"
#include "platform/Graphics.h"

#include <array>
#include <vector>

namespace Pictures {

using PictureCatalog::Id;
using PictureCatalog::Variant;

namespace {

std::array<std::shared_ptr<Picture>, PictureCatalog::kCount>& pictureSlots() {
    static std::array<std::shared_ptr<Picture>, PictureCatalog::kCount> s;
    return s;
}

// Start-up mask steps whose picture was not loaded yet: applied when it is.
std::array<std::vector<Id>, PictureCatalog::kCount>& pendingMasks() {
    static std::array<std::vector<Id>, PictureCatalog::kCount> s;
    return s;
}

void drawMask(Picture& picture, Id maskId) {
    // This goes back into Get for another id; the slots are a fixed array, so the caller's slot
    // reference stays valid meanwhile.
    const std::shared_ptr<Picture> maskPicture = Pictures::Get(maskId);
    Picture* mask = picture.mask(true);
    if (mask && maskPicture)
        mask->graphics().drawPicture(maskPicture.get(), 0, 0);
}

void applyStep(Picture& picture, Id mask) {
    if (mask == Id::none)
        picture.setTransparent(1);
    else
        drawMask(picture, mask);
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
    // A failed open leaves both the slot and the waiting steps as they were, so a later call tries
    // again with the same steps.
    if (!slot)
        return nullptr;
    if (entry.variant == Variant::WhiteTransparent)
        slot->setTransparent(1);
    else if (entry.variant == Variant::Masked)
        drawMask(*slot, entry.link);
    const std::shared_ptr<Picture> picture = slot;
    // The queue is emptied before its steps run, so each waiting step is applied once.
    std::vector<Id> pending = std::move(pendingMasks()[size_t(id)]);
    pendingMasks()[size_t(id)].clear();
    for (Id mask : pending)
        applyStep(*picture, mask);
    return picture;
}

namespace {
uint64_t s_startupMaskRuns = 0;
}

void ApplyStartupMasks(int first, int last) {
    ++s_startupMaskRuns;
    const int count = int(std::size(PictureCatalog::kStartupMasks));
    // Steps count from 1 and are held to the table: 0 to 99 runs 1 to 13, and a first above last
    // runs none.
    for (int step = qMax(first, 1); step <= qMin(last, count); ++step) {
        const PictureCatalog::MaskStep& s = PictureCatalog::kStartupMasks[step - 1];
        // A picture no window has drawn yet gets its mask when first asked
        // for: most are never drawn before the main window stands.
        if (const std::shared_ptr<Picture>& loaded = pictureSlots()[size_t(s.picture)])
            applyStep(*loaded, s.mask);
        else
            pendingMasks()[size_t(s.picture)].push_back(s.mask);
    }
}

void Forget(Id id) {
    if (id != Id::none)
        pictureSlots()[size_t(id)].reset();
}

namespace {
uint64_t s_generation = 0;
}

uint64_t Generation() {
    return s_generation;
}

uint64_t StartupMaskRuns() {
    return s_startupMaskRuns;
}

void ForgetAll() {
    // Raised so that images cached under the old number, such as the slider tracks, no longer
    // match.
    ++s_generation;
    for (auto& slot : pictureSlots())
        slot.reset();
    for (auto& pending : pendingMasks())
        pending.clear();
}

} // namespace Pictures
