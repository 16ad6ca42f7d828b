// GoogleTest entry point with a QCoreApplication and no widgets, for the tests of rules and of the
// platform's core (the database layer orders Chinese text through Qt's locale support).
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
