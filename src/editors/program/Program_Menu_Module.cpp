/*
 * Builds the File and Edit pop-up menus of the program and organ-program windows and carries out
 * the chosen item. Each Pop function gathers the name or copy buffers its captions need, has an
 * item builder turn them into a MenuTree, shows it, and hands the chosen tag to RunProgComFile or
 * RunProgComEdit. The tag numbers are the contract between builders and runners, and the organ
 * menus share the runners, so a tag must keep its meaning in both. Copy buffers and saving,
 * loading or selecting a program are reached through Commands; instrument traffic goes through the
 * Actions the opener passes in.
 */
#include "editors/program/Program_Menu_Module.h"

#include "librarian/CommandModule.h"
#include "midi/ProtocolCodes.h"
#include "model/EditPath.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/PromptGuard.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"

#include <QPointer>

#include <optional>

namespace Program_Menu_Module {

namespace {

// Length in bytes of the name at the head of both a program copy text and a packed common part;
// the Paste captions cut it out from there.
constexpr int kNameField = 20;

MenuEntry Entry(const QString& caption, int tag) {
    return MenuEntry::Item(caption, tag);
}

// An item whose command no window has bound is shown greyed.
template <class Sig> MenuEntry Offered(const QString& caption, int tag, Commands::Name<Sig> command) {
    MenuEntry entry = MenuEntry::Item(caption, tag);
    // Read once, while the menu is being built, so a command bound later shows up only in the next
    // menu.
    entry.enabled = Commands::IsBound(command);
    return entry;
}

MenuEntry Separator() {
    return MenuEntry::Separator();
}

QString Latin1(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

// A name field as shown: up to its first zero byte, without blanks around it.
QString FieldName(const QByteArray& field) {
    // The cut comes before the trimming, so bytes after the terminator never reach the caption:
    // "Pad", a zero byte and leftovers give "Pad". A field without a zero byte is taken whole.
    const int zero = field.indexOf('\0');
    return Latin1(zero < 0 ? field : field.left(zero)).trimmed();
}

// The edit program of a zero-based channel, or null when the channel lies outside 0 to 15 or its
// slot is empty. The range is tested while the value is still signed, since a negative channel
// cast to size_t would become a huge index. The pointer is borrowed from NQ1EDIT.
NQ1ProgClass* EditProgram(int channel) {
    const auto& edit = Program_Banks_Module::NQ1EDIT;
    if (channel < 0 || channel > 15)
        return nullptr;
    return edit[static_cast<size_t>(channel)].get();
}

// An empty name stands for a channel without an edit program, so the File menus can still be built
// and merely show no name.
QByteArray ProgramNameOf(int channel) {
    const NQ1ProgClass* program = EditProgram(channel);
    return program ? program->ProgramName() : QByteArray();
}

// The chosen tag; 0 (nothing) when the menu was dismissed.
int Show(const MenuTree& menu, int x, int y, QWidget* window) {
    const int tag = menu.Exec(window, QPoint(x, y));
    // Turning the dismissal value into 0 lets it share the path of the blank entries: neither
    // runner has a case for 0, so nothing happens.
    return tag == menu.dismissed ? 0 : tag;
}

// A call that yields no value counts as an empty buffer, which callers treat the same as nothing
// copied.
QByteArray Copied(Commands::Name<QByteArray()> buffer) {
    return Commands::Call(buffer).value_or(QByteArray());
}

} // namespace

void StartUp() {
    Commands::Register(Commands::Names::ProgramSelect, nullptr, [](int channel, int64_t program, bool organ) {
        CommandModule::Select_Program(channel, int(program), organ);
    });
}

Win_Manage_Module::EditOps EditMenuOps(QWidget* window) {
    namespace D = Declaration_Module;
    Win_Manage_Module::EditOps ops;
    // The QPointer turns null if the window is destroyed before the command is used; the copy then
    // runs without a guard instead of touching a dead window. CUR_CHANNEL is read when the command
    // runs, so it follows later channel changes.
    ops.copy = [window = QPointer<QWidget>(window)] {
        Actions actions = StandardActions();
        actions.Window = window;
        RunProgComEdit(D::CUR_CHANNEL, 3, actions);
    };
    ops.paste = [] { RunProgComEdit(D::CUR_CHANNEL, 4, StandardActions()); };
    ops.write = [] { Commands::Run(Commands::Names::ProgramWrite); };
    return ops;
}

// Window and SkipNextRequest stay unset here; an opener that needs them fills them in on the
// returned copy, as EditMenuOps does with Window.
Actions StandardActions() {
    Actions a;
    a.SendCommon = [](int channel, const QByteArray& packed) {
        ModelOutbound::current().sendPart({.part = ModelOutbound::EditPart::ProgramCommon,
                                           .channel = channel,
                                           .data = packed,
                                           .apply = true});
    };
    a.SendProgram = [](int channel, NQ1ProgClass& program) { program.Send(channel, 0, true); };
    a.CopyProgram = [](int channel) {
        ModelOutbound::current().readObject(codeOf(TransferOperation::CopyEditProgram),
                                            codeOf(ReceiveCode::EditProgram), channel, 0, channel);
    };
    return a;
}

MenuTree ProgComFileItems(const QByteArray& programName) {
    return {{
        Offered(QStringLiteral("Save Program : ") + Latin1(programName).trimmed() + QStringLiteral(" As..."),
                1, Commands::Names::ProgramSave),
        Offered(QStringLiteral("Load Program "), 2, Commands::Names::ProgramLoad),
        Separator(),
        Offered(QStringLiteral("Initial Program "), 3, Commands::Names::ProgramSelect),
    }};
}

MenuTree ProgComEditItems(const QByteArray& copiedProgram, const QByteArray& copiedCommon) {
    std::vector<MenuEntry> items;
    items.push_back(Entry(QStringLiteral("Copy Program"), 3));
    // With nothing copied, a blank entry with tag 0 takes the place of the Paste item, so the
    // entries below keep their positions and choosing it does nothing. The same is done for the
    // common part further down.
    items.push_back(copiedProgram.isEmpty()
                        ? Entry(QString(), 0)
                        : Entry(QStringLiteral("Paste ") + Latin1(copiedProgram.left(kNameField)), 4));
    items.push_back(Separator());
    items.push_back(Entry(QStringLiteral("Copy Program Common"), 1));
    items.push_back(copiedCommon.isEmpty()
                        ? Entry(QString(), 0)
                        : Entry(QStringLiteral("Paste '") + FieldName(copiedCommon.left(kNameField)) +
                                    QStringLiteral("' Common"),
                                2));
    items.push_back(
        Offered(QStringLiteral("Add to Program Library"), 10, Commands::Names::ProgramAddToLibrary));
    // The program's own tool windows: the level of every layer at once, and
    // the controller sliders.
    items.push_back(Separator());
    items.push_back(Offered(QStringLiteral("Layer Mix Maker"), 20, Commands::Names::LayerMixMaker));
    items.push_back(
        Offered(QStringLiteral("Controller Sliders"), 21, Commands::Names::ProgramControllerSliders));
    return MenuTree{std::move(items)};
}

MenuTree ProgComRq8FileItems(const QByteArray& programName) {
    return {{
        Offered(QStringLiteral("Save RQ8 Program: ") + Latin1(programName).trimmed(), 1,
                Commands::Names::ProgramSave),
        Offered(QStringLiteral("Load RQ8 Program "), 2, Commands::Names::ProgramLoad),
    }};
}

// Pasting is offered only when the copy holds an organ program; a copy of an ordinary program
// leaves the blank entry with tag 0.
MenuTree ProgComRq8EditItems(const QByteArray& copiedProgram) {
    return {{
        Entry(QStringLiteral("Copy RQ8 Program"), 3),
        IsOrganCopy(copiedProgram)
            ? Entry(QStringLiteral("Paste ") + Latin1(copiedProgram.left(kNameField)), 4)
            : Entry(QString(), 0),
        Offered(QStringLiteral("Add to Program Library"), 10, Commands::Names::ProgramAddToLibrary),
    }};
}

bool IsOrganCopy(const QByteArray& copiedProgram) {
    if (copiedProgram.isEmpty())
        return false;
    // The text is unpacked into a scratch program because the organ flag is known only after
    // parsing; text that fails to parse counts as not organ.
    NQ1ProgClass program;
    return program.U_Format_PRG(copiedProgram) && program.RQ8on;
}

std::optional<QByteArray> PastedCommon(const QByteArray& copiedCommon, const NQ1ProgClass& target) {
    if (copiedCommon.isEmpty())
        return std::nullopt;
    // The work is done on a scratch program, so the target is only read. Bytes that do not unpack
    // give no result, and the caller then sends nothing.
    NQ1ProgClass p;
    if (!p.Unpack_Common(copiedCommon))
        return std::nullopt;
    // The target keeps its own name and its layers.
    p.Rename(target.ProgramName());
    // The copied settings must not change how many layers the target claims: a common part from an
    // 8-layer program pasted into a 3-layer one still says 3. Name and count have to be in place
    // before CollectCommon and PackCommon produce the bytes that are sent.
    p.ProgramLayerNo = target.ProgramLayerNo;
    p.CollectCommon();
    return p.PackCommon();
}

// Channel and program number are taken from the current selection when the item is chosen, not
// from the time the menu was built. Tag 0 and unknown tags fall to the default and do nothing.
void RunProgComFile(int tag) {
    const int channel = Declaration_Module::CUR_CHANNEL;
    const int64_t number = Declaration_Module::CUR_Prg[static_cast<size_t>(channel)];
    switch (tag) {
    case 1:
        Commands::Run(Commands::Names::ProgramSave, number, channel);
        break;
    case 2:
        Commands::Run(Commands::Names::ProgramLoad, number, channel);
        break;
    case 3:
        // The initial program is requested by the number 999, with the organ flag off.
        Commands::Run(Commands::Names::ProgramSelect, channel, 999, false);
        break;
    default:
        break;
    }
}

// Carries out a tag for the Edit menus and, with tags 3 and 4, for the commands of EditMenuOps. An
// action that is not set makes its item do nothing, as do tag 0 and unknown tags.
void RunProgComEdit(int channel, int tag, const Actions& actions) {
    switch (tag) {
    case 3:
        if (actions.CopyProgram) {
            // The copy's transfer window is our own wait over the window: the
            // focus it gives back reads the program no second time.
            std::optional<PromptGuard> over;
            // The guard is declared outside this test so that it lives until the copy call has
            // returned; without a window none is made.
            if (actions.Window)
                over.emplace(actions.Window);
            actions.CopyProgram(channel);
        }
        break;
    case 4: {
        // The buffer is read again here rather than passed from the menu, because EditMenuOps
        // pastes without a menu. EditPath::Waits is asked only once there is text and a sender,
        // and a true answer drops the paste.
        const QByteArray text = Copied(Commands::Names::ProgramCopiedText);
        if (text.isEmpty() || !actions.SendProgram ||
            EditPath::Waits({.kind = EditPath::Kind::Common, .channel = channel}))
            break;
        NQ1ProgClass program;
        // A copy that does not read as a program sends nothing.
        if (program.U_Format_PRG(text))
            actions.SendProgram(channel, program);
        break;
    }
    case 1:
        // The command that stores the copy is checked first, so without it neither the message nor
        // the packing takes place.
        if (NQ1ProgClass* program = EditProgram(channel);
            program && Commands::IsBound(Commands::Names::ProgramSetCopiedCommon)) {
            // A program that has not arrived has no common part: the copy keeps what it held.
            if (program->DAT_C.size() < NQ1ProgClass::kCommonSize) {
                // Channels count from 0 internally and from 1 for the user, so channel 0 is
                // reported as channel 1.
                Platform::TellUser(Platform::NoWindow,
                    QStringLiteral("The program of channel %1 has not arrived from the instrument, "
                                   "so there is no common part to copy.")
                        .arg(channel + 1));
                break;
            }
            // CollectCommon has to precede PackCommon, the same order PastedCommon uses.
            program->CollectCommon();
            Commands::Run(Commands::Names::ProgramSetCopiedCommon, program->PackCommon());
        }
        break;
    case 2:
        PasteEditProg(channel, actions);
        break;
    case 10:
        Commands::Run(Commands::Names::ProgramAddToLibrary, channel);
        break;
    case 20:
        Commands::Run(Commands::Names::LayerMixMaker);
        break;
    case 21:
        Commands::Run(Commands::Names::ProgramControllerSliders);
        break;
    default:
        break;
    }
}

// The edit program supplies only the name and layer count here and is not changed by this
// function; the merged bytes go to SendCommon. Without a program, a sender or a readable copy
// nothing is sent.
void PasteEditProg(int channel, const Actions& actions) {
    const NQ1ProgClass* target = EditProgram(channel);
    if (!target || !actions.SendCommon ||
        EditPath::Waits({.kind = EditPath::Kind::Common, .channel = channel}))
        return;
    if (const auto packed = PastedCommon(Copied(Commands::Names::ProgramCopiedCommon), *target))
        actions.SendCommon(channel, *packed);
}

void PopProgComFile(int channel, int x, int y, const Actions& actions) {
    const auto items = ProgComFileItems(ProgramNameOf(channel));
    // Requested before the menu opens, so it is already in force when the window becomes active
    // again after the menu closes. It is requested even if the menu is then dismissed.
    if (actions.SkipNextRequest)
        actions.SkipNextRequest();
    RunProgComFile(Show(items, x, y, actions.Window));
}

void PopProgComEdit(int channel, int x, int y, const Actions& actions) {
    const auto items = ProgComEditItems(Copied(Commands::Names::ProgramCopiedText),
                                        Copied(Commands::Names::ProgramCopiedCommon));
    RunProgComEdit(channel, Show(items, x, y, actions.Window), actions);
}

void PopProgComRq8File(int channel, int x, int y, const Actions& actions) {
    const auto items = ProgComRq8FileItems(ProgramNameOf(channel));
    if (actions.SkipNextRequest)
        actions.SkipNextRequest();
    // The organ File menu has no initial-program item, and tag 3 would select a non-organ program,
    // so that tag is turned into 0.
    if (const int tag = Show(items, x, y, actions.Window))
        RunProgComFile(tag == 3 ? 0 : tag);
}

void PopProgComRq8Edit(int channel, int x, int y, const Actions& actions) {
    // The organ test on the copy is made here, while the items are built; the paste in
    // RunProgComEdit takes any text that reads as a program.
    const auto items = ProgComRq8EditItems(Copied(Commands::Names::ProgramCopiedText));
    // The organ menu has no common part to copy or paste.
    if (const int tag = Show(items, x, y, actions.Window); tag == 3 || tag == 4 || tag == 10)
        RunProgComEdit(channel, tag, actions);
}

} // namespace Program_Menu_Module
