/*
 * Brings a program assigned to a zone into that channel's edit program, and builds and serves the
 * multi editor's File, Edit and MIDI menus. StartUp links it to the model: parameter changes set a
 * channel's flag in ProgramEdited, and a newly selected program clears it. SelectPrgForSetup, run
 * by the assignment command, relies on these flags to ask before edits are lost. Each menu has a
 * builder, a PopUp function that shows it and a Handler that carries out the choice, so a Handler
 * can also be called without the menu.
 */
#include "editors/multi/Setup_Menu_Module.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "editors/multi/WinCopyZone.h"
#include "librarian/CommandModule.h"
#include "model/EditObjects.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "editors/multi/SetupWin.h"
#include "editors/multi/SetupZoneCon.h"
#include "editors/multi/Setup_Module.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ObjProgramClass.h"
#include "params/VP_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QObject>

namespace Setup_Menu_Module {

namespace {

namespace D = Declaration_Module;

// Channel numbers arrive from model signals, so one outside 0..15 is ignored rather than used as
// an index.
void mark(int channel, bool edited) {
    if (channel >= 0 && channel < int(ProgramEdited.size()))
        ProgramEdited[size_t(channel)] = edited;
}

// Copies the stored program into the channel's edit program, unless the user
// keeps the edits that program holds.
void bringProgram(int zone, int64_t number) {
    const auto& store = D::NQ1OBJ;
    const ObjProgramClass* stored = store ? NQ1Class::At(store->Program, number) : nullptr;
    // A program that is absent or not OK leaves the edit program and its flag untouched, and no
    // question is asked.
    if (!stored || !stored->OK())
        return;
    // Asks only when there are edits to lose. Zones count from 0 but the user sees them from 1:
    // zone 4 is named channel 5 in the question.
    if (ProgramEdited[size_t(zone)] &&
        !Platform::AskUser(Platform::NoWindow, QStringLiteral("The program on channel %1 has edits that are not stored. "
                                          "Replace them with program %2?")
                               .arg(zone + 1)
                               .arg(number)))
        return;
    // The flag is cleared only after a successful copy; after a failure the old edits still count
    // as unsaved.
    if (stored->Bring_Program_Obj(zone, number)) {
        VP_Module::Decode_EditProgram(zone);
        mark(zone, false);
    }
}

} // namespace

QString SelectPrgForSetup(int zone, int64_t number) {
    if (zone < 0 || zone > 15)
        return QString();
    // The text and the display below do not depend on the answer given in bringProgram: the zone
    // has the new program number even if the user keeps the old edit program.
    const QString line1 = Setup_Module::Let_Setup_Label(1, number);
    bringProgram(zone, number);
    // Uses ifOpen, so an assignment does not create the window, and leaves the display alone while
    // it shows another zone.
    if (SetupWin* w = SetupWin::ifOpen(); w && w->Zone() == ZoneRef{zone})
        w->ZonePanel()->LCD()->SetCaptions(SetupZoneCon::ProgramTexts(number), 0, 0);
    return line1;
}

void StartUp() {
    static QObject context;
    static bool following = false;
    // The connections are made once only, as a second set would run each handler twice. A later
    // call just binds the command again.
    if (following) {
        Commands::Register(Commands::Names::MultiProgramAssigned, nullptr,
                           [](int zone, int64_t number) { SelectPrgForSetup(zone, number); });
        return;
    }
    following = true;
    auto& hub = ModelNotifications::instance();
    QObject::connect(&hub, &ModelNotifications::layerParameterChanged, &context,
                     [](int channel, int, int) { mark(channel, true); });
    QObject::connect(&hub, &ModelNotifications::commonParameterChanged, &context,
                     [](int channel, int) { mark(channel, true); });
    QObject::connect(&hub, &ModelNotifications::organParameterChanged, &context,
                     [](int channel, int) { mark(channel, true); });
    // A program chosen on a channel replaces its edits.
    QObject::connect(&hub, &ModelNotifications::programSelected, &context,
                     [](int channel, int) { mark(channel, false); });
    Commands::Register(Commands::Names::MultiProgramAssigned, nullptr,
                       [](int zone, int64_t number) { SelectPrgForSetup(zone, number); });
}

// ---------------------------------------------------------------- the editor's menus

MenuTree FileMenu() {
    MenuTree menu;
    // Stands for "nothing chosen", so no entry of these menus may use 0 as its number.
    menu.dismissed = 0;
    const MultiClass* multi = EditObjects::Read().multi();
    // The current name goes into the entry: a multi called "Live" gives "Save Live As...". With no
    // multi the name is empty.
    const QString name = multi ? QString::fromLatin1(multi->getName()) : QString();
    menu.entries = {MenuEntry::Item(QStringLiteral("Save ") + name + QStringLiteral(" As..."), 1),
                    MenuEntry::Item(QStringLiteral("Load Multi from file"), 2), MenuEntry::Separator(),
                    MenuEntry::Item(QStringLiteral("Initial Multi"), 3)};
    return menu;
}

MenuTree ZoneEditMenu(int zone) {
    MenuTree menu;
    menu.dismissed = 0;
    MenuEntry paste = MenuEntry::Item(QStringLiteral("Paste Zone "), 1200);
    // Greyed out until a zone has been copied. The menu is built at each opening, so this follows
    // the latest copy.
    paste.enabled = !Copy_Module::Copy_Zone.isEmpty();
    menu.entries = {MenuEntry::Item(QStringLiteral("Copy Zone %1").arg(zone + 1), 700), paste,
                    MenuEntry::Item(QStringLiteral("Paste Zone from other Multi"), 1300)};
    return menu;
}

MenuTree MIDIMenu() {
    MenuTree menu;
    menu.dismissed = 0;
    menu.entries = {MenuEntry::Item(QStringLiteral("Receive Current Multi"), 1)};
    return menu;
}

void PopUpFile(QWidget* owner, int, QPoint at) {
    if (const int choice = FileMenu().Exec(owner, at); choice != 0)
        HandlerPopUpFile(choice);
}

void PopUpZoneEdit(QWidget* owner, int zone, QPoint at) {
    if (const int choice = ZoneEditMenu(zone).Exec(owner, at); choice != 0) {
        // Handles the choice before the flag is set; a dismissed menu does neither.
        HandlerPopUp_ZoneEdit(zone, choice);
        // Every choice may have changed the multi, also one that only opened a window
        // (the paste from another multi goes on there): leaving multi mode asks to save.
        Win_Manage_Module::SetupHasChanged = true;
    }
}

void PopUpMIDI(QWidget* owner, int zone, QPoint at) {
    if (const int choice = MIDIMenu().Exec(owner, at); choice != 0)
        HandlerPopUpMIDI(zone, choice);
}

void HandlerPopUpFile(int choice) {
    namespace N = Commands::Names;
    switch (choice) {
    case 1:
        Commands::Run(N::MultiArrangementSave, int64_t(D::CUR_SetNo));
        break;
    case 2:
        Commands::Run(N::MultiArrangementLoad, int64_t(D::CUR_SetNo));
        break;
    case 3:
        CommandModule::Select_Setup(128);
        break;
    default:
        break;
    }
}

void HandlerPopUp_ZoneEdit(int zone, int choice) {
    switch (choice) {
    case 700:
        if (SetupWin* w = SetupWin::ifOpen())
            w->Set_No_Dump(true);
        Copy_Module::CALL_Zone_Copy(0, zone);
        break;
    case 1200: {
        // Copies the zone data into a block of its own for the paste. With nothing copied or no
        // edit multi the choice ends silently.
        MemoryBlock block = MemoryBlock::fromByteArray(Copy_Module::CopiedZoneBlock());
        MultiClass* multi = EditObjects::Get().multi();
        if (block.isEmpty() || !multi)
            break;
        // Sets the changed flag here as well, for callers that reach this handler without going
        // through PopUpZoneEdit.
        if (multi->Function_Paste_Zone(zone, block))
            Win_Manage_Module::SetupHasChanged = true;
        else
            Platform::TellUser(Platform::NoWindow, QStringLiteral("The copied zone could not be pasted into zone %1: nothing changed.")
                                   .arg(zone + 1));
        break;
    }
    case 1300:
        // The window opened next takes the activation from the multi editor, which would otherwise
        // ask the instrument for the multi's summary. The flag must therefore be set first.
        if (SetupWin* w = SetupWin::ifOpen())
            w->Set_No_Dump(true);
        WinCopyZone::instance().ShowMeType(zone);
        break;
    default:
        break;
    }
}

// The zone is not used, because the request is for the whole multi.
void HandlerPopUpMIDI(int, int choice) {
    if (choice == 1)
        ModelOutbound::current().readObject(4010, 10, 0, 0, 0);
}

} // namespace Setup_Menu_Module
