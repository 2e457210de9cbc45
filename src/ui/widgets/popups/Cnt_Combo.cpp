/*
 * Fills the value-entry combo for a window-less parameter control and sends typed values back to
 * it. Set_Me releases the old control, flattens the new one into a plain description, and lets the
 * builder for its domain make the list, with texts fetched from the control's owner. Only a
 * successful build binds the control.
 */
#include "ui/widgets/popups/Cnt_Combo.h"

#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

Cnt_Combo::Cnt_Combo(QWidget* parent) : ValueEntryCombo(parent) {
    applyWhileTyping = true;
}

ValueLists::Control Cnt_Combo::Describe(VtXVirPRGCont& c, int64_t channel) {
    ValueLists::Control d;
    d.min = c.Min;
    d.max = c.Max;
    d.xIndex = int(c.xIndex);
    d.domain = int(c.Domain);
    d.mixP = int(c.MixP);
    d.param = int(c.Param);
    d.group = int(c.Group);
    d.displayType = int(c.Display_Type);
    d.unitType = int(c.Unit_type);
    d.channel = int(channel);
    d.dbOn = c.DB_ON;
    // Only group 7 of the effect functions gets the box effect id and the exception; other
    // controls keep the description's defaults.
    if (c.DomainType == ValueLists::kEffectFunctions && c.Group == 7) {
        if (VtxOwners::EffectCatalogue.MOD_BoxFXID)
            d.modBoxFxId = int(VtxOwners::EffectCatalogue.MOD_BoxFXID(c.xIndex));
        d.exception = int(c.FXM_Exceptions());
    }
    return d;
}

bool Cnt_Combo::Set_Me(VtXVirPRGCont& control, int64_t channel, int64_t layer, int64_t value) {
    unbind();
    list().clear();
    // The texts are the owner's, as the control shows them.
    ValueLists::Sources sources = ValueLists::Bound();
    // The lambda holds the control by reference, so these sources must not be used after it is
    // gone. An owner without an answer yields an empty text.
    if (sources.Text)
        sources.Text = [&control, channel, layer](LabelFamilies::Key family,
                                                  const LabelFamilies::Query& query) {
            VtxCall call{control, channel, layer, control.xIndex};
            call.labels = family;
            call.text = query;
            // The FM controls' texts are their own owners' (the FM inputs live in the layer domain).
            const VtxOwners::Key owner = control.Domain == ValueLists::kFmSubDomain
                                             ? control.ownerRoute().read
                                             : VtxOwners::Key{control.domain(), VtxOwners::kAnyGroup};
            return VtxOwners::Label(owner, call, query.value).value_or(QString());
        };
    const bool built =
        ValueLists::BuildForDomain(int(control.DomainType), Describe(control, channel), sources, list());
    showList();
    if (!built)
        return false;
    // A raw pointer: VirtualValueEntry::Forget compares it with a departing control and unbinds,
    // which clears it through onUnbind.
    m_control = &control;
    xChan = channel;
    xLay = layer;
    xIndex = control.xIndex;
    Caption = control.ValueLabel;
    bind(
        [this](int64_t v) {
            if (m_control)
                m_control->PutValue(xChan, xLay, v);
        },
        value);
    return true;
}
