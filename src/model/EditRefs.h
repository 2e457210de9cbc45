#pragma once

// What a window or pane edits, handed to it when it opens: it compares the
// hub's announcements with it and reads what it edits through EditObjects.
// Apart from EditObjects, so that a pane can hold one without the objects.
struct LayerRef {
    int channel = 0; // MIDI channel 0..15
    int layer = 0;   // 0..31
    bool operator==(const LayerRef&) const = default;
};
struct ZoneRef {
    int zone = 0; // zone of the edit multi, 0..15
    bool operator==(const ZoneRef&) const = default;
};
struct ChainRef {
    int chain = 0; // effect chain 0..500
    bool operator==(const ChainRef&) const = default;
};
