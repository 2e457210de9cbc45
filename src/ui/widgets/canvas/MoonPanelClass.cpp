/*
 * Renders the skin and caption into the picture Gg on opening, and each paint only copies that
 * picture. Caption, size and position must be set before then; later changes need another Punch
 * and a repaint, which Punch does not request.
 */
#include "ui/widgets/canvas/MoonPanelClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"

MoonPanelClass::MoonPanelClass(QWidget* parent) : Platform::Canvas(parent) {}
MoonPanelClass::~MoonPanelClass() = default;

void MoonPanelClass::Punch(int width, int height) {
    Gg = std::make_shared<Picture>(width, height);
    Graphics_Module::PunchGroupSkin(*Gg);
    Graphics& g = Gg->graphics();
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(true);
    g.setTextSize(int(Textsize));
    g.setForeColor(Global_Module::GetGrpCaptionColor());
    g.drawString(Caption, double(CapLeft), double(CapTop));
}

void MoonPanelClass::Event_Open() {
    Punch(width(), height());
    // Sent after Punch, so Gg already exists for whoever handles it.
    if (PaintMore)
        emit OpenME();
}

void MoonPanelClass::Event_Paint(Graphics& g) {
    g.drawPicture(Gg.get(), 0, 0);
}
