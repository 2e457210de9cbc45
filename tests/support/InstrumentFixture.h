#pragma once

#include "app/App.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace StartedProgram {

// The real start-up connected to a fake instrument that speaks dumps, on the
// loopback, with the working copies neither read nor written and the user's
// answers recorded. A test may put parts on the instrument in BeforeStart().
// The windows a test names are closed before the program is.
class WithInstrument : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.setIdentity(LoopbackBackend::Identity::Names);
        device = rig.loop.createClient("device");
        synth = std::make_unique<DumpInstrument>(*device);
        BeforeStart();
        OpenWithInstrumentPorts();
    }
    void TearDown() override {
        for (QWidget* w : WindowsToClose())
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Close();
    }
    virtual void BeforeStart() {}
    virtual std::vector<QWidget*> WindowsToClose() { return {}; }

    // What the instrument took since the last call (at least atLeast messages,
    // or what came within two seconds), in upper-case hex.
    // The sanitizer build runs the program several times slower: what it waits
    // for in vain it waits for longer.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr int kSlowdown = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr int kSlowdown = 3;
#else
    static constexpr int kSlowdown = 1;
#endif
#else
    static constexpr int kSlowdown = 1;
#endif
    std::vector<std::string> Received(size_t atLeast) {
        MidiRig::waitFor([&] { return synth->received().size() >= m_mark + atLeast; }, 2000 * kSlowdown);
        std::vector<std::string> out;
        for (size_t i = m_mark; i < synth->received().size(); ++i)
            out.push_back(synth->received()[i].toHex(' ').toUpper().toStdString());
        m_mark = synth->received().size();
        return out;
    }
    // What came so far is not counted by the next Received().
    void SkipReceived() { m_mark = synth->received().size(); }

    MidiRig rig;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<DumpInstrument> synth;
    RecordingPrompt user;
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<int> timeout{StartUpHandshake::TimeoutMs, 100};

private:
    size_t m_mark = 0;
};

} // namespace StartedProgram
