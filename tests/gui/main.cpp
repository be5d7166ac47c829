// The GUI tests' main: as GoogleTest's, but a run whose tests were all skipped (no
// Xvfb on this machine) exits with the code that ctest counts as skipped.
#include <gtest/gtest.h>

constexpr int exit_skipped = 77;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    if (result == 0 && tests.skipped_test_count() > 0 && tests.successful_test_count() == 0)
        return exit_skipped;
    return result;
}
