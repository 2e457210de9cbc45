// Writes the fuzz targets' seed corpus (tests/fuzz/corpus/<target>/) from the
// program's own writers: its banks, working copies, library, settings files,
// pictures and packed dumps, and the replies the tests' fake instrument gives.
// Usage: nq2se_fuzz_corpus CORPUS_DIR
#include "FuzzSupport.h"

#include "app/PreferencesFile.h"
#include "debug/template_designer/TKitCon.h"
#include "editors/multi/SetupArrangeClass.h"
#include "editors/performance/Mix_Module.h"
#include "params/GEN_StrLayer_Module.h"
#include "state/Declaration_Module.h"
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
#include "support/ArrangementImages.h"
#include "support/ChainFixture.h"
#include "support/FakeInstrument.h"
#include "support/FakeObjectProtocol.h"
#include "support/MultiFixture.h"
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

QByteArray lengthsFirst(const std::vector<QByteArray>& pieces) {
    QByteArray out;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const uint32_t n = uint32_t(pieces[i].size());
        for (int b = 0; b < 4; ++b)
            out.append(char((n >> (8 * b)) & 0xFF));
    }
    for (const QByteArray& p : pieces)
        out += p;
    return out;
}

// A bank's text with the records up to firstIds' last, then the record of
// alsoId, then its closing tag: a few objects at factory numbers and one of
// the user's.
QByteArray sparseBank(const QByteArray& text, int typeId, int lastId, int alsoId) {
    const ObjectKind* kind = ObjectKinds::Find(typeId);
    if (!kind || !kind->recordClose || !kind->bankClose)
        return text;
    const QByteArray head = shortBank(text, typeId, lastId);
    const QByteArray before = QByteArray(kind->recordClose) + F::Digits(alsoId - 1, 4);
    const QByteArray close = QByteArray(kind->recordClose) + F::Digits(alsoId, 4);
    const qsizetype from = text.indexOf(before);
    const qsizetype to = text.indexOf(close);
    const qsizetype tail = head.lastIndexOf(kind->bankClose);
    if (from < 0 || to < from || tail < 0)
        return head;
    return head.left(tail) + text.mid(from + before.size(), to + close.size() - from - before.size()) +
           head.mid(tail);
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

    // The settings files, each as the program read it and as another run
    // changed it on disk before the write: a line of its own changed, and cut.
    {
        const QByteArray ini = written(Migration_Module::app_Pref_Path() + MacModule::INI_FILE,
                                       [] { MacModule::ReadWriteIni(QStringLiteral("W")); });
        QByteArray other = ini;
        other.replace("0\n", "1\n");
        const QByteArray midi =
            written(MIDI_Module::SettingsFilePath(), [] { MIDI_Module::ReadWriteMIDI(QStringLiteral("W")); });
        QByteArray otherMidi = midi;
        otherMidi.replace("off", "on");
        const auto merge = [](int choice, const QByteArray& read, const QByteArray& onDisk) {
            return chosen(choice, lengthsFirst({read, onDisk}));
        };
        seed("settings_merge", merge(0, ini, other));
        seed("settings_merge", merge(0, ini, ini.left(ini.size() / 2)));
        seed("settings_merge", merge(1, midi, otherMidi));
        seed("settings_merge", merge(1, midi, midi.left(midi.size() / 2)));
    }

    // The effect catalogue as the catalogue tool writes it, each file's
    // length first.
    {
        const ChainFixture::Files f = ChainFixture::CatalogueFiles();
        seed("effect_catalogue", lengthsFirst({f.names, f.categories, f.counts, f.offsets, f.presetNames,
                                                f.parameters}));
    }

    // Arrangement files as the librarian writes them: a multi of two zones
    // with the chains and algorithms they name, and a program of its own.
    {
        using ArrangementImages::Layer;
        NQ1Class arranged;
        arranged.Program[4100]->DATA =
            ArrangementImages::Program("Strings", 4300, 0, 0, {{1, 4300, 4500}, {2, 12, 0}});
        arranged.FXXChain[4300]->DATA = ArrangementImages::Chain("Warm Room", 4300);
        arranged.Alg[4500]->DATA = StoreFiller::Image(149, 4500, 24);
        ObjMultiClass multi;
        multi.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(2), "ARRANGED"));
        multi.Change_Zone_Prg(0, 4100);
        multi.Change_Zone_Prg(1, 4100);
        arranged.Multi[4200]->DATA = multi.DATA;
        SetupArrangeClass a;
        a.Factory = &arranged;
        a.SetID = 4200;
        a.Reset();
        a.ObjSet.CopyFrom(arranged.Multi[4200]->DATA);
        a.CollectSetup(arranged);
        seed("arrangement_files", chosen(0, a.RenderSTP(4200)));
        SetupArrangeClass p;
        p.Factory = &arranged;
        p.Reset();
        p.mCHAN = 3;
        p.IDP_PN[3] = 4100;
        p.ObjPrg[3].CopyFrom(arranged.Program[4100]->DATA);
        p.Ad__ProgramEdit(arranged, 3);
        p.EditSelectAll(true);
        seed("arrangement_files", chosen(1, p.RenderPRG(4100)));
    }

    // The all-data file with a few objects of each kind, as Save All writes it.
    {
        QByteArray all;
        for (int typeId : F::AllDataOrder())
            all += sparseBank(F::BankText(store, typeId), typeId, 3, 4097);
        seed("all_data", chosen(0, all));
        seed("all_data", chosen(1, all.left(all.size() * 2 / 3)));
    }

    // The layer favourites file.
    GEN_StrLayer_Module::LoadVLYRLabels();
    seed("favourites", GEN_StrLayer_Module::FavouritesText({{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}}));

    // A mixer snapshot of sixteen channels.
    {
        std::array<Mix_Module::ChannelState, 16> channels{};
        for (int c = 0; c < 16; ++c) {
            channels[size_t(c)].channel = c;
            channels[size_t(c)].program = 4096 + c;
            channels[size_t(c)].sendType1 = c % 3;
            for (int e = 0; e < 13; ++e)
                channels[size_t(c)].values[size_t(e)] = (c * 7 + e * 5) % 100;
        }
        const QByteArray snapshot = Mix_Module::Snapshot(channels, 0);
        seed("mixer_files", snapshot);
        // At each of the file's limits, on either side: the highest program a
        // program change carries and the one past it, no program, the
        // snapshot after other bytes, one byte short, a block's second frame
        // and the closing tag damaged.
        const auto withProgram = [&](int program) {
            std::array<Mix_Module::ChannelState, 16> at = channels;
            at[5].program = program;
            return Mix_Module::Snapshot(at, 0);
        };
        seed("mixer_files", withProgram(16383));
        seed("mixer_files", withProgram(16384));
        seed("mixer_files", withProgram(0));
        seed("mixer_files", QByteArray("mixer\n") + snapshot);
        seed("mixer_files", snapshot.left(snapshot.size() - 1));
        QByteArray frame = snapshot;
        frame[15 + 100 * 15 + 94] = '?';
        seed("mixer_files", frame);
        QByteArray closing = snapshot;
        closing[closing.size() - 4] = '1';
        seed("mixer_files", closing);
    }

    // A template of three controls as the designer saves it.
    {
        TKitCon canvas;
        for (int i = 0; i < 3; ++i)
            canvas.AddControl(false);
        seed("template_files", canvas.Kit_CollectAll());
    }

    // The file history: three files.
    seed("file_history", chosen(0, "/home/user/one.nq2\n/home/user/two.nq2\n/tmp/three.nq2\n"));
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
