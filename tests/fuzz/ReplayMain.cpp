// Replays a fuzz target's kept inputs (its seeds and every input a fuzz run
// found and kept) as a test, in every build: the target's own code runs on
// each file of the folders given, in name order. Fails when a folder holds
// no input; a finding aborts, as under libFuzzer.
// Usage: nq2se_fuzz_replay_<target> CORPUS_DIR_OR_FILE...
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR...\n", argv[0]);
        return 2;
    }
    std::vector<QString> folders;
    for (int i = 1; i < argc; ++i)
        folders.push_back(QString::fromLocal8Bit(argv[i]));
    LLVMFuzzerInitialize(&argc, &argv);
    for (const QString& folder : folders) {
        // A file given alone is replayed alone.
        const QStringList names = QFileInfo(folder).isFile()
                                      ? QStringList{QFileInfo(folder).fileName()}
                                      : QDir(folder).entryList(QDir::Files, QDir::Name);
        if (names.isEmpty()) {
            std::fprintf(stderr, "no input in %s\n", qPrintable(folder));
            return 1;
        }
        for (const QString& name : names) {
            QFile file(QFileInfo(folder).isFile() ? folder : QDir(folder).filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s could not be read\n", qPrintable(file.fileName()));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            std::fprintf(stderr, "replaying %s (%lld bytes)\n", qPrintable(name),
                         static_cast<long long>(bytes.size()));
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        }
        std::printf("%s: %lld inputs replayed\n", qPrintable(folder), static_cast<long long>(names.size()));
    }
    return 0;
}
