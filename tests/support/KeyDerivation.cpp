#include "KeyDerivation.h"

#include <atomic>

namespace lw {
namespace detail {
// Defined beside the connection that reads it (src/store/Connection.cpp);
// declared here only, so that nothing but the tests can change it.
extern std::atomic<int> gKdfIterations;
} // namespace detail

namespace test {

void SetKdfIterations(int iterations)
{
    detail::gKdfIterations = iterations;
}

} // namespace test
} // namespace lw
