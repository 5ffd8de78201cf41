// Where the program reads config.txt and kelvor.ini: the working directory
// first, then the workstation's own folder (/etc/kelvor when installed).
#include "appharness.h"
#include "base/literal.h"

#include "app/config.h"

#include <QDir>

namespace kelvor::test {
namespace {

struct Folders {
    QTemporaryDir root;
    QString working = root.filePath(s("working"));
    QString system = root.filePath(s("system"));
    Folders() {
        QDir().mkpath(working);
        QDir().mkpath(system);
    }
};

TEST(ConfigFolder, TheWorkingDirectoryComesFirst) {
    Folders f;
    writeFile(f.working, s("config.txt"), "path_server:/working.fdb\n");
    writeFile(f.system, s("config.txt"), "path_server:/system.fdb\n");
    EXPECT_EQ(configFolder(f.working, f.system), f.working);
    EXPECT_EQ(readConfig(configFolder(f.working, f.system)).database, s("/working.fdb"));
}

TEST(ConfigFolder, TheSystemFolderWhenTheWorkingDirectoryHasNoConfig) {
    Folders f;
    writeFile(f.system, s("config.txt"), "path_server:/system.fdb\n");
    EXPECT_EQ(configFolder(f.working, f.system), f.system);
    EXPECT_EQ(readConfig(configFolder(f.working, f.system)).database, s("/system.fdb"));
}

// kelvor.ini goes with the config.txt it stands beside: a kelvor.ini alone in
// the working directory does not give the password of the system folder's
// database.
TEST(ConfigFolder, KelvorIniIsReadBesideTheConfigThatIsUsed) {
    Folders f;
    writeFile(f.working, s("kelvor.ini"), "[database]\npassword=working\n");
    writeFile(f.system, s("config.txt"), "path_server:/system.fdb\n");
    writeFile(f.system, s("kelvor.ini"), "[database]\npassword=system\n");
    EXPECT_EQ(databasePassword(configFolder(f.working, f.system)), s("system"));
}

// Neither folder holds config.txt: the working directory is kept, and the
// program says that config.txt is missing as it always has.
TEST(ConfigFolder, NoConfigAnywhereKeepsTheWorkingDirectory) {
    Folders f;
    writeFile(f.system, s("kelvor.ini"), "[database]\npassword=system\n");
    EXPECT_EQ(configFolder(f.working, f.system), f.working);
    EXPECT_FALSE(readConfig(configFolder(f.working, f.system)).found);
    EXPECT_EQ(configFolder(f.working, QString()), f.working);
}

// A folder named config.txt is no configuration.
TEST(ConfigFolder, AFolderNamedConfigTxtIsNoConfig) {
    Folders f;
    QDir().mkpath(f.working + s("/config.txt"));
    writeFile(f.system, s("config.txt"), "path_server:/system.fdb\n");
    EXPECT_EQ(configFolder(f.working, f.system), f.system);
}

TEST(ConfigFolder, SystemFolderIsEtcKelvorUnlessNamed) {
    const QByteArray saved = qgetenv("KELVOR_CONFIG_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("KELVOR_CONFIG_DIR");
    qunsetenv("KELVOR_CONFIG_DIR");
    EXPECT_EQ(systemConfigFolder(), s("/etc/kelvor"));
    qputenv("KELVOR_CONFIG_DIR", "/srv/kelvor-test");
    EXPECT_EQ(systemConfigFolder(), s("/srv/kelvor-test"));
    if (wasSet)
        qputenv("KELVOR_CONFIG_DIR", saved);
    else
        qunsetenv("KELVOR_CONFIG_DIR");
}

} // namespace
} // namespace kelvor::test
