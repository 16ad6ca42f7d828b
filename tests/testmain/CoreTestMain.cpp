// GoogleTest entry point with a QCoreApplication and no widgets, for the tests of rules and of the
// platform's core (the database layer orders Chinese text through Qt's locale support). Password
// hashes are cheap unless a test asks for the program's own.
#include "platform/core/PasswordHash.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    platform::setCheapPasswordHashForTesting(true);
    return RUN_ALL_TESTS();
}
