#pragma once

#include "app/App.h"
#include "files/NQ1_File_Module.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "support/MidiRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace StartedProgram {

// The real start-up against an instrument on the loopback, with the working
// copies neither read nor written and the user's answers recorded. The
// windows a test names are closed before the program is.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.addDestination("Synth", "Vantrell");
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    }
    void TearDown() override {
        for (QWidget* w : WindowsToClose())
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Close();
    }
    virtual std::vector<QWidget*> WindowsToClose() { return {}; }

    MidiRig rig;
    RecordingPrompt user;
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

} // namespace StartedProgram
