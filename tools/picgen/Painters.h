#pragma once

#include "ui/widgets/skin/PictureCatalog.h"

#include <QImage>

// Draws one picture of the table at its size, with alpha where the picture is
// meant to be transparent (masks are made from that alpha).
QImage RenderPicture(const PictureCatalog::Entry& entry);
