#include "editors/program/LayerSummaryPresenter.h"

#include "params/NQ1_Labels_Module.h"
#include "ui/widgets/values/ButtonLayerClass.h"

namespace LayerSummaryPresenter {

QString Name(const ModelNotifications::LayerSummary& s) {
    const qsizetype end = s.name.indexOf('\0');
    return QString::fromLatin1(end < 0 ? s.name : s.name.left(end));
}

QString Gain(const ModelNotifications::LayerSummary& s) {
    return NQ1_Labels_Module::PEPDB(s.gain);
}

void Show(ButtonLayerClass& b, const ModelNotifications::LayerSummary& s) {
    b.Layer_FX_Mode = s.fxMode;
    b.Layer_Alt = s.alt;
    b.Set_NameCap(Name(s));
    b.Set_Gain(Gain(s));
    b.Set_KeyZone(s.keyLow, s.keyHigh);
    b.Set_ASR(s.asr[0], s.asr[1], s.asr[2], s.asr[3], s.asr[4], s.asr[5]);
    b.Set_KeyMap(0, s.keymap1);
    b.Set_KeyMap(1, s.keymap2);
}

} // namespace LayerSummaryPresenter
