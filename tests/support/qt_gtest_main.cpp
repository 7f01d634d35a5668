#include <QApplication>
#include <algorithm>
#include <string_view>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Test discovery runs this binary at build time without the test's
    // environment; listing tests needs no display, and without a reachable
    // one Qt would abort.
    const bool listing = std::any_of(argv, argv + argc, [](const char *arg) {
        return std::string_view(arg).starts_with("--gtest_list_tests");
    });
    ::testing::InitGoogleTest(&argc, argv);
    if (listing || (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
