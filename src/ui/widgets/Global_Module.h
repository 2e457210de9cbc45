#pragma once

#include "platform/MemoryBlock.h"

#include <QRgb>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Button_Class;
class Graphics;
class Picture;

// Application-wide state and readers kept beside the drawing theme.
namespace Global_Module {

// True once a recognised instrument has answered the last identity request
// (despite the name: true while connected and identified). Cleared by every
// identity request.
inline bool offline = false;

// The instrument's "User Type" global setting: 0 Regular, 1 Advanced.
inline int USER_TYPE_ADV = 0;

// Repaints the main window's bank browser; set by the main window while it exists.
inline std::function<void()> BankBrowserRepaint;

// Stores a new user level; in multi mode the bank browser repaints to show it.
void Change_Advanced_type(int level);

// Big-endian signed 16-bit field at offset.
int get_ValInt16(const MemoryBlock& block, int64_t offset);
// Big-endian 32-bit count at offset, which must stay below 65536: -1 when
// either high byte is not 0 (read lazily, so a short buffer is not overrun).
int64_t get_ValInt32(const MemoryBlock& block, int64_t offset);

// The value step of one wheel notch (dy < 0 up, dy > 0 down) by the user's
// wheel-direction preference; 0 for no vertical movement.
int WheelStep(int dy);

// The drawing theme: every colour is a constant of its function.

// Main-window and editor backgrounds; each leaves its colour set in g.
void PaintBackground_MAIN(Graphics& g, int w, int h);
void PaintBackground_EDIT(Graphics& g, int w, int h);
void PaintBackground_EDIT_rect(Graphics& g, int x, int y, int w, int h);

QRgb GetGrpCaptionColor();
QRgb GetColor_EDIT();
QRgb GetColor_Label();
QRgb GetColor_Envelope_Back();
QRgb GetColor_Envelope_Grid();
QRgb GetColor_Envelope_Fill();
QRgb GetColor_Envelope_Draw();
QRgb GetColor_Envelope_Grid_Alt();
QRgb GetColor_Envelope_Fill_Alt();
QRgb GetColor_Envelope_Draw_Alt();

// Lays a grey highlight of the given level over the rectangle, shaped by the
// Glass_1_Mask picture scaled to it; draws nothing when that picture is missing.
void SetGlass_1(Graphics& g, int x, int y, int w, int h, int level);
// A new black picture whose mask is the grey level: drawn over an area it
// lets (level / 255) of what lies below show through.
std::shared_ptr<Picture> MakeDimmer(int w, int h, int level);

// The colour scheme of the owner-drawn list grids for the kind of list.
std::array<QRgb, 13> SetGridColors(int kind);
std::array<QRgb, 13> SetGridColors_TVO(int kind);

// The standard push-button skin: style, white caption, 20 pixels high.
void Set_But_RGB(Button_Class& button, int kind);
void Set_But_RGB_TVO(Button_Class& button, int kind);

} // namespace Global_Module
