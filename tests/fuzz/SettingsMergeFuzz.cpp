// The preferences file and the MIDI settings file changed on disk between
// the program's read and its write (by a hand or another run): the write
// merges the program's one change into the file as it finds it. The change
// reads back, and the merged file read and written again stays as it is.
#include "FuzzSupport.h"

#include "app/PreferencesFile.h"
#include "midi/MIDI_Module.h"
#include "platform/WritesBeside.h"
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "state/Migration_Module.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {

struct File {
    const char* what;
    QString path;
    std::function<void(const QString&)> readWrite;
    QString* changed; // the value the program changes between its read and its write
};

void written(const File& f) {
    f.readWrite(QStringLiteral("W"));
    if (!Platform::WritesBeside::Wait(10000))
        Fuzz::Failed("the settings writer did not finish", f.path.toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    MacModule::INI_FILE = QStringLiteral("vspov4lb4emc.ini");
    return 0;
}

// The first byte chooses the file (odd: the MIDI settings), the next four
// (little-endian) the length of the file the program reads; the rest is the
// file as the write finds it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5)
        return 0;
    uint32_t length = 0;
    std::memcpy(&length, data + 1, 4);
    const QByteArray rest = Fuzz::Bytes(data + 5, size - 5);
    const QByteArray read = rest.left(qsizetype(std::min<uint32_t>(length, uint32_t(rest.size()))));
    const QByteArray onDisk = rest.mid(read.size());
    const File f = data[0] & 1
                       ? File{"the MIDI settings file", MIDI_Module::SettingsFilePath(),
                              MIDI_Module::ReadWriteMIDI, &MIDI_Module::MIDI_IN_STRING}
                       : File{"the preferences file", Migration_Module::app_Pref_Path() + MacModule::INI_FILE,
                              [](const QString& mode) { MacModule::ReadWriteIni(mode); },
                              &Declaration_Module::CakePatchFileName};
    Fuzz::Write(f.path, read);
    f.readWrite(QStringLiteral("R"));
    const QString change = QStringLiteral("changed by the program %1").arg(size);
    *f.changed = change;
    Fuzz::Write(f.path, onDisk);
    written(f);
    const QByteArray merged = Fuzz::Read(f.path);
    f.changed->clear();
    f.readWrite(QStringLiteral("R"));
    if (*f.changed != change)
        Fuzz::Failed("the program's change did not survive the merge", merged);
    written(f);
    const QByteArray first = Fuzz::Read(f.path);
    f.readWrite(QStringLiteral("R"));
    written(f);
    if (Fuzz::Read(f.path) != first)
        Fuzz::Broken(f.what, first, Fuzz::Read(f.path));
    Platform::WritesBeside::TakeDamageNotices();
    Platform::WritesBeside::TakeFailures();
    return 0;
}
