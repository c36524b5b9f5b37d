// Blocks given back to the heap keep nothing of what they held. Looks at a
// block after it was freed: the heap keeps its own links in the first bytes
// of a free block, the rest must be zeros.
#ifdef LW_WIPE_ON_FREE

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

constexpr size_t kHeapLinks = 32;

size_t traces(const volatile char* block, size_t size)
{
    size_t n = 0;
    for (size_t i = kHeapLinks; i < size; ++i)
        n += block[i] == 'S';
    return n;
}

class WipeOnFree : public ::testing::TestWithParam<size_t> { };

TEST_P(WipeOnFree, FreedBlockKeepsNoByte)
{
    auto* block = static_cast<char*>(std::malloc(GetParam()));
    ASSERT_NE(block, nullptr);
    const size_t usable = malloc_usable_size(block);
    std::memset(block, 'S', usable);
    std::free(block);
    EXPECT_EQ(traces(block, usable), 0u);
}

TEST_P(WipeOnFree, BlockLeftByGrowingKeepsNoByte)
{
    auto* block = static_cast<char*>(std::malloc(GetParam()));
    ASSERT_NE(block, nullptr);
    const size_t usable = malloc_usable_size(block);
    std::memset(block, 'S', usable);
    auto* grown = static_cast<char*>(std::realloc(block, usable * 4 + 4096));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[usable - 1], 'S');
    if (grown != block) {
        EXPECT_EQ(traces(block, usable), 0u);
    }
    std::free(grown);
}

TEST(WipeOnFreeShrink, PartGivenBackKeepsNoByte)
{
    auto* block = static_cast<char*>(std::malloc(4096));
    ASSERT_NE(block, nullptr);
    std::memset(block, 'S', 4096);
    auto* kept = static_cast<char*>(std::realloc(block, 64));
    ASSERT_EQ(kept, block);
    EXPECT_EQ(kept[63], 'S');
    // The part given back starts with the heap's own header.
    // (Read through an address, past the 64 bytes the compiler knows of.)
    const auto* givenBack = reinterpret_cast<const volatile char*>(reinterpret_cast<std::uintptr_t>(kept) + 96);
    EXPECT_EQ(traces(givenBack, 4096 - 96), 0u);
    std::free(kept);
}

// Below the size the heap maps on its own (those pages go back to the system).
INSTANTIATE_TEST_SUITE_P(Sizes, WipeOnFree, ::testing::Values(size_t(48), size_t(200), size_t(1500), size_t(60000)));

} // namespace

#endif
