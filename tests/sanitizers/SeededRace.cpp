// Data races of our own code, each in the way the program hands work between
// threads, which the thread-sanitizer run must report (scripts/thread-sanitized
// starts each with the project's suppressions and fails unless it is
// reported): a suppression or an ordering annotation that hid our code would
// let it pass. The first argument picks the seed:
//   timer         a thread writes a plain variable that a timer's slot reads
//                 on Qt's event loop, with Qt's frames on the reading stack;
//   invoke        a thread posts a functor to the window's thread with
//                 QMetaObject::invokeMethod, as the program posts, and writes
//                 what the functor reads after the post;
//   ring          records put in a small JACK ring as the backend puts them
//                 and read as it reads them, many laps round: no race
//                 (exits 0);
//   ring-late     the same record with its bytes copied after the ring's
//                 write pointer advanced: a race.
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

#ifdef NQ2SE_HAVE_JACK
#include "platform/midi/JackRing.h"

#include <jack/ringbuffer.h>
#endif

namespace {

int s_written = 0; // deliberately neither atomic nor locked

// A widgets application, as the program is: its event loop puts the frames
// of Qt's core, GUI and widgets libraries under the slot.
int onTheEventLoop(int argc, char** argv, bool invoke) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int read = -1;
    const auto slot = [&] {
        read = s_written;
        app.quit();
    };
    std::thread writer;
    if (invoke) {
        writer = std::thread([&] {
            QMetaObject::invokeMethod(&app, slot, Qt::QueuedConnection);
            s_written = 1;
        });
    } else {
        writer = std::thread([] { s_written = 1; });
        QTimer::singleShot(0, &app, slot);
    }
    const int code = app.exec();
    writer.join();
    return code != 0 || read < 0;
}

#ifdef NQ2SE_HAVE_JACK
// Records from a thread of their own through a ring, read here as the
// backend's reader reads them. A small ring, many laps: the room a read gave
// back is written over again and again, so a reader that gives its room back
// before its copy is done, or without telling it, races with the writer.
int throughTheRing(bool late) {
    jack_ringbuffer_t* ring = jack_ringbuffer_create(256);
    // Sizes that do not divide the ring: records and their bytes are cut
    // at its end in every way.
    constexpr int kRecords = 3000;
    const auto sizeOf = [](int k) { return static_cast<uint32_t>(1 + k * 7 % 61); };
    const auto byteOf = [](int k, uint32_t i) { return static_cast<char>((k + static_cast<int>(i)) & 0x7F); };
    const int records = late ? 1 : kRecords;
    std::thread writer([&] {
        if (late) {
            // JackRing::Write with one misuse: the pointer advanced before the
            // bytes are in (the header is released as Write releases it).
            const char message[] = "\xF0\x7D\x01\x02\xF7";
            const JackRing::Record record{1, 1, sizeof message - 1};
            jack_ringbuffer_data_t parts[2];
            jack_ringbuffer_get_write_vector(ring, parts);
            std::memcpy(parts[0].buf, &record, sizeof record);
            JackRing::HandOn(parts[0].buf);
            jack_ringbuffer_write_advance(ring, sizeof record + record.size);
            std::memcpy(parts[0].buf + sizeof record, message, record.size);
            return;
        }
        char bytes[64];
        for (int k = 0; k < records; ++k) {
            const JackRing::Record record{1, 1, sizeOf(k)};
            for (uint32_t i = 0; i < record.size; ++i)
                bytes[i] = byteOf(k, i);
            while (!JackRing::Write(ring, record, bytes))
                std::this_thread::yield();
        }
    });
    int wrong = 0;
    for (int k = 0; k < records; ++k) {
        JackRing::Record got{};
        while (!JackRing::Peek(ring, got))
            std::this_thread::yield();
        JackRing::Skip(ring, sizeof got);
        char bytes[64] = {};
        JackRing::Read(ring, bytes, std::min<size_t>(got.size, sizeof bytes));
        if (late)
            continue;
        bool same = got.size == sizeOf(k);
        for (uint32_t i = 0; same && i < got.size; ++i)
            same = bytes[i] == byteOf(k, i);
        wrong += same ? 0 : 1;
    }
    writer.join();
    jack_ringbuffer_free(ring);
    return wrong != 0;
}
#endif

} // namespace

int main(int argc, char** argv) {
    const std::string seed = argc > 1 ? argv[1] : "timer";
    if (seed == "timer" || seed == "invoke")
        return onTheEventLoop(argc, argv, seed == "invoke");
#ifdef NQ2SE_HAVE_JACK
    if (seed == "ring" || seed == "ring-late")
        return throughTheRing(seed == "ring-late");
#endif
    return 2;
}
