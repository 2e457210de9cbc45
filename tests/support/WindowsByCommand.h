#pragma once

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "editors/multi/SetupWin.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/MultiFixture.h"
#include "support/ProgramFixtures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// For the tests that walk every window after the real start-up: windows
// opened by their commands, and the objects the instrument would have brought
// them.
namespace WindowsByCommand {

// Lets the windows closed so far go.
inline void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window a command shows, found once the command has run.
template <class W> std::function<QWidget*()> Opens(std::function<void()> command) {
    return [command]() -> QWidget* {
        command();
        return W::ifOpen();
    };
}

// The multi editor from its menu command, on one of its pages (-1: the zone pane alone).
inline std::function<QWidget*()> MultiEditorOn(int page) {
    return [page]() -> QWidget* {
        Commands::Call(Commands::Names::SETUPEDITZones);
        SetupWin* w = SetupWin::ifOpen();
        if (w && page >= 0)
            w->Butt_Click(page);
        return w;
    };
}

// A chooser or library the arpeggiator window opens.
inline std::function<void()> FromArpeggiator(Commands::Name<void()> command) {
    return [command] {
        Commands::Run(Commands::Names::ProgramArpeggiator);
        Commands::Run(command);
    };
}

// A program on a channel's edit buffer, as a reply brings it; a new object each time.
inline void BringProgram(int channel, bool organ) {
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(channel);
    ProgramFixtures::Receive(*program, organ ? ProgramFixtures::OrganProgram() : ProgramFixtures::LayerProgram(3));
    Program_Banks_Module::NQ1EDIT[channel] = program;
    Declaration_Module::RQ8_MODE[channel] = organ;
    program->Display_Common(channel);
    if (organ)
        program->Display_RQ8(channel);
    for (int l = 0; l < (organ ? 1 : 3); ++l)
        program->Display_Layer(channel, l);
}

// An edit multi of active zones over the whole keyboard and velocity range,
// each zone's channel holding a program. The multi editor keeps its current
// zone; a new one starts on zone 1.
inline void BringMulti(int zones) {
    auto multi = std::make_shared<MultiClass>();
    EXPECT_TRUE(multi->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(zones))));
    for (int z = 0; z < zones; ++z) {
        multi->w_MULTI_PAR_VALUE(43, z, 2, 2);
        multi->w_MULTI_PAR_VALUE(43, z, 18, 127);
        multi->w_MULTI_PAR_VALUE(43, z, 35, 127);
    }
    Program_Banks_Module::NQ1SET = multi;
    for (int z = 0; z < zones; ++z)
        BringProgram(z, false);
    if (!SetupWin::ifOpen())
        Declaration_Module::CUR_CHANNEL = 0;
}

// Closes every top-level window but the main window and keep.
inline void CloseOthers(QWidget* keep) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != keep && w != App::MainWindow() && w->isVisible())
            w->close();
    Settle();
}

} // namespace WindowsByCommand
