/*
 * Puts the canvas widgets on one panel, renders it to a single image and samples pixels from it.
 * The order matters: the stored program and keymap are filled first, then the widgets are created
 * and given geometry and colours, then the panel is shown and its canvases opened, and the notes,
 * zones and captions come last. The widgets share the program and keymap data held in
 * Declaration_Module. Checks mix sampled colours with state read back from the widgets.
 */
#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/Program_Banks_Module.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/ScopedLeds.h"
#include "support/TextFits.h"
#include "support/ScopedValue.h"
#include "ui/widgets/canvas/AlgClass.h"
#include "ui/widgets/canvas/GrandPiano_Class.h"
#include "ui/widgets/canvas/NoteIndClass.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/canvas/ZoneSumClass.h"
#include "ui/widgets/canvas/ZoneVelClass.h"
#include "ui/widgets/grids/AlgGridClass.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/values/ButtonChanClass.h"
#include "ui/widgets/values/ButtonLayerClass.h"
#include "ui/widgets/values/LayButtonClass.h"
#include "ui/widgets/values/VtxBut.h"

#include <QWidget>

#include <gtest/gtest.h>

// The small canvas widgets as their hosts place them, on one dark panel.
TEST(CanvasWidgetsGallery, WidgetsAtTheirHostSizes) {
    ScopedLeds leds;
    // The stored program the zone names and the keymap the layer strip names.
    ScopedValue store(Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>());
    // Index 4 pairs with ReCatM(4) below, which puts the program in this category.
    ScopedValue category(Program_Banks_Module::CategoryPrg_M[4], QStringLiteral("PADS"));
    // SetZone passes 5 and Set_KeyMap passes 12 further down, so these two slots must be the ones
    // filled here.
    ObjProgramClass& pad = *Declaration_Module::NQ1OBJ->Program[5];
    pad.DATA = MemoryBlock(400);
    pad.ReName("Warm Pad");
    pad.ReCatM(4);
    ObjKeyMapClass& keymap = *Declaration_Module::NQ1OBJ->KeyMap[12];
    keymap.DATA = MemoryBlock(40);
    keymap.ReName("Grand Piano L");
    QWidget panel;
    panel.resize(900, 510);
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x22, 0x26));
    panel.setPalette(palette);

    // The panel is the Qt parent of the widgets and deletes them with itself, so the raw pointers
    // need no cleanup.
    auto* mixerButton = new VtxBut(&panel);
    mixerButton->setGeometry(10, 10, 36, 14);
    mixerButton->Initialize(QStringLiteral("Load"), 80, qRgb(0x46, 0x46, 0x46), qRgb(0x20, 0x20, 0x20),
                            qRgb(0xFF, 0xC2, 0x00), qRgb(0x73, 0x73, 0x73), qRgb(0, 0, 0), 0);
    mixerButton->leftOffset = 7;

    auto* channel = new ButtonChanClass(&panel);
    channel->setGeometry(60, 10, 237, 20);
    channel->FontSize = 12;
    channel->NotCentered = true;
    // The base face colour is (21, 21, 30). The check on the pressed face below expects 12 more in
    // each component.
    channel->RC = channel->GC = 21;
    channel->BC = 30;
    channel->Index = 0;
    channel->ProgramName = [](int) { return QByteArray("Concert Grand"); };

    auto* layer = new LayButtonClass(&panel);
    layer->setGeometry(310, 10, 160, 20);
    layer->RC = 11;
    layer->GC = 24;
    layer->BC = 38;
    layer->TextColor = qRgb(255, 255, 255);
    layer->FontSize = 11;
    layer->FondOffset = 3;
    layer->SetCaption(QStringLiteral("LAYER 1"));
    layer->SetValue(true);

    auto* notes = new NoteIndClass(&panel);
    notes->setGeometry(10, 40, 378, 5);

    auto* keys = new ZoneKeyClass(&panel);
    keys->setGeometry(10, 55, 336, 18);

    auto* velocities = new ZoneVelClass(&panel);
    velocities->setGeometry(784, 16, 55, 150);
    velocities->Caption = QStringLiteral("Vel Zone");

    auto* piano = new GrandPiano_Class(&panel);
    piano->setGeometry(10, 90, 639, 108);

    auto* zone = new ZoneSumClass(&panel);
    zone->setGeometry(360, 45, 336, 38);

    auto* diagram = new AlgClass(&panel); // its renderer comes with the algorithm editor
    // Renderer stays unset here, so this widget contributes its frame and an empty inside.
    diagram->setGeometry(10, 210, 464, 90);

    auto* layerStrip = new ButtonLayerClass(&panel);
    layerStrip->setGeometry(30, 306, 854, 34);
    layerStrip->RC = layerStrip->GC = 10;
    layerStrip->BC = 28;
    layerStrip->Index = 0;

    auto* algorithms = new AlgGridClass(&panel); // its thumbnails come with the algorithm editor
    algorithms->setGeometry(10, 350, 185, 150);
    algorithms->Rows = 2560;
    algorithms->RowHeight = 30;
    algorithms->StartAlg = 1;
    algorithms->ColorBack = qRgb(0x0F, 0x0F, 0x0F);
    algorithms->ColorSel = qRgb(0x88, 0x60, 0x3E);
    algorithms->ColorGrid = qRgb(0x4E, 0x4E, 0x4E);
    algorithms->ColorFixBack = qRgb(0x41, 0x41, 0x41);
    algorithms->ColorFixFore = qRgb(0xF9, 0xF9, 0x00);

    panel.show();
    // findChildren also searches nested children, so this opens every canvas made above. It has to
    // follow their creation and setup; a canvas added after this loop would stay unopened.
    for (auto* canvas : panel.findChildren<Platform::Canvas*>())
        canvas->Open();
    // Note 60 has to stay among these, since its mark is sampled below at x 125 of the strip.
    for (int note : {36, 48, 60, 64, 67})
        notes->set_Left(note);
    keys->Set_Zone(36, 96);
    velocities->Set_Zone(20, 110);
    zone->SetZone({0, 5, 36, 96, 1});
    // Selecting the row also scrolls it to the top, which is why the check below samples y 15, the
    // middle of the first 30-pixel row.
    algorithms->SetListIndex(2);
    layerStrip->Set_KeyMap(0, 12);
    layerStrip->Set_NameCap(QStringLiteral("Concert Grand"));
    layerStrip->Set_Gain(QStringLiteral("-3 dB"));
    layerStrip->Set_KeyZone(21, 108);
    layerStrip->Set_ASR(10, 40, 120, 0, 80, 200);
    layerStrip->Set_Mute(1);
    // The piano numbers its keys from note 24, so notes 60 and 64 are keys 36 and 40, the KON
    // entries checked below.
    piano->Paint_KeyDN(60 - 24);
    piano->Paint_KeyDN(64 - 24);
    piano->SetParamerStat(QStringLiteral("Ch: 1   Key: C4   Vel: 100"));

    const QImage image = Gallery::Render(panel, QStringLiteral("CanvasWidgets"));
    ExpectNoTextCut(&panel);
    // The image matches the panel size, so each sampled point below can be written as the widget's
    // origin plus an offset inside it.
    ASSERT_EQ(image.size(), QSize(900, 510));
    // Neither Initialize nor Open may resize the button from the geometry its host gave it.
    EXPECT_EQ(mixerButton->geometry(), QRect(10, 10, 36, 14));
    EXPECT_EQ(image.pixel(10 + 33, 10 + 3), qRgb(0x46, 0x46, 0x46)); // the mixer button's face
    EXPECT_EQ(image.pixel(60 + 230, 10 + 10), qRgb(33, 33, 42));     // current channel: pressed
    // Index is zero-based while the caption counts from one, so Index 0 reads 01. The name is what
    // the ProgramName callback returned.
    EXPECT_EQ(channel->Caption(), QStringLiteral("01:   0   Concert Grand"));
    // Latched by SetValue(true): the base colour (11, 24, 38) plus 12 in each component gives (23,
    // 36, 50).
    EXPECT_EQ(image.pixel(310 + 150, 10 + 8), qRgb(23, 36, 50));       // the latched layer button
    EXPECT_EQ(image.pixel(10 + 125, 40 + 2), qRgb(0, 255, 255));       // the mark of note 60
    EXPECT_EQ(image.pixel(784 + 10, 16 + 60), qRgb(0x2D, 0x38, 0x40)); // inside the velocity range
    EXPECT_TRUE(piano->KON[36] && piano->KON[40]);
    EXPECT_EQ(image.pixel(10 + 3 + 150, 350 + 15),
              qRgb(0x88, 0x60, 0x3E)); // the selected row, scrolled to the top
    EXPECT_EQ(image.pixel(30 + 5, 306 + 5), qRgb(0x14, 0x16, 0x18));    // the layer strip's margin
    EXPECT_EQ(image.pixel(360 + 100, 45 + 16), qRgb(0xD3, 0xD3, 0xD3)); // the zone's LCD row
    // Row 89 is the last of the widget's 90 rows, so this is the outer bottom edge of the frame.
    EXPECT_EQ(image.pixel(10 + 200, 210 + 89), qRgb(0x30, 0x31, 0x33)); // the diagram's sunken frame
}
