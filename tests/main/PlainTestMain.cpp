#include "support/KeyDerivation.h"

#include <gtest/gtest.h>

// Tests of the layers below the windows, without an application object.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new lw::test::FastKeyDerivation);
    return RUN_ALL_TESTS();
}
