/*
 * Turns layer data into what a strip button shows. The button can be filled from a summary record
 * or a whole layer, or brought up to date for a single edited parameter; the last two apply the
 * same stereo rule to keymap 2.
 */
#include "editors/program/LayerSummaryPresenter.h"

#include "model/LayerIntClass.h"
#include "params/NQ1_Labels_Module.h"
#include "ui/widgets/values/ButtonLayerClass.h"

namespace LayerSummaryPresenter {

QString Name(const ModelNotifications::LayerSummary& s) {
    // Without a zero byte indexOf gives -1, and the whole field is the name.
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

void ShowLayer(ButtonLayerClass& b, const LayerIntClass& layer) {
    // A shorter block may not reach the bytes read below, so an empty record is shown instead.
    if (layer.MLbL.size() < LayerIntClass::kBlockSize) {
        Show(b, ModelNotifications::LayerSummary{});
        return;
    }
    const auto byte = [&layer](int at) { return int(layer.MLbL.byteAt(at)); };
    b.Set_NameCap(QString::fromLatin1(layer.Layer_Name()));
    b.Set_KeyMap(0, int(layer.lprm_000_KeyMap1()));
    b.Set_KeyMap(1, layer.lprm_006_KM_Stereo() < 1 ? 0 : int(layer.lprm_001_Keymap2()));
    b.Set_Gain(NQ1_Labels_Module::PEPDB(layer.lprm_076_Level()));
    b.Set_KeyZone(int(layer.lprm_106_KeyZoneL()), int(layer.lprm_107_KeyZoneR()));
    // ShowParameter fills the same six arguments from values 88 to 90 and 93 to 95.
    b.Set_ASR(byte(24), byte(25), byte(26), byte(30), byte(31), byte(32));
}

bool ShowParameter(ButtonLayerClass& b, const LayerIntClass& layer, int parameter) {
    const auto v = [&layer](int n) -> int {
        // A value beyond the end of DAT_L reads as 0.
        return size_t(n) < layer.DAT_L.size() ? int(layer.DAT_L[size_t(n)]) : 0;
    };
    switch (parameter) {
    case 0:
        b.Set_KeyMap(0, v(0));
        return true;
    case 1:
    case 6: // the second keymap plays only in stereo
        // An edit of either parameter reads both: with v(6) at 0, a new v(1) still shows as 0.
        b.Set_KeyMap(1, v(6) >= 1 ? v(1) : 0);
        return true;
    case 76:
        b.Set_Gain(NQ1_Labels_Module::PEPDB(v(76)));
        return true;
    case 106:
    case 107:
        b.Set_KeyZone(v(106), v(107));
        return true;
    case 88:
    case 89:
    case 90:
    case 93:
    case 94:
    case 95:
        // Set_ASR takes all six values at once, so an edit of one reads the others again.
        b.Set_ASR(v(88), v(89), v(90), v(93), v(94), v(95));
        return true;
    default:
        return false;
    }
}

} // namespace LayerSummaryPresenter
