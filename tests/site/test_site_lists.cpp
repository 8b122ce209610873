// The file list and project list files: reading what is there, writing it back unchanged,
// saving only after a change, and never losing a file to a failed read or an interrupted save.
#include "site/file_list.h"
#include "site/project_list.h"

#include "support/file_bytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace vq;

using Paths = std::vector<std::string>;
Q_DECLARE_METATYPE(Paths)

class TestSiteLists : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::string file(const char *name) const { return dir_.filePath(name).toStdString(); }

private slots:
    void fileListLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Paths>("entries");
        QTest::newRow("CR LF") << QByteArray("/a.htm\r\n/b c.htm\r\n")
                               << Paths{"/a.htm", "/b c.htm"};
        QTest::newRow("empty") << QByteArray() << Paths{};
        QTest::newRow("no last break") << QByteArray("/a\r\n/b") << Paths{"/a", "/b"};
        QTest::newRow("LF and CR") << QByteArray("/a\n/b\r/c") << Paths{"/a", "/b", "/c"};
        QTest::newRow("blank lines") << QByteArray("\r\n/a\r\n\r\n\n/b\r\n") << Paths{"/a", "/b"};
        QTest::newRow("binary") << QByteArray("\0\xff\t \r\n", 6)
                                << Paths{std::string("\0\xff\t ", 4)};
    }
    void fileListLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Paths, entries);
        QCOMPARE(parseFileList(bytes.toStdString()), entries);
    }

    // An entry goes back exactly as it was read, one a line.
    void entriesWrittenBackByteForByte()
    {
        const std::string bytes = "/w/index.htm\r\n/w/ \tblank led.htm\r\n/w/caf\xC3\xA9.htm\r\n"
                                  "/w/latin\xE9.htm\r\n";
        QCOMPARE(formatFileList(parseFileList(bytes)), bytes);
        QCOMPARE(formatFileList({}), std::string());
    }

    // Names that differ by case are other files on Linux; a batch's own repeats count once.
    void addingSkipsListedPaths()
    {
        FileList list{"/w/a.htm", "/w/b.htm"};
        QCOMPARE(appendNew(list, {"/w/c.htm", "/w/a.htm", "/w/D.htm", "/w/b.htm", "/w/A.htm"}),
                 std::size_t(3));
        QCOMPARE(list, (FileList{"/w/a.htm", "/w/b.htm", "/w/c.htm", "/w/D.htm", "/w/A.htm"}));
        QCOMPARE(appendNew(list, {"/w/e.htm", "/w/e.htm"}), std::size_t(1));
        QVERIFY(breaksLines("/w/two\nlines") && breaksLines("/w/cr\r") && !breaksLines("/w/a b"));
    }

    // Written only after a change; a failing save is told once until one succeeds.
    void saverWritesChangesAndTellsAFailureOnce()
    {
        const QString folder = dir_.filePath("saver");
        QVERIFY(QDir().mkpath(folder));
        const std::string path = (folder + "/filelist.vql").toStdString();
        FileListSaver saver(path);
        QVERIFY(!saver.save({"/a"}));
        QVERIFY(!QFile::exists(QString::fromStdString(path))); // nothing changed yet
        saver.changed();
        QVERIFY(!saver.save({"/a"}));
        QCOMPARE(test::readFile(path), std::string("/a\r\n"));
        QVERIFY(QFile::remove(QString::fromStdString(path)));
        QVERIFY(!saver.save({"/a"}));
        QVERIFY(!QFile::exists(QString::fromStdString(path)));
        QVERIFY(!saver.save({"/a"}, true)); // a close writes it whatever
        QVERIFY(QFile::exists(QString::fromStdString(path)));

        // The folder gone: the first failure is told, the repeats are not.
        QVERIFY(QDir(folder).removeRecursively());
        saver.changed();
        const std::optional<std::string> first = saver.save({"/b"});
        QVERIFY(first && first->find("filelist.vql") != std::string::npos);
        QVERIFY(!saver.save({"/b"}));
        QVERIFY(!saver.save({"/b"}, true));
        QVERIFY(saver.pending());
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!saver.save({"/b"}));
        QCOMPARE(test::readFile(path), std::string("/b\r\n"));
        QVERIFY(QDir(folder).removeRecursively());
        saver.changed();
        QVERIFY(saver.save({"/c"})); // failing again after a success: told again
    }

    // A child saving in a loop, killed at random moments, leaves the old or the new file.
    void killedSaveLeavesOldOrNewFile()
    {
        const std::string path = file("killed.vql");
        const FileList oldList(2000, std::string(200, 'o')), newList(3000, std::string(150, 'n'));
        const std::string oldBytes = formatFileList(oldList), newBytes = formatFileList(newList);
        test::writeFile(path, oldBytes);
        for (int trial = 0; trial < 20; ++trial) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                FileListSaver saver(path);
                for (int i = 0;; ++i)
                    saver.save(i % 2 ? oldList : newList, true);
            }
            usleep(useconds_t(2000 + 3000 * trial));
            ::kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            const std::string now = test::readFile(path);
            QVERIFY2(now == oldBytes || now == newBytes, qPrintable(QString::number(now.size())));
        }
    }

    void projectNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name"); // "-" for none
        QTest::newRow("plain") << "Home site"
                               << "Home site";
        QTest::newRow("blank led") << " \t Home \t"
                                   << "Home";
        QTest::newRow("empty") << ""
                               << "-";
        QTest::newRow("only blanks") << " \t  "
                                     << "-";
        QTest::newRow("line break") << "a\r\nb"
                                    << "a  b";
    }
    void projectNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        const std::optional<std::string> got = projectName(typed.toStdString());
        QCOMPARE(got ? QString::fromStdString(*got) : QString("-"), name);
    }

    // What a projects file gives; one read in part is first kept as ".bak".
    void projectsFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message"); // the start of it
        QTest::newRow("whole") << QByteArray("Project(s)\r\nHome\r\n\t/w/a.htm\r\n")
                               << QStringList{"Project(s)", "Home", "/w/a.htm"} << QString();
        QTest::newRow("empty") << QByteArray() << QStringList{"Project(s)"} << QString();
        QTest::newRow("level jump")
            << QByteArray("Project(s)\r\nHome\r\n\t\t/w/a.htm\r\nLater\r\n")
            << QStringList{"Project(s)", "Home"} << QString("Invalid item level assignment");
        QTest::newRow("binary stream")
            << QByteArray("\x0DTNT\x0D\x01\x02") << QStringList{"Project(s)"}
            << QString("This list is saved in a binary form");
    }
    void projectsFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        const QString path = dir_.filePath(QString("projects-%1.vql").arg(QTest::currentDataTag()));
        test::writeFile(path, bytes);
        const ProjectsLoad load = loadProjects(path.toStdString());
        QStringList got;
        for (const TreeTextItem &item : load.tree)
            got << QString::fromStdString(item.text);
        QCOMPARE(got, texts);
        QVERIFY(load.mayOverwrite);
        QVERIFY(QString::fromStdString(load.message).startsWith(message));
        if (message.isEmpty()) {
            QVERIFY(!QFile::exists(path + ".bak"));
        } else {
            QCOMPARE(test::readFile(path + ".bak"), bytes);
            QVERIFY(QString::fromStdString(load.message).contains(path + ".bak"));
        }
    }

    // No file: the heading alone. A file that cannot be read or kept is not written over.
    void projectsFileMissingOrUnreadable()
    {
        const ProjectsLoad none = loadProjects(file("none.vql"));
        QCOMPARE(none.tree, headingOnly());
        QVERIFY(none.message.empty() && none.mayOverwrite);

        QVERIFY(QDir(dir_.path()).mkdir("folder.vql"));
        const ProjectsLoad folder = loadProjects(file("folder.vql"));
        QCOMPARE(folder.tree, headingOnly());
        QVERIFY(!folder.message.empty());
        QVERIFY(!folder.mayOverwrite);
    }
};

QTEST_GUILESS_MAIN(TestSiteLists)
#include "test_site_lists.moc"
