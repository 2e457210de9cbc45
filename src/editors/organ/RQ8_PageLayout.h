#pragma once

// Puts the organ page's rows on the page tables' controls.
namespace RQ8_PageLayout {

// The organ controls: drawbars, percussion, EQ and miscellaneous rows (once,
// after the tables are built).
void ApplyOrganRows();
// The layer and common controls the organ page shares (tone wheel, output,
// pitch and amp), for an organ program being shown.
void ApplySharedRows();
// The start-up step: the organ rows, the organ value texts and what the
// program page tables take from the organ editor.
void StartUp();

} // namespace RQ8_PageLayout
