// Writes the fuzz targets' seed corpus (tests/fuzz/corpus/<target>/) from the
// program's own writers: its banks, working copies, library, settings files,
// pictures and packed dumps, and the replies the tests' fake instrument gives.
// Usage: nq2se_fuzz_corpus CORPUS_DIR
#include "FuzzSupport.h"

#include "app/PreferencesFile.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/Model_Module.h"
#include "model/ObjProgramClass.h"
#include "model/ObjectKinds.h"
#include "platform/Bytes.h"
#include "platform/WritesBeside.h"
#include "state/MacModule.h"
#include "state/Migration_Module.h"
#include "support/FakeInstrument.h"
#include "support/FakeObjectProtocol.h"
#include "support/StoreFiller.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>

#include <array>
#include <cstdio>

namespace F = NQ1_File_Module;

namespace {

QString g_root;

// One seed: its name is its content's hash, as libFuzzer names inputs.
void seed(const char* target, const QByteArray& bytes) {
    const QString dir = g_root + "/" + target;
    QDir().mkpath(dir);
    Fuzz::Write(dir + "/seed-" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16),
                bytes);
}

QByteArray chosen(int choice, const QByteArray& bytes) {
    return QByteArray(1, static_cast<char>(choice)) + bytes;
}

// A bank's text up to the record of lastId and from its closing tag on: the
// writer writes every id, and a seed needs but a few of them.
QByteArray shortBank(const QByteArray& text, int typeId, int lastId, const char* bankClose = nullptr) {
    const ObjectKind* kind = ObjectKinds::Find(typeId);
    if (!kind || !kind->recordClose || !kind->bankClose)
        return text;
    const QByteArray close = QByteArray(kind->recordClose) + F::Digits(lastId, 4);
    const qsizetype cut = text.indexOf(close);
    const qsizetype end = text.lastIndexOf(bankClose ? bankClose : kind->bankClose);
    if (cut < 0 || end < cut)
        return text;
    return text.left(cut + close.size()) + text.mid(end);
}

QByteArray written(const QString& path, void (*write)()) {
    write();
    Platform::WritesBeside::Wait(10000);
    return Fuzz::Read(path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    Fuzz::Start();

    // The settings files as the program writes them.
    MacModule::INI_FILE = QStringLiteral("vspov4lb4emc.ini");
    seed("settings_files", chosen(0, written(Migration_Module::app_Pref_Path() + MacModule::INI_FILE,
                                             [] { MacModule::ReadWriteIni(QStringLiteral("W")); })));
    seed("settings_files",
         chosen(1, written(MIDI_Module::SettingsFilePath(), [] { MIDI_Module::ReadWriteMIDI(QStringLiteral("W")); })));

    // Every kind's bank of two objects: as a working copy, a bank file and a
    // record walk.
    NQ1Class store;
    StoreFiller::Fill(store, std::array{2, 3, 4097});
    constexpr std::array kWorkingCopies{138, 155, 156, 149, 112, 133, 164, 163, 168, 174, 103, 151};
    for (size_t i = 0; i < kWorkingCopies.size(); ++i)
        seed("bank_files", chosen(static_cast<int>(i), shortBank(F::BankText(store, kWorkingCopies[i]), kWorkingCopies[i], 3)));
    constexpr std::array kBankFiles{1, 3, 17, 18, 19, 20, 21, 195, 197};
    for (size_t i = 0; i < kBankFiles.size(); ++i) {
        int choice = 128;
        while (static_cast<size_t>(choice) % kBankFiles.size() != i)
            ++choice;
        const int typeId = F::TypeOfFileKind(kBankFiles[i]);
        seed("bank_files", chosen(choice, shortBank(F::BankText(store, typeId), typeId, 3)));
    }
    seed("bank_files", chosen(250, shortBank(F::UserProgramBankText(store), 138, 4097, "<ProgUBank")));
    const auto kinds = ObjectKinds::All();
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].bankOpen && F::KindOf(kinds[i].typeId()))
            seed("records", chosen(static_cast<int>(i),
                                   shortBank(F::BankText(store, kinds[i].typeId()), kinds[i].typeId(), 3)));
    F::ModBox a{1, 2, 3}, b{4}, c{}, d{127};
    seed("records", chosen(100, F::S_Format_nQ1_AlgFun("12345678", a, b, c, d)));
    seed("records", chosen(200, shortBank(F::BankText(store, 138), 138, 3)));

    // The program library with two programs.
    for (int category : {0, 5}) {
        ObjProgramClass program;
        program.DATA = ObjProgramClass::DefaultImage();
        program.ReName(category ? "Second" : "First");
        Lib_Prg_Module::AppendToLibLg(program, category);
    }
    seed("program_library", Lib_Prg_Module::F_Collect_Library_Program());
    Lib_Prg_Module::Clear();

    // Pictures in the formats the program reads, under each name it reads.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    int name = 0;
    for (const char* format : {"PNG", "BMP", "JPEG"}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        seed("pictures", chosen(name++, buffer.data()));
    }

    // What reaches the MIDI input: the identity reply, a packed dump under
    // the instrument's header, notes with running status, controllers and a
    // clock between the pieces of a SysEx; each cut as JACK and RtMidi cut it.
    const QByteArray identity = FakeInstrument::IdentityReply();
    const QByteArray dump = Model_Module::SYSEX_HEADER() +
                            MIDI_codec_Module::Data_Pack(StoreFiller::Image(149, 1, 24)).toByteArray();
    const QByteArray stream = Bytes::of({0x90, 60, 100, 62, 90, 0xB0, 1, 64, 0xC0, 5}) + identity +
                              dump.left(9) + Bytes::of({0xF8}) + dump.mid(9) + Bytes::of({0x80, 60, 0});
    for (int cut : {0, 1, 2, 0x85})
        seed("midi_input", chosen(cut, stream));

    // The replies the engines take: the fake instrument's identity reply and
    // its object-protocol replies.
    seed("sysex_replies", chosen(1, identity));
    seed("sysex_replies", chosen(1, dump));
    seed("sysex_replies", chosen(1, FakeObjectProtocol::Info(138, 4100, 4000, "Seed")));
    seed("sysex_replies",
         chosen(1, FakeObjectProtocol::DataChunk(138, 4100, 0, StoreFiller::Image(138, 4100, 200).toByteArray())));
    seed("sysex_replies", chosen(1, FakeObjectProtocol::Ack(138, 4100)));
    seed("sysex_replies", chosen(1, FakeObjectProtocol::Nack(138, 4100, 3)));
    return 0;
}
