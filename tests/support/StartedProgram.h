#pragma once

#include "app/App.h"
#include "app/WorkingCopyWatch.h"
#include "files/NQ1_File_Module.h"
#include "midi/IOClass.h"
#include "midi/InstrumentReturn.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_IO.h"
#include "midi/ObjectModule.h"
#include "midi/Write_Module.h"
#include "model/WriteStore.h"
#include "platform/MenuBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace StartedProgram {

// The real start-up with the instrument's ports saved in the settings file.
inline void OpenWithInstrumentPorts() {
    MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_OUT_STRING = ":NQ2 SE";
    MIDI_Module::ReadWriteMIDI("W");
    MIDI_Module::MIDI_IN_STRING.clear();
    MIDI_Module::MIDI_OUT_STRING.clear();
    App::Open_Editor();
    ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
}

// Closes what the real start-up opened: the main window (its menu bar is
// kept for the run, so it must not go with the window) and, when
// `closeMidi`, the MIDI connection the main window asked who is there through.
inline void Close(bool closeMidi = true) {
    WriteStore::ForgetUnconfirmedStores(); // no late acknowledgement reaches the next test
    InstrumentReturn::Forget();            // nor the windows' "first answered" call still to come
    WorkingCopyWatch::Stop();              // nor a watch on files the next test replaces
    if (QMainWindow* w = App::MainWindow()) {
        if (Platform::MenuBar* bar = App::MenuBar(); bar && bar->widget())
            bar->widget()->setParent(nullptr);
        delete w;
    }
    if (closeMidi && MIDI_IO::exists())
        delete &MIDI_IO::instance();
}

// Closes a started program that moved objects: its transfers end first (a
// repeat request or a send spool left armed would run into the next test),
// then the program, and its working copies go with the load it made.
inline void CloseAfterTransfers() {
    if (auto engine = ObjectModule::I_O_I)
        engine->RepeatReqestCancel();
    Write_Module::SendSpool.reset();
    Write_Module::SendSpoolON = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Close();
    NQ1_File_Module::ForgetLoad();
    QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
}

} // namespace StartedProgram
