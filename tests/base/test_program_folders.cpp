// Where the program folder lands and where shipped files are found, in a build tree and in an
// installed layout, with and without VELQUINT_HOME.
#include "base/program_folders.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using vq::ProgramFolders;
using vq::test::readFile;

namespace {

// Writes a file, making its folder first.
void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    vq::test::writeFile(path, bytes);
}

} // namespace

class TestProgramFolders : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QString exe_; // the pretended executable's folder

    // A build tree keeps the data beside the executable; an installed program finds it in
    // share/velquint5 beside its bin folder.
    QString shippedFolder(bool installed) const
    {
        return installed ? ProgramFolders::installedData() : exe_;
    }

private slots:
    void init()
    {
        QVERIFY(root_.isValid());
        QDir(root_.path()).removeRecursively();
        QDir().mkpath(root_.path());
        qputenv("XDG_DATA_HOME", root_.filePath("xdg").toUtf8());
        qunsetenv("VELQUINT_HOME");
    }
    void cleanupTestCase() { ProgramFolders::reset(); }

    void folders_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("homeSet");
        QTest::addColumn<bool>("homeHasHelp");
        QTest::addColumn<QString>("expectedHome"); // exe, user, env
        QTest::addColumn<QString>("expectedHelp"); // shipped, home

        QTest::newRow("build tree") << false << false << false << "exe"
                                    << "shipped";
        QTest::newRow("build tree, own home") << false << true << false << "env"
                                              << "shipped";
        // Writable as it is (root, a private prefix), the install folder still stays untouched.
        QTest::newRow("installed") << true << false << false << "user"
                                   << "home";
        QTest::newRow("installed, own home") << true << true << false << "env"
                                             << "shipped";
        QTest::newRow("home's copy first") << true << true << true << "env"
                                           << "home";
    }
    void folders()
    {
        QFETCH(bool, installed);
        QFETCH(bool, homeSet);
        QFETCH(bool, homeHasHelp);
        QFETCH(QString, expectedHome);
        QFETCH(QString, expectedHelp);

        exe_ = root_.filePath(installed ? "prefix/bin" : "build/src/app");
        QDir().mkpath(exe_);
        ProgramFolders::reset(exe_);
        const QString shipped = shippedFolder(installed);
        put(shipped + "/Help/index.htm", "shipped");
        put(shipped + "/Clipart/line.gif", "gif");
        const QString env = root_.filePath("own home");
        if (homeSet)
            qputenv("VELQUINT_HOME", env.toUtf8());
        if (homeHasHelp)
            put(env + "/Help/index.htm", "own");

        const QString home = ProgramFolders::home();
        const QString user = root_.filePath("xdg/velquint5");
        QCOMPARE(home, expectedHome == "exe" ? exe_ : expectedHome == "env" ? env : user);
        if (expectedHome == "user") // seeded from the shipped data
            QCOMPARE(readFile(home + "/Clipart/line.gif"), QByteArray("gif"));

        const QString help = ProgramFolders::dataFile("Help/index.htm");
        QCOMPARE(help, (expectedHelp == "home" ? home : shipped) + "/Help/index.htm");
        QCOMPARE(ProgramFolders::dataFile("Help/missing.htm"), QString());
    }

    // Seeding fills gaps only: what the user changed in the program folder stays.
    void seedingKeepsTheUsersFiles()
    {
        exe_ = root_.filePath("prefix/bin");
        QDir().mkpath(exe_);
        ProgramFolders::reset(exe_);
        put(ProgramFolders::installedData() + "/Help/index.htm", "shipped");
        put(ProgramFolders::installedData() + "/Help/new.htm", "new");
        put(root_.filePath("xdg/velquint5/Help/index.htm"), "mine");

        const QString home = ProgramFolders::home();
        QCOMPARE(readFile(home + "/Help/index.htm"), QByteArray("mine"));
        QCOMPARE(readFile(home + "/Help/new.htm"), QByteArray("new"));
    }
};

QTEST_GUILESS_MAIN(TestProgramFolders)
#include "test_program_folders.moc"
