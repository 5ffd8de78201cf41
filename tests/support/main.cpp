#include <QCoreApplication>

#include <gtest/gtest.h>

// Qt's SQL plugins and signals want an application object; no event loop runs.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
