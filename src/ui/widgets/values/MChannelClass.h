#pragma once

#include "platform/Canvas.h"

#include <QString>

class Graphics;

// The MIDI Setup window's channel chooser: shows "Channel 1" to "Channel 16"
// and offers the 16 channels in a pop-up menu. Channels travel as 0 to 15.
class MChannelClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit MChannelClass(QWidget* parent = nullptr);

    QString Cap;

    // Shows a channel (0 to 15); any other number is refused and changes nothing.
    bool SetChannel(int channel);
    void PopChan();
    // Takes the tag of the chosen menu row (100 to 115); other tags do nothing.
    void TakeMenuChoice(int tag);
    void DrawArrDown(Graphics& g, int x, int y);
    void DrawMe(Graphics& g);

signals:
    void OpenMe();
    void Changed(int channel);

protected:
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Paint(Graphics& g) override;
};
