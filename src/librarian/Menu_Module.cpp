/*
 * Shows the pop-up menus for program and multi banks and carries out what was chosen. Each PopUp
 * function builds its entries, waits for a tag and passes it to a handler, which runs a named
 * command, calls the file module or empties part of the store; 0 means nothing was chosen. Tags
 * have meaning only within their own handler, so a menu must go to the matching one. The current
 * program, channel, multi and the object store are read from Declaration_Module at the time of the
 * call. Changes to whole banks are announced through ModelNotifications.
 */
#include "librarian/Menu_Module.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "midi/ProtocolCodes.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/CommandNames.h"
#include "platform/UserPrompt.h"

#include <QCursor>
#include <QWidget>

namespace Menu_Module {

namespace {

namespace N = Commands::Names;
// These type codes tell the shared stored-object commands, and the receivers of
// storedObjectChanged, which kind of object is meant.
constexpr int kProgramType = 138;
constexpr int kMultiType = 155;

// Runs the menu and returns the tag of the chosen entry. Closing it without a choice gives 0, so
// no entry that can be chosen may use 0 as its tag.
int choose(std::vector<MenuEntry> entries, QPoint at, QWidget* owner = nullptr) {
    MenuTree menu;
    menu.entries = std::move(entries);
    menu.dismissed = 0;
    return menu.Exec(owner, at);
}

// The user program bank file's proposed name: a USER bank's name, never a factory one.
QString userBankName(int64_t bank) {
    if (bank >= 8 && bank <= 15)
        return Program_Banks_Module::BankNameLG(bank);
    // Banks count from 0 here, so bank 32 is proposed as "USER Bank 1" and bank 63 as "USER Bank
    // 32".
    if (bank >= 32 && bank <= 63)
        return QStringLiteral("USER Bank %1").arg(bank - 31);
    // Reached for the remaining banks, such as 0 to 7, so that a save started from there still
    // gets a user name.
    return QStringLiteral("USER Programs");
}

// The current program is kept per channel, so the channel selects the entry and is also passed on
// to the loader.
void openLoaderOnCurrentProgram() {
    const int channel = Declaration_Module::CUR_CHANNEL;
    Commands::Run(N::ProgramLoaderWindow, int64_t(Declaration_Module::CUR_Prg[size_t(channel)]), channel);
}

} // namespace

namespace {

// Numbers below this are factory slots: their menus offer no paste, load, rename or delete. It
// applies to programs and multis alike.
constexpr int64_t kFirstUser = 4096;

// The paste entry: the copied object's padded name, or disabled when nothing is copied.
MenuEntry pasteEntry(const QByteArray& copied, const char* kind) {
    // The disabled entry carries tag 0, the same value as no choice, so it can never lead to a
    // paste.
    if (copied.isEmpty()) {
        MenuEntry e = MenuEntry::Item(QStringLiteral("Paste/Write ") + QLatin1String(kind), 0);
        e.enabled = false;
        return e;
    }
    // The copied data begins with the name, and only its first 20 bytes are shown. Zero bytes in
    // it become spaces so that they do not end up in the caption.
    QByteArray name = copied.left(20);
    name.replace('\0', ' ');
    return MenuEntry::Item(QStringLiteral("Paste/Write: ") + QString::fromLatin1(name), 2);
}

// Greys the entry out while no command is bound to the name, instead of offering a choice that
// would do nothing.
MenuEntry waitingItem(const QString& caption, int tag, const char* command) {
    MenuEntry e = MenuEntry::Item(caption, tag);
    e.enabled = Commands::IsBound(command);
    return e;
}

int chooseAtPointer(QWidget* owner, std::vector<MenuEntry> entries) {
    return choose(std::move(entries), QCursor::pos(), owner);
}

} // namespace

void PopNAMM(QWidget* window, QPoint at) {
    // The menu is not opened without a window, and any result other than the single entry's tag
    // leaves the window as it is.
    if (!window || choose({MenuEntry::Item(QStringLiteral("Full Screen ON/OFF"), 1)}, at, window) != 1)
        return;
    // Flips only the full-screen bit, so a maximized window is still maximized when it leaves full
    // screen.
    window->setWindowState(window->windowState() ^ Qt::WindowFullScreen);
}

// Chooses between three menus by slot: a present factory program can be copied and inspected, an
// empty user slot can only be filled, and a present user program gets everything. An empty factory
// slot, a number out of range or a missing store opens no menu and returns 0.
int PopUpPrgInBank(QWidget* owner, int64_t number, int x, int y) {
    CurX = x;
    CurY = y;
    auto store = Declaration_Module::NQ1OBJ;
    if (!store || number < 1 || number > NQ1Class::kLastNumber)
        return 0;
    const ObjProgramClass* program = NQ1Class::At(store->Program, number);
    const bool present = program != nullptr && program->OK();
    const QString name = present ? QString::fromLatin1(program->Name()) : QString();
    std::vector<MenuEntry> entries;
    // If the command gives no answer, the empty array makes the paste entry show as disabled.
    const QByteArray copied = Commands::Call(N::ProgramCopiedText).value_or(QByteArray());
    const MenuEntry library =
        waitingItem(QStringLiteral("Add to Program Library"), 10, N::ProgramAddStoredToLibrary.text);
    const MenuEntry properties =
        waitingItem(QStringLiteral("Program Properties"), 11, N::ProgramProperties.text);
    if (number < kFirstUser) {
        if (!present)
            return 0;
        const QString label = QStringLiteral(" %1  %2").arg(number).arg(name);
        entries = {MenuEntry::Item(QStringLiteral("Copy ") + label, 1), library, MenuEntry::Separator(),
                   MenuEntry::Item(QStringLiteral("Info Page") + label, 9), properties};
    } else if (!present) {
        // Nothing is stored here, so the entries that need a program, such as copy, save and
        // delete, are left out.
        entries = {pasteEntry(copied, "Program"),
                   MenuEntry::Item(QStringLiteral("Load/Write Program from File"), 4)};
    } else {
        const QString label = QStringLiteral("(%1)  %2").arg(number).arg(name);
        entries = {MenuEntry::Item(QStringLiteral("Copy ") + label, 1),
                   pasteEntry(copied, "Program"),
                   MenuEntry::Item(QStringLiteral("Rename ") + label, 6),
                   MenuEntry::Separator(),
                   MenuEntry::Item(QStringLiteral("Load/Write Program from File"), 4),
                   MenuEntry::Item(QStringLiteral("Save ") + label + QStringLiteral(" As..."), 3),
                   library,
                   MenuEntry::Separator(),
                   MenuEntry::Item(QStringLiteral("Delete ") + label, 5),
                   MenuEntry::Separator(),
                   MenuEntry::Item(QStringLiteral("Info Page") + label, 9),
                   properties};
    }
    const int tag = chooseAtPointer(owner, std::move(entries));
    // Rename is left to the caller, which edits the name in its own list and learns of the choice
    // from the returned tag. The other tags are carried out before the function returns.
    if (tag != 0 && tag != 6)
        HandlerPopUpInBank(tag, number, owner);
    return tag;
}

// Carries out one tag for one program. Tag 6 and unknown tags fall through to the default and do
// nothing. The current channel matters only to save, load and the info page.
void HandlerPopUpInBank(int tag, int64_t number, QObject* owner) {
    const int channel = Declaration_Module::CUR_CHANNEL;
    switch (tag) {
    // Copy and paste go through the same command; the argument after the type, 1 or 2, tells them
    // apart.
    case 1:
        Commands::Run(Commands::Names::StoredObjectFunction, kProgramType, 1, int(number));
        break;
    case 2:
        // Refuses factory slots and asks before replacing a program.
        Commands::Run(Commands::Names::StoredObjectFunction, kProgramType, 2, int(number));
        break;
    case 3:
        Commands::Run(N::ProgramSave, number, channel);
        break;
    case 4:
        // The pop-up offers this entry for user slots only, but the handler can also be called
        // directly, so the number is checked again before anything is loaded.
        if (number < kFirstUser) {
            // Never written into a factory slot.
            Platform::TellUser(Platform::NoWindow, QObject::tr("1 to 4095 are factory slots"));
            break;
        }
        Commands::Run(N::ProgramLoad, number, channel);
        break;
    case 5:
        // A factory program is refused with a word there.
        Commands::Run(N::DeleteStoredObject, owner, kProgramType, number);
        break;
    case 9:
        Commands::Run(N::ProgramControlMapOf, int(number), channel);
        break;
    case 10:
        // The program as the instrument holds it now: read first ("Receiving
        // Program..."), filed from the working copy once it has arrived.
        ModelOutbound::current().readObject(codeOf(TransferOperation::AddProgramToLibrary), -1, 0, 0, number);
        break;
    case 11:
        Commands::Run(N::ProgramProperties, number);
        break;
    default:
        break;
    }
}

// Follows PopUpPrgInBank with fewer entries: a factory multi can only be copied, and there are no
// library, info or properties entries. The label of an empty slot holds just the number, but the
// menu for such a slot does not use it.
int PopUpSetupInBank(QWidget* owner, int64_t id, int x, int y) {
    CurX = x;
    CurY = y;
    auto store = Declaration_Module::NQ1OBJ;
    if (!store || id < 1 || id > NQ1Class::kLastNumber)
        return 0;
    const ObjMultiClass* multi = NQ1Class::At(store->Multi, id);
    const bool present = multi != nullptr && multi->OK();
    const QString label =
        QStringLiteral(" %1 %2").arg(id).arg(present ? QString::fromLatin1(multi->Name()) : QString());
    // The copy buffer is asked for multis by the letter 'M'. No answer counts as nothing copied.
    const QByteArray copied = Commands::Call(N::CopyBuffer, 'M').value_or(QByteArray());
    std::vector<MenuEntry> entries;
    if (id < kFirstUser) {
        if (!present)
            return 0;
        entries = {MenuEntry::Item(QStringLiteral("Copy ") + label, 1)};
    } else if (!present) {
        entries = {pasteEntry(copied, "Multi"),
                   MenuEntry::Item(QStringLiteral("Load/Write Multi from File"), 4)};
    } else {
        entries = {MenuEntry::Item(QStringLiteral("Copy ") + label, 1),
                   pasteEntry(copied, "Multi"),
                   MenuEntry::Item(QStringLiteral("Rename ") + label, 6),
                   MenuEntry::Separator(),
                   MenuEntry::Item(QStringLiteral("Load/Write Multi from File"), 4),
                   MenuEntry::Item(QStringLiteral("Save ") + label + QStringLiteral(" As..."), 3),
                   MenuEntry::Separator(),
                   MenuEntry::Item(QStringLiteral("Delete ") + label, 5)};
    }
    const int tag = chooseAtPointer(owner, std::move(entries));
    // As with programs, rename goes back to the caller and the other tags are carried out here.
    if (tag != 0 && tag != 6)
        HandlerPopUpSetupInBank(tag, id, owner);
    return tag;
}

// Handles one multi. Its tags are separate from those of HandlerPopUpSetupBank: 3 saves an
// arrangement here but transmits all multis there.
void HandlerPopUpSetupInBank(int tag, int64_t id, QObject* owner) {
    switch (tag) {
    case 1:
        Commands::Run(Commands::Names::StoredObjectFunction, kMultiType, 1, int(id));
        break;
    case 2:
        Commands::Run(Commands::Names::StoredObjectFunction, kMultiType, 2, int(id));
        break;
    case 3:
        Commands::Run(N::MultiArrangementSave, id);
        break;
    case 4:
        // This check is needed because PopUpSetupFile offers loading for the current multi without
        // looking at its number, which may be a factory one.
        if (id >= kFirstUser)
            Commands::Run(N::MultiArrangementLoad, id);
        else
            Platform::TellUser(Platform::NoWindow, QObject::tr("Multi %1 is a factory multi: an arrangement is loaded and written "
                                           "into a user multi (%2 and up). Choose a user multi first.")
                                   .arg(id)
                                   .arg(kFirstUser));
        break;
    case 5:
        // A factory multi is refused with a word there.
        Commands::Run(N::DeleteStoredObject, owner, kMultiType, id);
        break;
    default:
        break;
    }
}

// The bank is used only to propose a name when saving; the load and the object loader do not
// depend on it.
void PopUpPrgFile(int64_t bank, QPoint at) {
    const int tag =
        choose({MenuEntry::Item(QStringLiteral("Load User Program Data "), 500),
                MenuEntry::Item(QStringLiteral("Save User Program Data "), 600), MenuEntry::Separator(),
                MenuEntry::Item(QStringLiteral("Program Object Loader "), 900)},
               at);
    if (tag != 0)
        HandlerPopUpBank(bank, tag);
}

void PopUpPrgMIDI(int64_t bank, QPoint at) {
    const int tag = choose({MenuEntry::Item(QStringLiteral("Receive USER programs "), 200),
                            MenuEntry::Item(QStringLiteral("Send USER programs "), 300)},
                           at);
    if (tag != 0)
        HandlerPopUpBank(bank, tag);
}

// The bank matters only to 600, for the proposed file name, and to 700, for the range to empty.
// Receive and transmit cover the user programs as a whole and ignore it.
void HandlerPopUpBank(int64_t bank, int tag) {
    switch (tag) {
    case 200:
        // The argument selects what the bulk commands move: 1 for programs here, 8 for multis in
        // HandlerPopUpSetupBank.
        Commands::Call(N::BulkReceive, 1);
        break;
    case 300:
        Commands::Call(N::BulkTransmit, 1);
        break;
    case 500:
        // The load repaints and offers to transmit (AfterBankLoad).
        NQ1_File_Module::LoadTo_Bank_Program_USER(true, QString(), true);
        break;
    case 600:
        NQ1_File_Module::Save_Bank_Program_USER(true, userBankName(bank));
        break;
    case 700:
        InitializeProgramBank(bank);
        break;
    case 900:
        openLoaderOnCurrentProgram();
        break;
    default:
        break;
    }
}

// Works on the store alone and sends nothing. It returns false without any change when there is no
// store or the user declines, and true once the programs have been replaced.
bool InitializeProgramBank(int64_t bank) {
    auto store = Declaration_Module::NQ1OBJ;
    if (!store)
        return false;
    // Banks count from 0 and programs from 1, so bank 0 covers 1 to 128 and bank 32 covers 4097 to
    // 4224.
    const int64_t first = bank * 128 + 1;
    // Emptying drops the programs for good: the user says so first.
    if (!Platform::AskUser(Platform::NoWindow, QStringLiteral("Empty the programs %1 to %2 in the editor's store?\n"
                                          "Nothing is sent to the instrument.")
                               .arg(first)
                               .arg(first + 127)))
        return false;
    // The range is clipped to the last number and to the size of the store: bank 63 would run up
    // to 8192. Each slot gets a new empty object and not a null pointer, so code that reads the
    // slot still finds an object, and anyone holding the old one keeps it intact.
    for (int64_t n = first; n <= first + 127 && n <= NQ1Class::kLastNumber; ++n)
        if (n >= 0 && n < int64_t(store->Program.size()))
            store->Program[size_t(n)] = std::make_shared<ObjProgramClass>();
    // One signal with -1 in place of a number stands for the whole type, instead of one signal for
    // each program.
    emit ModelNotifications::instance().storedObjectChanged(kProgramType, -1);
    return true;
}

void PopUpSetupFile(QPoint at) {
    const int64_t n = Declaration_Module::CUR_SetNo;
    const int tag =
        choose({MenuEntry::Item(QStringLiteral("Load Multi User Data"), 5),
                MenuEntry::Item(QStringLiteral("Save Multi User Data"), 6), MenuEntry::Separator(),
                MenuEntry::Item(QStringLiteral("Load/Write Multi Arrangement from File"), 4),
                MenuEntry::Item(QStringLiteral("Save Multi Arrangement As..."), 3)},
               at);
    // The menu mixes two sets of tags. 3 and 4 concern the current multi and go to the
    // single-multi handler, while 5 and 6 concern the whole bank. Sending 3 to the bank handler
    // would start a transmission instead of a save.
    if (tag == 4 || tag == 3)
        HandlerPopUpSetupInBank(tag, n);
    else if (tag == 5 || tag == 6)
        HandlerPopUpSetupBank(tag);
}

void PopUpSetupMIDI(QPoint at) {
    const int tag =
        choose({MenuEntry::Item(QStringLiteral("Receive Multi All  Data"), 2), MenuEntry::Separator(),
                MenuEntry::Item(QStringLiteral("Send Multi All Data "), 3)},
               at);
    // Here 3 does mean transmit, because both entries use the tags of the bank handler.
    if (tag != 0)
        HandlerPopUpSetupBank(tag);
}

// Acts on all multis at once, except for 8, which opens the arrangement window on the current
// multi.
void HandlerPopUpSetupBank(int tag) {
    switch (tag) {
    case 2:
        Commands::Call(N::BulkReceive, 8);
        break;
    case 3:
        Commands::Call(N::BulkTransmit, 8);
        break;
    case 5:
        NQ1_File_Module::LoadTo_Bank_Setup(true, QString(), true);
        break;
    case 6:
        NQ1_File_Module::Save_Bank_Obj(15, true, QString());
        break;
    case 7:
        InitializeSetupBank();
        break;
    case 8:
        Commands::Run(N::MultiArrangementWindow, int64_t(Declaration_Module::CUR_SetNo));
        break;
    default:
        break;
    }
}

// Unlike InitializeProgramBank this has no bank to limit it: after the question, every multi from
// number 1 up is replaced by an empty one, the factory numbers included. Slot 0 is left alone.
bool InitializeSetupBank() {
    auto store = Declaration_Module::NQ1OBJ;
    if (!store)
        return false;
    if (!Platform::AskUser(Platform::NoWindow, QStringLiteral("Empty every multi in the editor's store?\n"
                                          "Nothing is sent to the instrument.")))
        return false;
    for (int64_t n = 1; n <= NQ1Class::kLastNumber && n < int64_t(store->Multi.size()); ++n)
        store->Multi[size_t(n)] = std::make_shared<ObjMultiClass>();
    emit ModelNotifications::instance().storedObjectChanged(kMultiType, -1);
    return true;
}

// Announces the change before asking, so the lists can already show the loaded data while the
// question is open. Only a clear Yes starts the transmission. The kinds are 10 for programs, 15
// for multis and 1 for algorithms; for other kinds nothing happens.
void AfterBankLoad(int fileKind) {
    auto& hub = ModelNotifications::instance();
    switch (fileKind) {
    case 10:
        emit hub.storedObjectChanged(kProgramType, -1);
        if (Platform::AskInBox(Platform::NoWindow, QStringLiteral("Transmit Program Data to USER Bank \n"
                                              "This will replace existing programs in USER Bank."),
                               true) == Platform::UserPrompt::kBoxYes)
            Commands::Call(N::BulkTransmit, 1);
        break;
    case 15:
        emit hub.storedObjectChanged(kMultiType, -1);
        if (Platform::AskInBox(Platform::NoWindow, QStringLiteral("Transmit Multi Data?\nThis may replace existing Multis."),
                               true) == Platform::UserPrompt::kBoxYes)
            Commands::Call(N::BulkTransmit, 8);
        break;
    case 1:
        // The signal goes out in every case, whereas the question depends on the window test below
        // it.
        emit hub.storedObjectChanged(codeOf(ObjectType::Algorithm), -1);
        // Offered only to the user who loads from the algorithm bank window.
        if (Declaration_Module::ALGBank_Win > 0 &&
            Platform::AskInBox(Platform::NoWindow,
                QStringLiteral("Transmit Alg User Data?\nThis may replace existing User Algs."), true) ==
                Platform::UserPrompt::kBoxYes)
            Commands::Call(N::BulkTransmit, 200);
        break;
    default:
        break;
    }
}

void PopUpMainFile(QPoint at) {
    // Mode 1 means multis are shown, and any other mode gets the program menu. The bank is the
    // current channel's program divided by 128 without remainder, so program 4100 gives bank 32
    // and the proposed name "USER Bank 1".
    if (Win_Manage_Module::NQ1_Mode == 1)
        PopUpSetupFile(at);
    else
        PopUpPrgFile(Declaration_Module::CUR_Prg[size_t(Declaration_Module::CUR_CHANNEL)] / 128, at);
}

void PopUpMainMIDI(QPoint at) {
    // The choice is made as in PopUpMainFile. The bank is passed along too, although neither of
    // the MIDI tags uses it.
    if (Win_Manage_Module::NQ1_Mode == 1)
        PopUpSetupMIDI(at);
    else
        PopUpPrgMIDI(Declaration_Module::CUR_Prg[size_t(Declaration_Module::CUR_CHANNEL)] / 128, at);
}

} // namespace Menu_Module
