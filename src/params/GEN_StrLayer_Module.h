#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The layer parameter catalogue (a label and a range for every layer
// parameter a user can pick by number), the layer mixer's chosen columns and
// their favourites, the layer parameter chooser and the layer edit menus.
namespace GEN_StrLayer_Module {

inline constexpr int kCatalogueSize = 501; // layer parameter numbers 0 to 500

// Label and range of layer parameter n; an empty label and 0..0 where n is
// not in the catalogue (or before it is filled).
inline std::array<QString, kCatalogueSize> LR_Label{};
inline std::array<int64_t, kCatalogueSize> LR_Min{};
inline std::array<int64_t, kCatalogueSize> LR_Max{};
inline bool LoadVLAYLabels_OK = false;

// Fills the catalogue on the first call; later calls return at once.
void LoadVLYRLabels();
// The label of n, or an empty text for a number outside 0 to 500.
QString Label(int64_t n);

// Layer parameter numbers of the five chosen columns; the preferences file keeps them.
inline std::array<int, 5> PARAMLAY{};

// A saved choice of the five columns, left to right.
using Favourite = std::array<int, 5>;
using Favourites = std::vector<Favourite>;

// The favourites file: the first line names the form, then one favourite per
// line as five decimal numbers, so every parameter number survives. Files of
// the older form (five raw bytes a line) are still read.
inline const char* const kFavouritesFile = "vnq1lfav.ini";
inline const char* const kFavouritesHeader = "NQ2SE layer favourites 2";
QString FavouritesPath();

struct FavouritesRead {
    Favourites favourites;
    int refused = 0;      // lines that held no favourite (wrong length, bad numbers)
    bool oldForm = false; // one byte per number
};
// A missing or unreadable file gives an empty list.
FavouritesRead ReadFavourites(const QString& path);
QByteArray FavouritesText(const Favourites& favourites);
// Replaces the file atomically; false when it could not be written (the old file stays).
bool WriteFavourites(const QString& path, const Favourites& favourites);
// "R" reads the preferences folder's file into list, "W" writes list to it;
// any other mode does nothing. Returns false only for a failed write.
bool ReadWriteLayF(const QString& mode, Favourites& list);

// The favourites menu: "Add current configuration" (1), "Organize" (2) while
// an organiser is bound, a separator, then favourite i with the tag 100 + i.
MenuTree LayFavMenu(const Favourites& list);
// Shows it: adding appends PARAMLAY to list, organising opens the organiser;
// a chosen favourite is returned for the mixer to apply.
std::optional<Favourite> PopLayFav(int x, int y, Favourites& list);
// Opens the favourites organiser on the list; bound by the layer mixer.
inline std::function<void(Favourites& list)> OrganizeFavourites;

// The layer parameter chooser; -1 when nothing (or "Program GLB") was chosen.
MenuTree LayParNoMenu(bool globalsOn);
int PopLayParNo(int channel, int column, int x, int y);

// The layer list and the layer edit menu of the channel's edit program.
MenuTree EditPOPMenu(int64_t layerCount);
MenuTree EditMenu(int layer, const QByteArray& copyBuffer);
void PopUpEditPOP(int channel, int x, int y);
void PopUpEdit(int channel, int layer, int x, int y);
// Carries out a choice of the edit menu: 1 copy, 2 paste the copy buffer,
// 4 paste from another program. Bound by the layer logic; while it is not,
// the menu offers none of these.
inline std::function<void(int channel, int layer, int choice)> HandlerPopUpLayerEdit;
// Resets the layer to a new layer's settings (choice 3). While nothing is
// bound, the menu does not offer "Initialize".
inline std::function<void(int channel, int layer)> InitializeLayer;

} // namespace GEN_StrLayer_Module
