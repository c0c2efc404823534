#include <QCoreApplication>

#include <gtest/gtest.h>

// The main of the suites whose order follows the user's locale: they know US English and C,
// and run under US English unless the caller set LC_ALL. The collator needs QtCore's
// application object.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("LC_ALL"))
        qputenv("LC_ALL", "en_US.UTF-8");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
