#pragma once

#include "platform/Picture.h"
#include "ui/widgets/skin/PictureCatalog.h"

#include <cstdint>
#include <memory>

// The picture accessors: one function per picture, named after it, that reads
// its file from the resources folder on first use and keeps it for the run.
// A missing or unreadable file gives no picture and is tried again at the next
// call. White-transparent pictures get transparency mode 1 and masked ones
// their mask picture once per load.
namespace Pictures {

std::shared_ptr<Picture> Get(PictureCatalog::Id id);

#define PICTURE(name, file, w, h, frames, variant, link, paint, a, b)                                        \
    inline std::shared_ptr<Picture> name() {                                                                 \
        return Pictures::Get(PictureCatalog::Id::name);                                                      \
    }
#include "ui/widgets/skin/PictureCatalog.def"
#undef PICTURE

// Runs steps first to last (1 to 13) of the start-up mask table: each gives
// its picture the mask picture as mask, or transparency mode 1. A picture not
// loaded yet gets its steps when it is first loaded; a missing mask picture
// leaves the picture opaque.
void ApplyStartupMasks(int first, int last);

// Lets go of one picture that is done with (the splash once it closes); the
// next call reads its file again.
void Forget(PictureCatalog::Id id);

// Empties every slot, so the next call reads the file again. For tests.
void ForgetAll();
// Counts the ApplyStartupMasks calls: the masks are applied in place, so a
// picture masked twice is not the one the start-up leaves. For tests.
uint64_t StartupMaskRuns();
// Counts the ForgetAll calls: what was made from pictures read before a
// change of it is to be made again.
uint64_t Generation();

} // namespace Pictures
