// The layer favourites file (either form): read, written and read again;
// the favourites read back as they were written, and their menu is built.
#include "FuzzSupport.h"

#include "params/GEN_StrLayer_Module.h"
#include "ui/widgets/popups/MenuTree.h"

#include <cstddef>
#include <cstdint>

namespace G = GEN_StrLayer_Module;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    G::LoadVLYRLabels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = G::FavouritesPath();
    Fuzz::Write(path, Fuzz::Bytes(data, size));
    G::Favourites list;
    G::ReadWriteLayF(QStringLiteral("R"), list);
    const MenuTree menu = G::LayFavMenu(list);
    (void)menu;
    if (!G::ReadWriteLayF(QStringLiteral("W"), list))
        Fuzz::Failed("the favourites could not be written", G::FavouritesText(list));
    const QByteArray first = Fuzz::Read(path);
    G::Favourites again;
    G::ReadWriteLayF(QStringLiteral("R"), again);
    if (again != list)
        Fuzz::Broken("the favourites file", G::FavouritesText(list), G::FavouritesText(again));
    G::ReadWriteLayF(QStringLiteral("W"), again);
    if (Fuzz::Read(path) != first)
        Fuzz::Broken("the favourites file", first, Fuzz::Read(path));
    return 0;
}
