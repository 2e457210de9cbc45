#include "editors/multi/Setup_Menu_Module.h"

#include "app/Declaration_Module.h"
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
#include "windows/main/LCDClass.h"

#include <QObject>

namespace Setup_Menu_Module {

namespace {

namespace D = Declaration_Module;

void mark(int channel, bool edited) {
    if (channel >= 0 && channel < int(ProgramEdited.size()))
        ProgramEdited[size_t(channel)] = edited;
}

// Copies the stored program into the channel's edit program, unless the user
// keeps the edits that program holds.
void bringProgram(int zone, int64_t number) {
    const auto& store = D::NQ1OBJ;
    const ObjProgramClass* stored = store ? NQ1Class::At(store->Program, number) : nullptr;
    if (!stored || !stored->OK())
        return;
    if (ProgramEdited[size_t(zone)] &&
        !Platform::AskUser(QStringLiteral("The program on channel %1 has edits that are not stored. "
                                          "Replace them with program %2?")
                               .arg(zone + 1)
                               .arg(number)))
        return;
    if (stored->Bring_Program_Obj(zone, number)) {
        VP_Module::Decode_EditProgram(zone);
        mark(zone, false);
    }
}

} // namespace

QString SelectPrgForSetup(int zone, int64_t number) {
    if (zone < 0 || zone > 15)
        return QString();
    const QString line1 = Setup_Module::Let_Setup_Label(1, number);
    bringProgram(zone, number);
    if (zone == D::CUR_CHANNEL)
        if (SetupWin* w = SetupWin::ifOpen())
            w->ZonePanel()->LCD()->SetCaptions(SetupZoneCon::ProgramTexts(number), 0, 0);
    return line1;
}

void StartUp() {
    static QObject context;
    static bool following = false;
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

} // namespace Setup_Menu_Module
