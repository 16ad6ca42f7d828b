// GoogleTest entry point with a QApplication, so tests can drive real widgets offscreen. The cases
// of a run share the process: after each case every seam is back at the real service, and a case
// that would end the process fails instead of hiding the cases after it. Password hashes are cheap
// unless a test asks for the program's own.
#include "platform/core/PasswordHash.h"
#include "platform/core/Process.h"
#include "tests/support/Seams.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class CaseIsolation : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        platform::setTerminateHandler([](int exitCode) {
            ADD_FAILURE() << "the code under test ends the process with exit code " << exitCode;
        });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { Seams::restoreAll(); }
};

bool allCasesRan = false;

// exit() called by a case ends the run as a failure naming the case.
void failEarlyExit()
{
    if (allCasesRan)
        return;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "the process ended during %s.%s\n", info ? info->test_suite_name() : "?",
                 info ? info->name() : "?");
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation);
    platform::setCheapPasswordHashForTesting(true);
    std::atexit(failEarlyExit);
    const int result = RUN_ALL_TESTS();
    allCasesRan = true;
    return result;
}
