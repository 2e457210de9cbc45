#pragma once

// The JACK backend's hand-overs between threads: records through libjack's
// lock-free ring (one writer, one reader) and the port buffers the server
// hands from one client's cycle to the next's. Both are ordered where the
// thread sanitizer cannot see it (memory barriers inside libjack, the
// server's futexes), so its build is told here, with its own annotations: a
// record released once written, acquired before it is read; the room a read
// left released before it is given back, acquired before it is written over;
// a port buffer taken over when a cycle gets it and handed on at its end.
// Other builds compile the annotations to nothing.
#ifdef NQ2SE_HAVE_JACK

#include <jack/ringbuffer.h>

#include <cstddef>
#include <cstdint>

namespace JackRing {

// Ahead of each message in a ring: the port's slot, the slot's generation
// (a record of a port that went never reaches the port that took its slot)
// and the message's length.
struct Record {
    uint16_t slot;
    uint16_t generation;
    uint32_t size;
};

// Writes the record and its bytes as one piece (false when there is no room
// for both): the reader never sees a header without its bytes.
bool Write(jack_ringbuffer_t* ring, const Record& record, const char* bytes);
// The next whole record's header, left in the ring.
bool Peek(jack_ringbuffer_t* ring, Record& record);
// Copies the next n bytes out of the ring and gives their room back.
void Read(jack_ringbuffer_t* ring, char* to, size_t n);
// Gives the room of the next n bytes back unread.
void Skip(jack_ringbuffer_t* ring, size_t n);

// A cycle of a client got the port buffer from the server (before it reads
// or writes it), and is done with it (at the cycle's end).
void TakeOver(const void* buffer);
void HandOn(const void* buffer);

} // namespace JackRing

#endif // NQ2SE_HAVE_JACK
