/*
 * Builds the pop-up menus of single layers as MenuTree data and carries out the entry the user
 * picks. Each pop-up call goes through run, which shows the tree and hands the chosen tag to the
 * handler paired with that menu, so the tags in a builder and the cases in its handler must stay
 * in step. The handlers pass the work on to the copy, paste, file and outbound modules. What they
 * share is the copied layer held by Copy_Module: it decides whether a paste is offered and,
 * checked again, whether it is carried out.
 */
#include "editors/layer/Layer_Menu_Module.h"

#include "state/EditorFront.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/Copy_Module.h"
#include "editors/layer/LAYR.h"
#include "platform/PromptGuard.h"
#include "editors/layer/Paste_Module_Layer.h"
#include "editors/layer/WinCopyLayer.h"
#include "files/NQ1_File_Module.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "params/GEN_StrLayer_Module.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"

namespace Layer_Menu_Module {

namespace {

// Layers are counted from 0 in the code and from 1 in captions, so layer 0 reads "Layer 1".
QString layerText(int layer) {
    return QStringLiteral("Layer ") + QString::number(layer + 1);
}

// The copied layer's name: the buffer pads it with zero bytes, which are no
// part of the caption (they would show as empty boxes).
QString copiedName() {
    return QString::fromLatin1(Copy_Module::CopiedLayerName().replace('\0', ""));
}

// An empty buffer is the one sign that nothing was copied. The builders ask this to choose their
// entries, and the handlers ask it again before they paste.
bool haveCopy() {
    return !Copy_Module::Copy_Layer.isEmpty();
}

// The layer as the instrument holds it. The Edit menu offers the new copy
// at once, though no window was activated since.
// Layer copies and layer files carry the layer block only: an FM layer's
// FM settings stay behind, and the user is told so.
void tellFmLeftBehind(int channel, int layer, const char* what) {
    // A channel without a program and a layer that is not FM both pass without a message, so
    // callers need not test for either.
    const NQ1ProgClass* p = EditObjects::Read().program(channel);
    if (p && p->is_FML(layer))
        Platform::TellUser(Platform::NoWindow, QStringLiteral("Layer %1 is an FM layer: %2 holds its layer settings but not its FM "
                                          "settings (operators, envelopes, FM amp and output).")
                               .arg(layer + 1)
                               .arg(QString::fromLatin1(what)));
}

// Both copy entries, in the Edit menu and in the one-layer menu, come through here, so they
// refresh the front window and give the FM note alike.
void copyLayer(int channel, int layer) {
    // A copy that fails ends here: no refresh, and no note about a copy that does not exist.
    if (!Copy_Module::CALL_Layer_Copy(0, channel, layer))
        return;
    EditorFront::CameToFront(Win_Manage_Module::FRMcur);
    tellFmLeftBehind(channel, layer, "the copy");
}

// Exec returns before the handler is called, and the handler finishes before run returns. That is
// why the pop-up functions below can pass lambdas that capture their arguments by reference.
void run(QWidget* owner, const MenuTree& menu, QPoint at, const std::function<void(int)>& handler) {
    const int tag = menu.Exec(owner, at);
    // Tag 0 belongs to entries that stand for nothing, such as the greyed "Paste" and the blank
    // row, so it is dropped just like a dismissal. A real entry therefore needs a tag other than
    // 0.
    if (tag != menu.dismissed && tag != 0)
        handler(tag);
}

} // namespace

// The channel is left unnamed because the captions depend on the layer number alone. Tags 1 and 2
// are the save and load cases of HandlerPopUpFile.
MenuTree FileMenu(int, int layer) {
    MenuTree t;
    t.entries = {MenuEntry::Item(QStringLiteral("Save ") + layerText(layer) + QStringLiteral(" As..."), 1),
                 MenuEntry::Item(QStringLiteral("Load Layer from file"), 2)};
    return t;
}

// The tree is a snapshot: whether paste is offered, and under which name, is settled when it is
// built, so it has to be built anew for each pop-up.
MenuTree EditMenu(int, int layer) {
    MenuTree t;
    t.entries.push_back(MenuEntry::Item(QStringLiteral("Copy ") + layerText(layer), 1));
    if (haveCopy()) {
        t.entries.push_back(MenuEntry::Item(QStringLiteral("Paste Layer ") + copiedName(), 2));
    } else {
        // Without a copy the entry stays visible but disabled, and its tag 0 would be ignored by
        // run even if it came back.
        MenuEntry paste = MenuEntry::Item(QStringLiteral("Paste"), 0);
        paste.enabled = false;
        t.entries.push_back(paste);
    }
    // "Paste Layer From..." has tag 4 here but tag 3 in OneLayerMenu, where 4 adds a layer. The
    // tags of one menu must not be sent to the handler of another.
    t.entries.push_back(MenuEntry::Item(QStringLiteral("Paste Layer From..."), 4));
    return t;
}

MenuTree MIDIMenu(int, int layer) {
    MenuTree t;
    t.entries = {MenuEntry::Item(QStringLiteral("Receive ") + layerText(layer), 1),
                 MenuEntry::Item(QStringLiteral("Send ") + layerText(layer), 2)};
    return t;
}

// The tags follow no visible order (1, 2, 7, 3, 8, 4, 9, 5, 6 from top to bottom). They are keys
// into the switch of HandlerPopUpOne, so entries can be moved freely as long as each keeps its
// number.
MenuTree OneLayerMenu(int, int layer) {
    MenuTree t;
    t.entries.push_back(MenuEntry::Item(QStringLiteral("Copy ") + layerText(layer), 1));
    if (haveCopy()) {
        t.entries.push_back(MenuEntry::Item(QStringLiteral("Paste Layer ") + copiedName(), 2));
        t.entries.push_back(MenuEntry::Item(QStringLiteral("Paste-add Layer ") + copiedName(), 7));
    } else {
        // Holds the place of the two paste entries; choosing it does nothing.
        MenuEntry blank = MenuEntry::Item(QString(), 0);
        // Keeps the entry in the menu although its caption is empty.
        blank.keepBlank = true;
        t.entries.push_back(blank);
    }
    t.entries.push_back(MenuEntry::Separator());
    t.entries.push_back(MenuEntry::Item(QStringLiteral("Paste Layer From..."), 3));
    t.entries.push_back(MenuEntry::Item(QStringLiteral("Import Layer"), 8));
    t.entries.push_back(MenuEntry::Item(QStringLiteral("Add New Layer"), 4));
    t.entries.push_back(MenuEntry::Item(QStringLiteral("Duplicate ") + layerText(layer), 9));
    t.entries.push_back(MenuEntry::Separator());
    t.entries.push_back(MenuEntry::Item(QStringLiteral("Remove ") + layerText(layer), 5));
    t.entries.push_back(MenuEntry::Separator());
    t.entries.push_back(MenuEntry::Item(QStringLiteral("Initialize ") + layerText(layer), 6));
    return t;
}

MenuTree AddMenu() {
    MenuTree t;
    t.entries = {MenuEntry::Item(QStringLiteral("Standard Layer"), 1),
                 MenuEntry::Item(QStringLiteral("FM Layer"), 2)};
    return t;
}

void HandlerPopUpFile(int channel, int layer, int tag) {
    // The load comes first and then falls through to the test for tag 1, which returns; only a
    // save goes on from there.
    if (tag == 2) {
        // The load sends the layer itself: the layer window asks the instrument
        // for nothing while the file dialog is over it, nor at the activation
        // that gives it back the focus when the dialog closes.
        QPointer<LAYR> w = LAYR::ifOpen();
        if (w)
            w->NoDump = true;
        {
            // The inner braces end the guard as soon as the load returns, before NoDump is cleared
            // below.
            PromptGuard guard(w);
            NQ1_File_Module::LoadTo_Single_Layer_Edit(channel, layer, true, QString());
        }
        // The window may have been destroyed while the dialog was open. QPointer then reads as
        // null, where a plain pointer would dangle.
        if (w)
            w->NoDump = false;
    }
    if (tag != 1)
        return;
    // Tested before the FM note, so that no message speaks of a file for a layer the program does
    // not hold.
    if (!EditObjects::Read().layer(channel, layer))
        return;
    tellFmLeftBehind(channel, layer, "a layer file");
    // The note's loop may replace the edit program: read it after.
    NQ1ProgClass* p = EditObjects::Get().program(channel);
    // The layer is looked up a second time for the same reason as the program: the test above says
    // nothing about what is there once the message has closed.
    const LayerIntClass* l = EditObjects::Read().layer(channel, layer);
    if (!p || !l)
        return;
    NQ1_File_Module::Save_Single_Layer(*p, layer, true, QString::fromLatin1(l->Layer_Name()));
}

// Other windows can call this with a fixed tag and no menu shown, so each case checks its own
// precondition: a copy for tag 2, an existing layer for tag 4. A tag without a case does nothing.
void HandlerPopUpLayerEdit(int channel, int layer, int tag) {
    if (tag == 1)
        copyLayer(channel, layer);
    else if (tag == 2 && haveCopy())
        Paste_Module_Layer::Paste_Layer_Fun_One(channel, layer, 1, Copy_Module::CopiedLayerBlock());
    else if (tag == 4 && EditObjects::Read().layer(channel, layer))
        WinCopyLayer::instance().ShowMe(QStringLiteral("P"), channel, layer);
}

// Receiving needs no layer in the edit program, since only its address is sent with the request.
// Sending does, so an absent layer sends nothing.
void HandlerPopUpMIDI(int channel, int layer, int tag) {
    if (tag == 1)
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramLayer, 0, channel, layer);
    else if (tag == 2 && EditObjects::Read().layer(channel, layer))
        ModelOutbound::current().sendPart(
            {.part = ModelOutbound::EditPart::Layer, .channel = channel, .layer = layer});
}

void HandlerPopUpOne(int channel, int layer, int tag) {
    switch (tag) {
    case 1:
        copyLayer(channel, layer);
        break;
    case 2:
        // Tag 2 writes the copy over the given layer, while tag 7 below names only the channel and
        // adds the copy as a further layer.
        if (haveCopy())
            Paste_Module_Layer::Paste_Layer_Fun_One(channel, layer, 1, Copy_Module::CopiedLayerBlock());
        break;
    case 7:
        if (haveCopy())
            Paste_Module_Layer::Insert_Layer(channel, Copy_Module::CopiedLayerBlock());
        break;
    case 4:
    case 8:
        Paste_Module_Layer::Insert_Layer(channel, Paste_Module_Layer::Initial_Layer());
        break;
    case 9:
        Copy_Module::Fun_Duplicate_Layer(channel, layer);
        break;
    case 3:
        if (EditObjects::Read().layer(channel, layer))
            WinCopyLayer::instance().ShowMe(QStringLiteral("P"), channel, layer);
        break;
    case 5:
        Paste_Module_Layer::Remove_Layer(channel, layer);
        break;
    case 6:
        // Initializing is a paste of the initial block over the layer, so it takes the same path
        // as tag 2 with another source.
        Paste_Module_Layer::Paste_Layer_Fun_One(channel, layer, 1, Paste_Module_Layer::Initial_Layer());
        break;
    default:
        break;
    }
}

// A standard layer is inserted from the initial block, while an FM layer goes through Copy_Module.
// Other tags do nothing.
void HandlerPopUpAdd(int channel, int tag) {
    if (tag == 1)
        Paste_Module_Layer::Insert_Layer(channel, Paste_Module_Layer::Initial_Layer());
    else if (tag == 2)
        Copy_Module::Fun_Add_Layer(channel, 2043, 0);
}

// Call this before another window uses these hooks. The copy buffer lambda reads Copy_Layer at
// each call, so it returns the copy of that moment, and an empty array for kinds other than 'L'.
void StartUp() {
    GEN_StrLayer_Module::HandlerPopUpLayerEdit = &HandlerPopUpLayerEdit;
    // The mixer's "Initialize" does what the layer strip's does.
    GEN_StrLayer_Module::InitializeLayer = [](int channel, int layer) {
        Paste_Module_Layer::Paste_Layer_Fun_One(channel, layer, 1, Paste_Module_Layer::Initial_Layer());
    };
    // The layer's part of the copy buffers, unless the whole set is bound already.
    if (!Commands::IsBound(Commands::Names::CopyBuffer))
        Commands::Register(Commands::Names::CopyBuffer, nullptr,
                           [](char kind) { return kind == 'L' ? Copy_Module::Copy_Layer : QByteArray(); });
}

void PopUpFile(QWidget* owner, int channel, int layer, QPoint at) {
    run(owner, FileMenu(channel, layer), at, [&](int tag) { HandlerPopUpFile(channel, layer, tag); });
}

void PopUpEdit(QWidget* owner, int channel, int layer, QPoint at) {
    run(owner, EditMenu(channel, layer), at, [&](int tag) { HandlerPopUpLayerEdit(channel, layer, tag); });
}

void PopUpMIDI(QWidget* owner, int channel, int layer, QPoint at) {
    run(owner, MIDIMenu(channel, layer), at, [&](int tag) { HandlerPopUpMIDI(channel, layer, tag); });
}

void PopOneLayer(QWidget* owner, int layer, QPoint at) {
    // Read once, before the menu opens: menu and handler then work on the same channel even if the
    // current one changes while the menu is up.
    const int channel = Declaration_Module::CUR_CHANNEL;
    run(owner, OneLayerMenu(channel, layer), at, [&](int tag) { HandlerPopUpOne(channel, layer, tag); });
}

void PopUpAdd(QWidget* owner, int channel, QPoint at) {
    run(owner, AddMenu(), at, [&](int tag) { HandlerPopUpAdd(channel, tag); });
}

} // namespace Layer_Menu_Module
