#pragma once

#include "model/ModelNotifications.h"

#include <QString>

class ButtonLayerClass;
class LayerIntClass;

// What a button of the program common window's layer strip shows of a layer
// summary record.
namespace LayerSummaryPresenter {

// The name bytes up to the first zero byte (the field is padded with them).
QString Name(const ModelNotifications::LayerSummary& summary);
// The layer's gain as a level ("-6 dB").
QString Gain(const ModelNotifications::LayerSummary& summary);
// Puts the record on the button.
void Show(ButtonLayerClass& button, const ModelNotifications::LayerSummary& summary);
// Puts a layer of the edit program on the button: its name, keymap 1,
// keymap 2 while the layer plays in stereo (else an empty line), its level
// as the gain, its key zone and its two ASRs, in that order. A layer not
// received yet leaves the button empty.
void ShowLayer(ButtonLayerClass& button, const LayerIntClass& layer);
// Shows a layer parameter just edited where the button shows it (keymaps,
// stereo, level, key zone, the ASR envelopes), read back from the layer's
// values; false for a parameter the button does not show.
bool ShowParameter(ButtonLayerClass& button, const LayerIntClass& layer, int parameter);

} // namespace LayerSummaryPresenter
