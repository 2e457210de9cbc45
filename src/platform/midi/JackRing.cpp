#include "platform/midi/JackRing.h"

#ifdef NQ2SE_HAVE_JACK

#include <algorithm>
#include <cstring>

// The thread-sanitizer build only (its CMake option defines the macro).
#ifdef NQ2SE_TSAN_ANNOTATIONS
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#define NQ2SE_ACQUIRE(address) __tsan_acquire(const_cast<void*>(static_cast<const void*>(address)))
#define NQ2SE_RELEASE(address) __tsan_release(const_cast<void*>(static_cast<const void*>(address)))
#else
#define NQ2SE_ACQUIRE(address) static_cast<void>(address)
#define NQ2SE_RELEASE(address) static_cast<void>(address)
#endif

namespace JackRing {

// A record is ordered by the place its header takes in the ring (a later
// record's release orders nothing of an earlier one), the room given back
// by the ring itself.
bool Write(jack_ringbuffer_t* ring, const Record& record, const char* bytes) {
    const size_t total = sizeof record + record.size;
    if (jack_ringbuffer_write_space(ring) < total)
        return false;
    NQ2SE_ACQUIRE(ring); // the reader's copies out of this room came first
    jack_ringbuffer_data_t parts[2];
    jack_ringbuffer_get_write_vector(ring, parts);
    size_t at = 0;
    const auto put = [&](const char* from, size_t n) {
        while (n > 0) {
            jack_ringbuffer_data_t& part = at < parts[0].len ? parts[0] : parts[1];
            const size_t offset = at < parts[0].len ? at : at - parts[0].len;
            const size_t chunk = std::min(n, part.len - offset);
            std::memcpy(part.buf + offset, from, chunk);
            from += chunk;
            n -= chunk;
            at += chunk;
        }
    };
    put(reinterpret_cast<const char*>(&record), sizeof record);
    put(bytes, record.size);
    // Released before the advance: the reader may take the record the moment
    // the pointer moves.
    NQ2SE_RELEASE(parts[0].buf);
    jack_ringbuffer_write_advance(ring, total);
    return true;
}

bool Peek(jack_ringbuffer_t* ring, Record& record) {
    if (jack_ringbuffer_read_space(ring) < sizeof record)
        return false;
    jack_ringbuffer_data_t parts[2];
    jack_ringbuffer_get_read_vector(ring, parts);
    NQ2SE_ACQUIRE(parts[0].buf); // the header's place: its record was written whole
    jack_ringbuffer_peek(ring, reinterpret_cast<char*>(&record), sizeof record);
    return jack_ringbuffer_read_space(ring) >= sizeof record + record.size;
}

void Read(jack_ringbuffer_t* ring, char* to, size_t n) {
    jack_ringbuffer_peek(ring, to, n);
    Skip(ring, n);
}

void Skip(jack_ringbuffer_t* ring, size_t n) {
    NQ2SE_RELEASE(ring); // before the writer may see the room
    jack_ringbuffer_read_advance(ring, n);
}

void TakeOver(const void* buffer) {
    NQ2SE_ACQUIRE(buffer);
}

void HandOn(const void* buffer) {
    NQ2SE_RELEASE(buffer);
}

} // namespace JackRing

#endif // NQ2SE_HAVE_JACK
