/*
 * Turns the choices of the effect box and chain file menus into lists of steps, where a step pairs
 * a send with the answer it awaits, and hands them to RecFX::Run. The send lambdas run when their
 * step starts, so a later step works on the chain that earlier steps have just read into
 * EditObjects. Operations that change the chain go through runChanging, which can hold them back
 * and reads the chain again after a failure. Copy_FXBox carries a box from copy to paste, and
 * FXCHANGED marks the chain as edited.
 */
#include "editors/effects/FX_menu_Module.h"

#include "model/EditPath.h"
#include "state/Declaration_Module.h"
#include "windows/frame/EditorWindow.h"
#include "model/FXChainClass.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/M_REC_SM.h"
#include "midi/ProtocolCodes.h"
#include "model/ModelOutbound.h"
#include "params/FX_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/UserPrompt.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace FX_menu_Module {

namespace {

using Step = RecFX::Step;

constexpr int kInsertCommand = 0x23;
constexpr int kDeleteCommand = 0x24;
constexpr int kChainArea = 13;

// Read afresh at each call: awaits take the channel when the steps are put together, sends take it
// when their step starts. The two match as long as the edited channel stays the same during a run.
int channel() {
    return Declaration_Module::CUR_CHANNEL;
}

// Can return null, so callers test it. The steps look the chain up again instead of keeping the
// pointer, since the steps before them may have read it anew.
const FXChainClass* chainOf(ChainRef ref) {
    return EditObjects::Read().chain(ref);
}

// The acknowledgement of a dump send of a chain part: area, object 0, the channel as the slot, part, chain.
OperationAwait dumpReply(int part, int chain) {
    OperationAwait a = OperationAwait::Reply(kChainArea, channel(), part, chain);
    a.number = 0;
    return a;
}

// Boxes are parts from 16 up and are named from 1: part 18 becomes "box 3".
QString partName(int part) {
    return part == 0 ? QStringLiteral("the chain") : QStringLiteral("box %1").arg(part - 16 + 1);
}

bool sendChainPart(int part, int chain, const QByteArray& data) {
    return ModelOutbound::current().sendDump({.id = 0,
                                              .area = kChainArea,
                                              .channel = channel(),
                                              .part = part,
                                              .index = chain,
                                              .data = data,
                                              .flag = 1});
}

// The box is 0-based in the request and the await, and 1-based in the texts the user sees. The
// send reports success at once; whether the box arrived is decided by the await.
Step askBox(ChainRef chain, int box, const QString& status) {
    Step s;
    s.status = status;
    s.send = [chain, box] {
        ModelOutbound::current().askChain(channel(), chain.chain, box);
        return true;
    };
    s.await = OperationAwait::OfBox(chain, box);
    s.done = QStringLiteral("box %1 was read").arg(box + 1);
    s.waitsFor = QStringLiteral("box %1").arg(box + 1);
    return s;
}

// Sends a part of the chain (0 the chain block, 16 + n box n) made by data
// when the step starts, and waits for its acknowledgement.
Step sendPart(ChainRef chain, int part, const QString& status, std::function<QByteArray()> data,
              const QString& done) {
    Step s;
    s.status = status;
    // The bytes are made here and not when the list is built, so they can depend on what earlier
    // steps received. Empty bytes make the step fail with the refusal text before anything goes
    // out.
    s.send = [chain, part, data = std::move(data)] {
        const QByteArray bytes = data();
        return !bytes.isEmpty() && sendChainPart(part, chain.chain, bytes);
    };
    s.refusal = QStringLiteral("there was nothing to send");
    s.await = dumpReply(part, chain.chain);
    s.waitsFor = QStringLiteral("the acknowledgement of %1").arg(partName(part));
    s.done = done;
    return s;
}

// Asks for the chain block alone, without the boxes. Placed first in an operation, it makes sure
// that a changed block sent later is built from the instrument's present one.
Step askChain(ChainRef chain, const QString& status) {
    Step s;
    s.status = status;
    s.send = [chain] {
        ModelOutbound::current().askChain(channel(), chain.chain, ModelOutbound::kChainBlock);
        return true;
    };
    s.await = OperationAwait::OfChain(chain);
    s.done = QStringLiteral("the chain was read");
    s.waitsFor = QStringLiteral("the chain");
    return s;
}

// Runs steps; when they end early, the chain is read again so the editor shows what the instrument holds.
RecFX::Result runChanging(QWidget* over, ChainRef chain, std::vector<Step> steps, bool reload = true) {
    // Said on the status line; the caller adds no box of its own.
    if (EditPath::Waits({.kind = EditPath::Kind::ChainBox, .channel = channel(), .index = chain.chain})) {
        // Nothing has been sent at this point, and the outcome Cancelled keeps PopUpFXChainBev
        // from opening a message box.
        RecFX::Result waits;
        waits.outcome = InstrumentOperation::Outcome::Cancelled;
        waits.notSent = true;
        return waits;
    }
    // Callers pass false when their list already ends with a read-back; adding it here would read
    // the chain twice.
    if (reload)
        for (Step& s : RecFX::ReloadSteps(channel(), chain))
            steps.push_back(std::move(s));
    RecFX::Result r = RecFX::Run(over, chain, std::move(steps));
    // A failed run may have stopped between two sends, so the chain is read in a second run,
    // unless one is still going on. The result returned stays that of the first run, so the caller
    // reports the original failure and not the outcome of the reload.
    if (!r.ok() && !RecFX::Running())
        RecFX::Run(over, chain, RecFX::ReloadSteps(channel(), chain));
    return r;
}

// Each routing takes ten bytes, so routing 2 covers offsets 20 to 29 from kRoutingBase. The first
// four become 0xFF and the other six 0.
void clearRouting(MemoryBlock& block, int i) {
    static const int kEmpty[10] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 10; ++k)
        block.setByte(FXChainClass::kRoutingBase + 10 * i + k, kEmpty[k]);
}

} // namespace

// The name goes out unpacked and fills exactly 20 bytes: 12 characters are followed by 8 zero
// bytes, and a longer name is cut. Cutting first also keeps the padding length from going
// negative.
QByteArray ChainMessage(const QByteArray& name, const MemoryBlock& block) {
    QByteArray out = name.left(20);
    out.append(QByteArray(20 - out.size(), '\0'));
    return out + MIDI_codec_Module::Data_Pack(block).toByteArray();
}

RecFX::Result ReceiveFX(QWidget* over, ChainRef chain) {
    return RecFX::Run(over, chain, RecFX::ReloadSteps(channel(), chain));
}

RecFX::Result CopyBox(QWidget* over, ChainRef chain, int box) {
    // The box is requested first, so the copy holds what the instrument has now. The second step
    // sends nothing and has no await; it only stores the copy, and false from it ends the run with
    // the refusal.
    Step ask = askBox(chain, box, QStringLiteral("Copying FX Box %1").arg(box + 1));
    Step keep;
    keep.send = [chain, box] { return Copy_Module::Copy_FXBox_Fun(0, box, chain); };
    keep.refusal = QStringLiteral("box %1 could not be copied").arg(box + 1);
    keep.done = QStringLiteral("box %1 was copied").arg(box + 1);
    return RecFX::Run(over, chain, {ask, keep});
}

RecFX::Result PasteBox(QWidget* over, ChainRef chain, int box) {
    return PasteBoxFrom(over, chain, box, Copy_FXBox);
}

RecFX::Result PasteBoxFrom(QWidget* over, ChainRef chain, int box,
                           std::shared_ptr<const FXBoxObjClass> copy) {
    // Both a missing copy and one whose first data block is empty are refused here, before any
    // message goes out. The lambdas below hold the shared pointer, so the data lives on even if
    // Copy_FXBox is replaced meanwhile.
    if (!copy || copy->DATAX[0].isEmpty())
        return RecFX::Refused(QStringLiteral("No effect box has been copied; nothing was pasted."));
    const QString status = QStringLiteral("Sending Box %1").arg(box + 1);
    Step base = askChain(chain, status);
    Step sendBox = sendPart(
        chain, 16 + box, status,
        [copy] { return MIDI_codec_Module::Data_Pack(copy->DATAX[0]).toByteArray(); },
        QStringLiteral("box %1 was sent").arg(box + 1));
    // Goes last, after the box data: the chain block names the effect in each box, and it is built
    // on the block that the first step has just read.
    Step sendBase;
    sendBase.status = status;
    sendBase.send = [chain, box, copy] {
        const FXChainClass* c = chainOf(chain);
        if (!c || !c->HasChain())
            return false;
        MemoryBlock block = c->DAT_C;
        // Two bytes per box, so box index 2 is written at kBoxNumbers + 4. The changes go into a
        // copy of the block; the chain in EditObjects is left as it is until the read-back.
        block.setUInt16BE(FXChainClass::kBoxNumbers + 2 * box, int(copy->FID[0] & 0xFFFF));
        // Routings aimed at the box belonged to the effect it held.
        for (int i = 0; i < FXChainClass::kRoutings; ++i)
            if (c->ModExists[size_t(i)] == box)
                clearRouting(block, i);
        return sendChainPart(0, chain.chain, ChainMessage(c->Chain.left(20), block));
    };
    sendBase.refusal = QStringLiteral("the chain is not here to send");
    sendBase.await = dumpReply(0, chain.chain);
    sendBase.waitsFor = partName(0).prepend(QStringLiteral("the acknowledgement of "));
    sendBase.done = QStringLiteral("the chain was sent with the pasted box");
    FX_Module::FXCHANGED = true;
    return runChanging(over, chain, {base, sendBox, sendBase});
}

namespace {

// The command and, at once behind it, `asks` requests for the chain; the step
// waits for the command's acknowledgement, the next for the chain.
Step boxCommand(ModelOutbound::BoxCommand command, int code, ChainRef chain, int box, int asks,
                const QString& done, const QString& waitsFor) {
    Step s;
    s.send = [command, chain, box, asks] {
        // Tested before the requests, so a refused command sends no request for the chain either.
        if (!ModelOutbound::current().sendBoxCommand(command, chain.chain, box))
            return false;
        for (int i = 0; i < asks; ++i)
            ModelOutbound::current().askChain(channel(), chain.chain, ModelOutbound::kChainBlock);
        return true;
    };
    s.refusal = QStringLiteral("the command was refused before it went out");
    s.await = RecFX::BoxReply(code, channel(), chain.chain, box);
    s.done = done;
    s.waitsFor = waitsFor;
    return s;
}

// After a command that asked for the chain itself: its chain, then its boxes.
std::vector<Step> withReadBack(Step command, ChainRef chain) {
    // The request already went out with the command, so the first reload step loses its send and
    // just waits for the chain; the steps behind it stay as they are. This needs ReloadSteps to
    // give at least one step.
    std::vector<Step> steps = RecFX::ReloadSteps(channel(), chain);
    steps.front().send = nullptr; // asked already
    steps.front().status = command.status;
    steps.insert(steps.begin(), std::move(command));
    return steps;
}

} // namespace

RecFX::Result InsertBox(QWidget* over, ChainRef chain, int position) {
    // Position is where the new box will stand. Inserting after box index 15 arrives here as 16
    // and is refused, while 15 is still accepted.
    if (position < 0 || position > 15)
        return RecFX::Refused(QStringLiteral("A chain holds at most 16 boxes; nothing was inserted."));
    FX_Module::FXCHANGED = true;
    // The chain is asked for at once, and once more on the acknowledgement
    // (the insert's follow-up).
    Step insert =
        boxCommand(ModelOutbound::BoxCommand::Insert, kInsertCommand, chain, position, 1,
                   QStringLiteral("a box was inserted at %1").arg(position + 1),
                   QStringLiteral("the acknowledgement of the box inserted at %1").arg(position + 1));
    insert.status = QStringLiteral("Inserting FX Box %1").arg(position + 1);
    // False, because withReadBack has already put the reload steps behind the command.
    return runChanging(over, chain, withReadBack(insert, chain), false);
}

RecFX::Result RemoveBox(QWidget* over, ChainRef chain, int box) {
    const FXChainClass* c = chainOf(chain);
    // At least two boxes must be there and the index must exist: with three boxes, 0 to 2 pass. A
    // chain that is not loaded gets the same refusal.
    if (!c || c->NoOfBoxes < 2 || box < 0 || box >= c->NoOfBoxes)
        return RecFX::Refused(QStringLiteral("The last box of a chain stays; nothing was removed."));
    FX_Module::FXCHANGED = true;
    // The chain is asked for twice at once.
    Step remove = boxCommand(ModelOutbound::BoxCommand::Delete, kDeleteCommand, chain, box, 2,
                             QStringLiteral("box %1 was removed").arg(box + 1),
                             QStringLiteral("the acknowledgement of the removal of box %1").arg(box + 1));
    remove.status = QStringLiteral("Removing FX Box %1").arg(box + 1);
    return runChanging(over, chain, withReadBack(remove, chain), false);
}

RecFX::Result MoveBoxes(QWidget* over, ChainRef chain, int a, int b) {
    const FXChainClass* c = chainOf(chain);
    // This also stops moves past the ends: "Move Up" on box 0 comes in as a = -1, and "Move Down"
    // on the last box gives b equal to NoOfBoxes.
    if (!c || a < 0 || b <= a || b >= c->NoOfBoxes)
        return RecFX::Refused(QStringLiteral("No such boxes to move; nothing was moved."));
    const QString status = QStringLiteral("Moving Boxes %1 and %2").arg(a + 1).arg(b + 1);
    // Both boxes as the instrument holds them, kept before anything is sent.
    auto kept = std::make_shared<std::array<QByteArray, 2>>();
    Step base = askChain(chain, status);
    Step boxA = askBox(chain, a, status);
    Step boxB = askBox(chain, b, status);
    Step keep;
    // Fills the buffer shared by the steps once both boxes have arrived. The two sends below read
    // from it, so the second still has the old content of box a after a has been overwritten. An
    // empty box ends the run here, before either is sent.
    keep.send = [chain, a, b, kept] {
        const FXChainClass* c = chainOf(chain);
        if (!c || !c->HasBox(a) || !c->HasBox(b))
            return false;
        (*kept)[0] = c->ChainBox[size_t(a)];
        (*kept)[1] = c->ChainBox[size_t(b)];
        return true;
    };
    keep.refusal = QStringLiteral("a box of the two is empty");
    // The bytes go out as they were received, without the Data_Pack that the pasted and loaded
    // boxes need.
    Step intoA = sendPart(
        chain, 16 + a, status, [kept] { return (*kept)[1]; },
        QStringLiteral("box %1 took box %2").arg(a + 1).arg(b + 1));
    Step intoB = sendPart(
        chain, 16 + b, status, [kept] { return (*kept)[0]; },
        QStringLiteral("box %1 took box %2").arg(b + 1).arg(a + 1));
    Step sendBase;
    sendBase.status = status;
    sendBase.send = [chain, a, b] {
        const FXChainClass* c = chainOf(chain);
        if (!c || !c->HasChain())
            return false;
        MemoryBlock block = c->DAT_C;
        // Both ids are read from the chain and written to the copy, so the first write cannot
        // spoil the second. With ids 700 and 710 in boxes 1 and 2, box 1 gets 710 and box 2 gets
        // 700.
        block.setUInt16BE(FXChainClass::kBoxNumbers + 2 * a, int(c->FXID[size_t(b)] & 0xFFFF));
        block.setUInt16BE(FXChainClass::kBoxNumbers + 2 * b, int(c->FXID[size_t(a)] & 0xFFFF));
        // Routings follow their boxes.
        for (int i = 0; i < FXChainClass::kRoutings; ++i) {
            const int r = FXChainClass::kRoutingBase + 10 * i;
            // The second byte of a routing holds its target box. When boxes 1 and 2 change places,
            // a routing aimed at 1 gets 2 there and one aimed at 2 gets 1; routings to other boxes
            // keep theirs.
            if (c->ModExists[size_t(i)] == a)
                block.setByte(r + 1, b);
            else if (c->ModExists[size_t(i)] == b)
                block.setByte(r + 1, a);
        }
        return sendChainPart(0, chain.chain, ChainMessage(c->Chain.left(20), block));
    };
    sendBase.refusal = QStringLiteral("the chain is not here to send");
    sendBase.await = dumpReply(0, chain.chain);
    sendBase.waitsFor = partName(0).prepend(QStringLiteral("the acknowledgement of "));
    sendBase.done = QStringLiteral("the chain was sent with the two boxes exchanged");
    std::vector<Step> steps{base, boxA, boxB, keep, intoA, intoB, sendBase};
    // The exchange is read back with both boxes named on the line.
    std::vector<Step> again = RecFX::ReloadSteps(channel(), chain);
    again.front().status = QStringLiteral("Requesting Boxes %1 and %2").arg(a + 1).arg(b + 1);
    steps.insert(steps.end(), again.begin(), again.end());
    RecFX::Result r = runChanging(over, chain, std::move(steps), false);
    FX_Module::FXCHANGED = true;
    return r;
}

RecFX::Result RunCommand(QWidget* over, ChainRef chain, int box, int code) {
    switch (code) {
    case kInsertBefore:
        return InsertBox(over, chain, box);
    case kInsertAfter:
        return InsertBox(over, chain, box + 1);
    case kRemove:
        return RemoveBox(over, chain, box);
    case kCopy:
        return CopyBox(over, chain, box);
    case kPaste:
        return PasteBox(over, chain, box);
    case kPasteOther: {
        // The import command may run long enough for the widget to be destroyed. The guard then
        // turns null and the operation ends without touching over; a caller that passed null from
        // the start goes on.
        QPointer<QWidget> guard(over);
        Commands::Run(Commands::Names::EffectBoxImport, chain.chain, box);
        if (over && !guard)
            return {};
        Step one = askBox(chain, box, QStringLiteral("Requesting Box %1").arg(box + 1));
        return RecFX::Run(over, chain,
                          {askChain(chain, QStringLiteral("Requesting Box %1").arg(box + 1)), one});
    }
    case kMoveUp:
        return MoveBoxes(over, chain, box - 1, box);
    case kMoveDown:
        return MoveBoxes(over, chain, box, box + 1);
    default:
        return {};
    }
}

void PopFX_ChainFile(QWidget* over, ChainRef chain, QPoint at) {
    MenuTree menu;
    menu.dismissed = -1;
    menu.entries = {MenuEntry::Item(QStringLiteral("Load FX Chain "), 2),
                    MenuEntry::Item(QStringLiteral("Save FX Chain As..."), 1)};
    // The values are the codes given to the entries, not their positions: the first entry returns
    // 2. A dismissed menu returns -1 and matches neither branch.
    const int choice = menu.Exec(over, at);
    if (choice == 1)
        SaveChainAs(chain);
    else if (choice == 2)
        LoadChainFile(over, chain);
}

RecFX::Result LoadChainFile(QWidget* over, ChainRef chain) {
    QPointer<QWidget> guard(over);
    // Nothing is sent when no chain comes back or when the widget has gone while the file was
    // being chosen. The steps share ownership of the loaded chain, which keeps it alive until they
    // have run.
    const std::shared_ptr<const FXChainClass> loaded = NQ1_File_Module::LoadTo_Single_FXChain_Edit(true, {});
    if (!loaded || (over && !guard))
        return {};
    const QString status = QStringLiteral("Sending FX Chain");
    std::vector<Step> steps;
    steps.push_back(sendPart(
        chain, 0, status, [loaded] { return ChainMessage(loaded->Chain.left(20), loaded->DAT_C); },
        QStringLiteral("the chain was sent")));
    // Empty boxes are skipped but keep their number: with three boxes and the middle one empty,
    // parts 0, 16 and 18 are sent.
    for (int box = 0; box < loaded->NoOfBoxes; ++box) {
        if (!loaded->HasBox(box))
            continue;
        steps.push_back(sendPart(
            chain, 16 + box, status,
            [loaded, box] { return MIDI_codec_Module::Data_Pack(loaded->DAT_X[size_t(box)]).toByteArray(); },
            QStringLiteral("box %1 was sent").arg(box + 1)));
    }
    FX_Module::FXCHANGED = true;
    return runChanging(over, chain, std::move(steps));
}

void SaveChainAs(ChainRef chain) {
    // The chain is saved as the instrument holds it now, once it has arrived.
    M_REC_SM::instance().ShowMe(
        QStringLiteral("saveas"), codeOf(ReceiveCode::EditChain), chain.chain, 0, 0, [chain] {
            // The chain is looked up inside the callback, so it is the received one and not the
            // one present when the menu was used. The reference is captured by value and can
            // outlive this call.
            const FXChainClass* c = EditObjects::Read().chain(chain);
            if (!c) {
                Platform::TellUser(Platform::NoWindow, QStringLiteral("FXChain data missing - Receive object again."));
                return QString();
            }
            // An incomplete chain is told by the save; a cancelled dialog saves nothing.
            NQ1_File_Module::Save_Single_FXChain(*c, true, QString::fromLatin1(c->ChainName()).trimmed());
            return QString();
        });
}

void PopUpFXChainBev(QWidget* over, ChainRef chain, int box, QPoint at, const QString& name) {
    const FXChainClass* c = chainOf(chain);
    if (!c)
        return;
    // Taken before the menu opens, because the chain pointer is not used again once the user has
    // chosen.
    const int n = int(c->NoOfBoxes);
    MenuTree menu;
    menu.dismissed = -1;
    auto item = [&menu](const QString& text, int code, bool enabled) {
        MenuEntry entry = MenuEntry::Item(text, code);
        entry.enabled = enabled;
        menu.entries.push_back(std::move(entry));
    };
    const auto separator = [&menu] { menu.entries.push_back(MenuEntry::Separator()); };
    item(QStringLiteral("Copy FX %1: %2").arg(box + 1).arg(name), kCopy, true);
    if (Copy_FXBox)
        item(QStringLiteral("Paste FX Box ") + QString::fromLatin1(Copy_FXBox->NameX[0].trimmed()), kPaste,
             true);
    else
        item(QStringLiteral("Paste FX Box "), kPaste, false);
    item(QStringLiteral("Paste FX Box from other FX Chains"), kPasteOther, true);
    separator();
    // A full chain of 16 gets neither insert entry nor their separator. The other entries stay in
    // the menu and are greyed out when they do not apply.
    if (n < 16) {
        item(QStringLiteral("Insert FX Box before..."), kInsertBefore, true);
        item(QStringLiteral("Insert FX Box after..."), kInsertAfter, true);
        separator();
    }
    item(QStringLiteral("Remove FX %1: %2").arg(box + 1).arg(name), kRemove, n >= 2);
    separator();
    item(QStringLiteral("Move Up"), kMoveUp, box >= 1);
    // These limits mirror the checks in MoveBoxes: in a chain of three, box index 0 can only move
    // down and index 2 only up.
    item(QStringLiteral("Move Down"), kMoveDown, box < n - 1);
    const int code = menu.Exec(over, at);
    if (code == menu.dismissed)
        return;
    const RecFX::Result r = RunCommand(over, chain, box, code);
    // A box appears just for a failure that has a text. Cancelled runs stay silent, among them the
    // ones runChanging held back.
    if (!r.ok() && r.outcome != InstrumentOperation::Outcome::Cancelled && !r.report.isEmpty())
        Platform::TellUser(over, r.report);
}

} // namespace FX_menu_Module
