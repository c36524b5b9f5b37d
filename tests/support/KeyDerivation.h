#pragma once

#include "store/Connection.h"

#include <gtest/gtest.h>

namespace lw::test {

// Enough to tell passwords apart, cheap enough for thousands of unlocks.
inline constexpr int kFastKdfIterations = 2;

// Sets the strength this process derives keys with. Only the test mains and
// the fault suites call it; it is compiled into the test support library
// alone, so the program keeps kKdfIterations whatever happens.
void SetKdfIterations(int iterations);

// The test mains install it: every test derives keys with few iterations,
// unless it holds a FullKeyDerivation.
class FastKeyDerivation : public ::testing::Environment {
public:
    void SetUp() override { SetKdfIterations(kFastKdfIterations); }
};

// The program's own strength for as long as it lives: for tests of the file
// format and of what the stock sqlcipher shell reads. Declare it before the
// files it writes and opens, so that they share the setting.
class FullKeyDerivation {
public:
    FullKeyDerivation() : before_(KdfIterations()) { SetKdfIterations(kKdfIterations); }
    ~FullKeyDerivation() { SetKdfIterations(before_); }
    FullKeyDerivation(const FullKeyDerivation&) = delete;
    FullKeyDerivation& operator=(const FullKeyDerivation&) = delete;

private:
    int before_;
};

} // namespace lw::test
