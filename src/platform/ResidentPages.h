#pragma once

#include <cstddef>

namespace Platform {

// Lets go of the resident pages that lie wholly inside the bytes given, which
// must be bytes of a read-only file mapping that nothing writes (the
// program's own constant data, a copy mapped read-only): a later read maps
// them again from the file, so nothing is lost. Returns the bytes let go of.
size_t LetGoOfReadOnlyPages(const void* begin, size_t size);

} // namespace Platform
