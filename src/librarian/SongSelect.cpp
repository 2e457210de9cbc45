/*
 * Opens one song chooser window for three kinds of target and writes the picked song number into
 * the parameter that asked for it. A registered command reaches ShowMe, which records the code,
 * channel and zone. A later pick arrives in ApplyToTarget, which uses that record to find the
 * control and puts the number into it. SongSelect_Win in Declaration_Module is 1 from construction
 * until the window closes.
 */
#include "librarian/SongSelect.h"

#include "state/Declaration_Module.h"
#include "editors/master/New_MasterModule.h"
#include "midi/ProtocolCodes.h"
#include "params/New_ProgramModule.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QCloseEvent>

namespace {

// Songs run from 4096 to 8191 here, the same range WriteObj uses when it stores one.
constexpr ObjectChooser::Kind kSongs{int(ObjectType::Song), "All Songs:", 4096, 8191, 20, "All Songs:", 1};

} // namespace

SongSelect& SongSelect::instance() {
    if (SongSelect* open = ifOpen())
        return *open;
    return *new SongSelect();
}

void SongSelect::StartUp(QObject* owner) {
    Commands::Register(Commands::Names::SongChooser, owner, [](const QString& code, int channel, int zone) {
        instance().ShowMe(code, channel, zone, 0, 0);
    });
}

SongSelect::SongSelect() : EditorWindow(kSongs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Song Select"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // Modal without a nested loop: the opener returns at once, and the other
    // windows stay out of reach until the chooser closes.
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(600, 32000);
    resize(kWidth, kHeight);
    SetForgetsEditAddress();
    GridShow_Type(1);
    ResizeMe();
    Declaration_Module::SongSelect_Win = 1;
}

SongSelect::~SongSelect() {
    Declaration_Module::SongSelect_Win = 0;
}

// The target is recorded before the window is shown, because ApplyToTarget gets only a song number
// and takes the rest from these members. The code is compared without regard to case. Zones count
// from 0, so zone 0 reads "Zone 1" in the title, and an unknown code leaves the title as it was.
void SongSelect::ShowMe(const QString& code, int64_t channel, int64_t zone, int64_t bank, int64_t program) {
    MBn = bank;
    MPr = program;
    MyChannel = channel;
    C_Layer = zone;
    TypeX = code;
    if (code.compare(QLatin1String("SSSR"), Qt::CaseInsensitive) == 0)
        setWindowTitle(QStringLiteral("Select Song for Riff (Zone %1 )").arg(zone + 1));
    else if (code.compare(QLatin1String("PRGR"), Qt::CaseInsensitive) == 0)
        setWindowTitle(QStringLiteral("Select Song for Program"));
    else if (code.compare(QLatin1String("MSTS"), Qt::CaseInsensitive) == 0)
        setWindowTitle(QStringLiteral("Select Song for Master Default Sequence"));
    show();
    raise();
    activateWindow();
    Grid()->reDraw(false);
}

void SongSelect::ApplyToTarget(int64_t n) {
    // Splits the number into a bank of 128 and a position in it: 5000 gives bank 39 and program 8.
    // The control below still gets the undivided number.
    MBn = n / 128;
    MPr = n - 128 * MBn;
    VtXVirPRGCont* c = nullptr;
    int64_t channel = 0, index = 0;
    if (TypeX.compare(QLatin1String("SSSR"), Qt::CaseInsensitive) == 0) {
        const auto& rows = New_SetupModule::MLT_RIFF;
        c = rows.size() > 260 ? rows[260].get() : nullptr;
        // The riff is addressed by zone with channel 0, the program's song by channel with index
        // 0, and the master default by neither. An unknown code leaves c null, so nothing is
        // written.
        index = C_Layer;
    } else if (TypeX.compare(QLatin1String("PRGR"), Qt::CaseInsensitive) == 0) {
        c = New_ProgramModule::VTXCOM[8].get();
        channel = MyChannel;
    } else if (TypeX.compare(QLatin1String("MSTS"), Qt::CaseInsensitive) == 0) {
        // Only where the global settings provide a default-song control.
        c = New_MasterModule::Slot(32);
    }
    if (c)
        c->PutValue(channel, index, n);
}

void SongSelect::closeEvent(QCloseEvent* event) {
    // Cleared here as well as in the destructor, since deletion on close is deferred to the event
    // loop and the flag would otherwise stay 1 until then.
    Declaration_Module::SongSelect_Win = 0;
    QWidget::closeEvent(event);
}

void SongSelect::onActivated() {
    Grid()->setFocus();
}
