#include "platform/ResidentPages.h"

#include <cstdint>

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Platform {

#if defined(__linux__)

namespace {

uintptr_t pageSize() {
    static const uintptr_t size = uintptr_t(sysconf(_SC_PAGESIZE));
    return size;
}

struct Range {
    uintptr_t begin = 0, end = 0;
    bool inReadOnlySegment = false;
};

// Whether the range lies inside one loaded segment that is neither writable
// nor made writable for relocations: its pages are the file's bytes as they are.
int findReadOnlySegment(dl_phdr_info* info, size_t, void* data) {
    auto* range = static_cast<Range*>(data);
    bool relocatedInPlace = false;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                 d->d_tag != DT_NULL; ++d)
                relocatedInPlace = relocatedInPlace || d->d_tag == DT_TEXTREL ||
                                   (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL));
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        // Only the part backed by the file: bytes past p_filesz are zero pages of the process.
        const uintptr_t end = begin + segment.p_filesz;
        if (range->begin >= begin && range->end <= end) {
            range->inReadOnlySegment = !(segment.p_flags & PF_W) && !relocatedInPlace;
            return 1;
        }
    }
    return 0;
}

size_t letGo(uintptr_t begin, uintptr_t end) {
    const uintptr_t page = pageSize();
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t last = end & ~(page - 1);
    if (last <= first)
        return 0;
    Range range{first, last};
    dl_iterate_phdr(findReadOnlySegment, &range);
    if (!range.inReadOnlySegment)
        return 0;
    return madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0 ? last - first : 0;
}

struct Tables {
    size_t released = 0;
};

// Every object the loader loaded: the program and its libraries.
int letGoOfTables(dl_phdr_info* info, size_t, void* data) {
    auto* tables = static_cast<Tables*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
            continue;
        uintptr_t rela = 0, relaSize = 0, relr = 0, relrSize = 0;
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
             d->d_tag != DT_NULL; ++d) {
            if (d->d_tag == DT_RELA)
                rela = d->d_un.d_ptr;
            else if (d->d_tag == DT_RELASZ)
                relaSize = d->d_un.d_val;
#ifdef DT_RELR
            else if (d->d_tag == DT_RELR)
                relr = d->d_un.d_ptr;
            else if (d->d_tag == DT_RELRSZ)
                relrSize = d->d_un.d_val;
#endif
        }
        // Some loaders turn the addresses into ones of the process in place, others not.
        const auto inProcess = [&](uintptr_t address) {
            return address && address < info->dlpi_addr ? address + info->dlpi_addr : address;
        };
        rela = inProcess(rela);
        relr = inProcess(relr);
        // The lazily bound calls' table (DT_JMPREL) is read again at each first call: it stays.
        if (rela && relaSize)
            tables->released += letGo(rela, rela + relaSize);
        if (relr && relrSize)
            tables->released += letGo(relr, relr + relrSize);
    }
    return 0;
}

} // namespace

size_t LetGoOfReadOnlyPages(const void* begin, size_t size) {
    const auto at = reinterpret_cast<uintptr_t>(begin);
    return begin && size ? letGo(at, at + size) : 0;
}

size_t LetGoOfRelocationTables() {
    Tables tables;
    dl_iterate_phdr(letGoOfTables, &tables);
    return tables.released;
}

#else

size_t LetGoOfReadOnlyPages(const void*, size_t) {
    return 0;
}

size_t LetGoOfRelocationTables() {
    return 0;
}

#endif

} // namespace Platform
