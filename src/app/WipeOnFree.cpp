// Every block this process gives back to the heap is overwritten with zeros
// first, so that a value that is gone (a password the account page showed,
// a row of a closed database, a master password typed into a dialog) cannot
// be read later from the process's memory or from a swapped page.
//
// The heap itself stays the C library's: these definitions take the place of
// its free and realloc for every library in the process (the toolkit's text
// and list classes, the database engine, the C++ runtime) and hand the
// zeroed block to the library's own functions. The C library's "perturb"
// setting is no substitute: it skips the blocks it keeps in its per-thread
// caches and can only be set from the environment before the program starts.
//
// Linked into the window's program only; a build with the address sanitizer, which
// brings its own heap, leaves it out.
#include <cstddef>
#include <cstring>
#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* block);
void* __libc_realloc(void* block, size_t size);

void free(void* block)
{
    if (block == nullptr)
        return;
    explicit_bzero(block, malloc_usable_size(block));
    __libc_free(block);
}

// Grows into a new block and zeroes the old one, which the library's own
// realloc would give back as it is; shrinks in place after zeroing the part
// that is given back.
void* realloc(void* block, size_t size)
{
    if (block == nullptr)
        return __libc_malloc(size);
    if (size == 0) {
        free(block);
        return nullptr;
    }
    const size_t usable = malloc_usable_size(block);
    if (size <= usable) {
        explicit_bzero(static_cast<char*>(block) + size, usable - size);
        return __libc_realloc(block, size);
    }
    void* grown = __libc_malloc(size);
    if (grown == nullptr)
        return nullptr;
    std::memcpy(grown, block, usable);
    free(block);
    return grown;
}
}
