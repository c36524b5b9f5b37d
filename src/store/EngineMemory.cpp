/*
 * Supplies the engine's allocator table: blocks come from the C library's heap, and each is zeroed
 * over its full usable size before being freed, even when a grow has to move it.
 * UseWipingEngineMemory installs the table once per process and reports whether the engine
 * accepted it.
 */
#include "EngineMemory.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>

namespace lw {
namespace {

void* engineMalloc(int size)
{
    return std::malloc(size_t(size));
}

void engineFree(void* block)
{
    if (block == nullptr)
        return;
    explicit_bzero(block, malloc_usable_size(block));
    std::free(block);
}

int engineSize(void* block)
{
    return block ? int(malloc_usable_size(block)) : 0;
}

// Never lets the C library move a block: the old one would go back unwiped.
void* engineRealloc(void* block, int size)
{
    // A request that fits the block's usable size keeps the block in place.
    if (size_t(size) <= malloc_usable_size(block))
        return block;
    void* grown = std::malloc(size_t(size));
    if (grown == nullptr)
        return nullptr;
    std::memcpy(grown, block, malloc_usable_size(block));
    engineFree(block);
    return grown;
}

int engineRoundup(int size)
{
    // Rounds up to a multiple of 8, so 13 becomes 16.
    return (size + 7) & ~7;
}

int engineInit(void*)
{
    return SQLITE_OK;
}

void engineShutdown(void*)
{
}

const sqlite3_mem_methods kWipingMemory = {engineMalloc,  engineFree, engineRealloc,  engineSize,
                                           engineRoundup, engineInit, engineShutdown, nullptr};

} // namespace

bool UseWipingEngineMemory()
{
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] { installed = sqlite3_config(SQLITE_CONFIG_MALLOC, &kWipingMemory) == SQLITE_OK; });
    return installed;
}

} // namespace lw
