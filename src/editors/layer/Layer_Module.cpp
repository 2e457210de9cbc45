/*
 * Switches solo and mute of layers, forwards single parameter writes, and supplies the operation
 * menu and the input texts of layer functions. A switch runs in a fixed order: the arguments are
 * checked, the command is sent, the shared flag arrays are updated, and the change is announced. A
 * command that is not accepted leaves the flags untouched, so they do not run ahead of what was
 * sent.
 */
#include "editors/layer/Layer_Module.h"

#include "state/Declaration_Module.h"
#include "model/ModelNotifications.h"
#include "params/New_ProgramModule.h"
#include "params/VP_Module_Names.h"
#include "platform/ErrorPolicy.h"

namespace Layer_Module {

namespace {


// The limits match the 17 by 32 flag arrays, so a pair that passes can index them without a
// further check. Change both together.
bool validLayerSwitch(int channel, int layer) {
    return channel >= 0 && channel <= 16 && layer >= 0 && layer <= 31;
}

} // namespace

// Returns the answer of LayerEdit unchanged; nothing about the write is kept here.
bool LAY_Parameter(int64_t channel, int64_t layer, int64_t parameter, int64_t value) {
    return New_ProgramModule::LayerEdit(int(channel), int(layer), int(parameter), value);
}

bool SoloLayer(int channel, int layer, int state) {
    if (!validLayerSwitch(channel, layer) || (state != 0 && state != 1)) {
        Platform::LogError("Layer_Module::SoloLayer", "layer, channel or state out of range; nothing sent");
        return false;
    }
    // Refused (the program still arriving, said on the status line): the switch stays as it was.
    if (!ModelOutbound::current().sendLayerCommand(ModelOutbound::LayerCommand::Solo, channel, layer, state))
        return false;
    // The whole channel is cleared before one flag is set, which makes solo exclusive: with layer
    // 5 soloed, soloing layer 3 leaves only flag 3 at 1. State 0 leaves no flag set, whichever
    // layer was named.
    auto& flags = SoloL_ON[size_t(channel)];
    flags.fill(0);
    flags[size_t(layer)] = state;
    // Emitted after the flags are written, so a directly connected slot that reads them finds the
    // new state.
    emit ModelNotifications::instance().layerSoloMuteChanged(channel);
    return true;
}

bool MuteLayer(int channel, int layer, int kind) {
    if (!validLayerSwitch(channel, layer) || kind < 0 || kind > 2) {
        Platform::LogError("Layer_Module::MuteLayer", "layer, channel or kind out of range; nothing sent");
        return false;
    }
    if (!ModelOutbound::current().sendLayerCommand(ModelOutbound::LayerCommand::Mute, channel, layer, kind))
        return false;
    auto& flags = MuteL_ON[size_t(channel)];
    // Kind 0 clears the channel whatever layer was given, though that layer must still be in range
    // to pass the check above. Unlike solo, kinds 1 and 2 leave the flags of the other layers
    // alone.
    if (kind == 0)
        flags.fill(0);
    else
        flags[size_t(layer)] = kind == 2 ? 1 : 0;
    emit ModelNotifications::instance().layerSoloMuteChanged(channel);
    return true;
}

MenuTree FunctionMenu() {
    using E = MenuEntry;
    MenuTree t;
    t.entries = {
        E::Item("NONE", 0),
        E::Heading("Warp",
                   {E::Item("Warp 1 (a,b)", 35), E::Item("Warp 2 (a,b)", 36), E::Item("Warp 3 (a,b)", 37),
                    E::Item("Warp 4 (a,b)", 38), E::Item("Warp 8 (a,b)", 39)}),
        E::Heading("Ramp", {E::Item("Ramp(f = a + b)", 47), E::Item("Ramp(f = a - b)", 48),
                            E::Item("Ramp(f = (a + b) / 2)", 49), E::Item("Ramp(f = a * b)", 50),
                            E::Item("Ramp(f = -a + b)", 51), E::Item("Ramp(f = a * 10^b)", 52),
                            E::Item("Ramp(f =(a + b)/4)", 53)}),
        E::Heading("Sample", {E::Item("Sample B on A", 61), E::Item("Sample B on ~A", 62)}),
        E::Heading("Track", {E::Item("Track B While A", 63), E::Item("Track B While ~A", 69)}),
        E::Heading("Diode", {E::Item("diode(a - b)", 64), E::Item("diode(a - b + .5)", 65),
                             E::Item("diode(a - b - .5)", 66), E::Item("diode(a - b + .25)", 67),
                             E::Item("diode(a - b - .25)", 68)}),
    };
    // Listed in menu order, not by code. The code is what the menu returns as the chosen value, so
    // rows may be moved but not renumbered.
    const std::pair<const char*, int> direct[] = {
        {"a + b", 1},
        {"a - b", 2},
        {"(a + b) /2", 3},
        {"a / 2 + b", 4},
        {"a / 4 + b / 2", 5},
        {"(a + 2b) / 3", 6},
        {"a * b", 9},
        {"-a * b", 10},
        {"a * 10^b", 13},
        {"|a + b|", 16},
        {"|a - b|", 17},
        {"Min(a,b)", 18},
        {"Max(a,b)", 19},
        {"Quantize b to a", 20},
        {"LowPass (f=a,b)", 22},
        {"HiPass (f=a,b)", 23},
        {"b/(1 - a)", 25},
        {"a(b - y)", 27},
        {"(a + b)^2", 29},
        {"Sin (a + b)", 31},
        {"Cos (a + b)", 32},
        {"Tri (a,b)", 33},
        {"a(y + b)", 54},
        {"ay + b", 55},
        {"(a + 1)y+b", 56},
        {"y + a(y + b)", 57},
        {"a|y| + b", 58},
        {"a AND b", 41},
        {"a OR b", 42},
        {"b > a", 43},
        {"a * (1-b)", 70},
    };
    for (const auto& [caption, code] : direct)
        t.entries.push_back(E::Item(caption, code));
    // "NONE" is a real choice with code 0, so a dismissal needs a value that no entry uses.
    t.dismissed = 999;
    return t;
}

int PopMenuFunContol(QPoint at) {
    return FunctionMenu().Exec(nullptr, at);
}

// Constants fill 133 to 251 without a gap, in steps of 0.01 near zero and near the ends and of
// 0.02 between. Each branch works out the magnitude in hundredths and passes the sign separately.
QString PEPModFunControl(int64_t value) {
    auto constant = [](double magnitude, bool negative) {
        return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude, 'f', 2);
    };
    // Whole hundredths, so the text never depends on rounding a binary fraction.
    auto hundredths = [&](int64_t h, bool negative) { return constant(double(h) / 100.0, negative); };
    // 193 reads 0.01 and 201 reads 0.09.
    if (value >= 193 && value <= 201)
        return hundredths(value - 192, false);
    // Steps of two hundredths: 202 reads 0.10, 203 reads 0.12 and 242 reads 0.90.
    if (value >= 202 && value <= 242)
        return hundredths(10 + 2 * (value - 202), false);
    // Back to single steps: 243 reads 0.91 and 251 reads 0.99.
    if (value >= 243 && value <= 251)
        return hundredths(90 + (value - 242), false);
    // The negative side counts down in magnitude as the value rises: 182 reads -0.10 and 191 reads
    // -0.01.
    if (value >= 182 && value <= 192)
        return hundredths(10 - (value - 182), true);
    // 142 reads -0.90, 143 reads -0.88 and 181 reads -0.12.
    if (value >= 142 && value <= 181)
        return hundredths(90 - 2 * (value - 142), true);
    // 133 reads -0.99 and 141 reads -0.91.
    if (value >= 133 && value <= 141)
        return hundredths(99 - (value - 133), true);
    // Values outside the constants are control sources. With no channel among the arguments, the
    // name is looked up for the current one.
    return VP_Module::get_ModControl(Declaration_Module::CUR_CHANNEL, value, false);
}

} // namespace Layer_Module
