#pragma once

#include <QFont>
#include <QString>

namespace Platform {

// The sans the program draws its texts with. It ships with the program
// (metric-compatible with Arial), so the look and the tests do not depend on
// what a machine's font configuration makes of "Arial".
inline constexpr char kTextFamily[] = "Liberation Sans";

// Registers the shipped fonts, maps the family names the program asks for to
// them and makes the shipped sans the application font. Needs the
// application object; safe to call again. False if a font could not be loaded.
bool InstallFonts();

// The family to draw with for a family name the program asks for: the shipped
// sans for the names it stands in for, the name itself otherwise.
QString TextFamily(const QString& asked);

// The font to draw a text with for a family name the program asks for, in the
// program's own rendering (light vertical hinting, greyscale smoothing) rather
// than the machine's font configuration.
QFont TextFont(const QString& asked);

// Gives a font the program's own rendering.
void SetRendering(QFont& font);

} // namespace Platform
