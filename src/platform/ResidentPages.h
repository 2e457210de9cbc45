#pragma once

#include <cstddef>

// Pages of the program's own file that a start-up reads once and then no
// more: they stay resident in the process until it lets go of them. Letting
// go of a page of a read-only file mapping loses nothing: a later read maps
// it again from the file.
namespace Platform {

// Lets go of the resident pages that lie wholly inside the bytes given, when
// they lie in a read-only segment of the program or a library it loaded (never
// in memory the process wrote). Returns the bytes let go of, 0 when none.
size_t LetGoOfReadOnlyPages(const void* begin, size_t size);

// Lets go of the program's relocation tables, which the loader read once to
// start it. Returns the bytes let go of.
size_t LetGoOfRelocationTables();

} // namespace Platform
