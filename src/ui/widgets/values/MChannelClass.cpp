/*
 * Shows the current MIDI channel and offers all sixteen in a menu. A press opens the menu in
 * PopChan, the chosen row's tag goes to TakeMenuChoice, and that reports the channel and updates
 * the caption. Calling SetChannel directly changes the caption without emitting Changed.
 */
#include "ui/widgets/values/MChannelClass.h"

#include "platform/Graphics.h"
#include "ui/widgets/popups/MenuTree.h"

#include <QCursor>
#include <QDebug>
#include <QFontDatabase>

MChannelClass::MChannelClass(QWidget* parent) : Platform::Canvas(parent) {}

bool MChannelClass::SetChannel(int channel) {
    if (channel < 0 || channel > 15) {
        qWarning().noquote()
            << QStringLiteral("MIDI channel picker: channel %1 refused (0 to 15)").arg(channel);
        return false;
    }
    Cap = QStringLiteral("Channel %1").arg(channel + 1);
    invalidate(false);
    return true;
}

void MChannelClass::PopChan() {
    MenuTree menu;
    menu.dismissed = 0;
    // Tags run from 100 to 115, clear of the 0 that means dismissed. Row "Channel 10" has tag 109,
    // which TakeMenuChoice turns into channel 9.
    for (int i = 1; i <= 16; ++i)
        menu.entries.push_back(MenuEntry::Item(QStringLiteral("Channel %1").arg(i), i + 99));
    if (const int chosen = menu.Exec(this, QCursor::pos()); chosen != menu.dismissed)
        TakeMenuChoice(chosen);
}

void MChannelClass::TakeMenuChoice(int tag) {
    const int channel = tag - 100;
    if (channel < 0 || channel > 15)
        return;
    // Receivers run before the caption changes, so Cap still names the old channel, and a
    // SetChannel call of theirs is overridden by the pick.
    emit Changed(channel);
    SetChannel(channel);
}

void MChannelClass::Event_Open() {
    emit OpenMe();
    // Comes after OpenMe, so a size set by a receiver does not last. The arrow's fixed place at x
    // = 96 relies on this width.
    resize(110, 18);
}

bool MChannelClass::Event_MouseDown(int, int) {
    PopChan();
    return false;
}

void MChannelClass::Event_Paint(Graphics& g) {
    DrawMe(g);
}

void MChannelClass::DrawArrDown(Graphics& g, int x, int y) {
    // Each row loses a pixel at both ends: nine pixels wide at first, a single point in the fifth.
    for (int i = 0; i < 5; ++i)
        g.drawLine(x + i, y + i, x + 8 - i, y + i);
}

void MChannelClass::DrawMe(Graphics& g) {
    const int w = width(), h = height();
    g.setForeColor(qRgb(0, 0, 0));
    g.fillRect(0, 0, w, h);
    g.setForeColor(qRgb(0xB6, 0xB6, 0xB6));
    g.drawRect(0, 0, w, h);
    g.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
    g.setTextFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    g.setTextSize(12);
    g.setBold(false);
    g.drawString(Cap, 5, 14);
    g.setForeColor(qRgb(0xC0, 0xC0, 0xC0));
    DrawArrDown(g, 96, 7);
}
