#include "store/EngineMemory.h"
#include "store/Schema.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sqlite3.h>

using namespace lw;

namespace {

// The engine's own allocations (decrypted pages, statements, rows) go back
// zeroed. The heap keeps its links in the first bytes of a free block.
TEST(EngineMemory, WhatTheEngineFreesIsZeroed)
{
    test::TempDir dir;
    CreatePasswordDatabase(dir.file("Family.pdb"), "secret1", false);
    ASSERT_TRUE(UseWipingEngineMemory()) << "the engine started before its heap was given";
#ifndef __SANITIZE_ADDRESS__ // that heap keeps freed blocks from being read
    const auto traces = [](const volatile char* block, size_t size) {
        size_t n = 0;
        for (size_t i = 32; i < size; ++i)
            n += block[i] == 'S';
        return n;
    };
    // Sizes below those the C library maps apart (freeing them unmaps them).
    for (const int size : {100, 4096, 30000}) {
        auto* block = static_cast<char*>(sqlite3_malloc(size));
        ASSERT_NE(block, nullptr);
        const auto usable = size_t(sqlite3_msize(block));
        std::memset(block, 'S', usable);
        auto* grown = static_cast<char*>(sqlite3_realloc(block, size * 3));
        ASSERT_NE(grown, nullptr);
        ASSERT_EQ(grown[usable - 1], 'S');
        if (grown != block) {
            EXPECT_EQ(traces(block, usable), 0u) << "left by growing " << size;
        }
        sqlite3_free(grown);
        EXPECT_EQ(traces(grown, usable), 0u) << "freed " << size;
    }
#endif
}

} // namespace
