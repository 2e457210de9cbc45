// The file history, read at every start: each line a file, no empty one.
#include "FuzzSupport.h"

#include "app/PreferencesFile.h"
#include "state/Declaration_Module.h"
#include "state/Migration_Module.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

// The first byte chooses the file's name (an older version's ends in a
// carriage return); the rest is its content.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QString folder = Migration_Module::app_Pref_Path();
    const QString names[] = {folder + "nq1files.log", folder + "nq1files.log\r"};
    for (const QString& name : names)
        QFile::remove(name);
    Fuzz::Write(names[data[0] & 1], Fuzz::Bytes(data + 1, size - 1));
    MacModule::FileHistory(QStringLiteral("R"));
    for (const QString& line : Declaration_Module::NQ1_File_Hist)
        if (line.isEmpty())
            Fuzz::Failed("the file history holds an empty line", Fuzz::Bytes(data, size));
    Declaration_Module::NQ1_File_Hist.clear();
    return 0;
}
