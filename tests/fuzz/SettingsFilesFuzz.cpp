// The preferences file and the MIDI settings file: read, written, read
// again. Whatever the input was, what the program wrote reads back as it was
// written (a second write gives the same bytes).
#include "FuzzSupport.h"

#include "app/PreferencesFile.h"
#include "midi/MIDI_Module.h"
#include "state/MacModule.h"
#include "state/Migration_Module.h"
#include "platform/WritesBeside.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace {

QByteArray writtenAfterReading(const QString& path, const std::function<void(const QString&)>& readWrite) {
    readWrite(QStringLiteral("R"));
    readWrite(QStringLiteral("W"));
    if (!Platform::WritesBeside::Wait(10000))
        Fuzz::Failed("the settings writer did not finish", path.toUtf8());
    return Fuzz::Read(path);
}

void roundTrip(const char* what, const QString& path, const QByteArray& input,
               const std::function<void(const QString&)>& readWrite) {
    Fuzz::Write(path, input);
    const QByteArray first = writtenAfterReading(path, readWrite);
    const QByteArray second = writtenAfterReading(path, readWrite);
    if (first != second)
        Fuzz::Broken(what, first, second);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    MacModule::INI_FILE = QStringLiteral("vspov4lb4emc.ini");
    return 0;
}

// The first byte chooses the file; the rest is its content.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray content = Fuzz::Bytes(data + 1, size - 1);
    if (data[0] & 1)
        roundTrip("the MIDI settings file", MIDI_Module::SettingsFilePath(), content, MIDI_Module::ReadWriteMIDI);
    else
        roundTrip("the preferences file", Migration_Module::app_Pref_Path() + MacModule::INI_FILE, content,
                  [](const QString& mode) { MacModule::ReadWriteIni(mode); });
    Platform::WritesBeside::TakeDamageNotices();
    Platform::WritesBeside::TakeFailures();
    return 0;
}
