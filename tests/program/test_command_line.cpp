/*
 * Checks two parts of program start: parseCommandLine, which turns the arguments after the program
 * path into absolute file paths against a given working folder, a new-instance flag, or an
 * immediate exit with a code and text for output or error; and SingleInstance, which lets a later
 * start pass its files over a local channel named by a path to a start that listens. The later
 * start runs on a std::thread in this process, while the test's event loop lets the listener
 * answer.
 */
#include "program/command_line.h"
#include "program/single_instance.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace vq;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void helpAndVersion();
    void secondStartHandsItsFilesOver();
    void staleChannelIsTakenOver();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("newInstance");
    QTest::addColumn<int>("exitCode"); // -1: goes on

    QTest::newRow("nothing") << QStringList{} << QStringList{} << false << -1;
    // "sub/../c.htm" shows that relative names are resolved against the working folder and
    // normalised.
    QTest::newRow("relative and absolute")
        << QStringList{"a.htm", "/x/b.htm", "sub/../c.htm"}
        << QStringList{"/work/d/a.htm", "/x/b.htm", "/work/d/c.htm"} << false << -1;
    QTest::newRow("file URL with an escaped blank")
        << QStringList{"file:///tmp/my%20page.htm"} << QStringList{"/tmp/my page.htm"} << false
        << -1;
    // After "--" even names that look like options, such as "--help", are taken as files.
    QTest::newRow("-- ends the options")
        << QStringList{"--new-instance", "--", "--help", "-x.htm"}
        << QStringList{"/work/d/--help", "/work/d/-x.htm"} << true << -1;
    // "-platform offscreen" is a toolkit option with its value, and neither becomes a file.
    QTest::newRow("toolkit options pass") << QStringList{"-platform", "offscreen", "a.htm"}
                                          << QStringList{"/work/d/a.htm"} << false << -1;
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate", "a.htm"} << QStringList{} << false << 2;
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, files);
    QFETCH(bool, newInstance);
    QFETCH(int, exitCode);
    // The first argument is the program path, as in argv, and "/work/d" is the folder that
    // relative names resolve against.
    const CommandLine c = parseCommandLine(QStringList{"/usr/bin/velquint5"} + args, "/work/d");
    if (exitCode >= 0) {
        QVERIFY(c.exitNow);
        QCOMPARE(c.exitCode, exitCode);
        QVERIFY(c.out.isEmpty());
        // The exiting row is the unknown-option row, so the error text is checked for that
        // option's name and the usage line.
        QVERIFY(c.err.contains("frobnicate") && c.err.contains("Usage: velquint5"));
        return;
    }
    QVERIFY(!c.exitNow);
    QCOMPARE(c.files, files);
    QCOMPARE(c.newInstance, newInstance);
}

void TestCommandLine::helpAndVersion()
{
    const CommandLine help = parseCommandLine({"/opt/bin/velquint5", "--help"}, "/");
    QVERIFY(help.exitNow && help.exitCode == 0 && help.err.isEmpty());
    QVERIFY2(help.out.startsWith("Usage: velquint5 [options] [FILE...]"), qPrintable(help.out));
    QVERIFY(help.out.contains("--new-instance"));
    const CommandLine version = parseCommandLine({"velquint5", "--version"}, "/");
    QVERIFY(version.exitNow && version.exitCode == 0);
    QCOMPARE(version.out, QString("velquint5 5.0\n"));
}

// The later start blocks on its own thread, as a second process would, while this one answers.
void TestCommandLine::secondStartHandsItsFilesOver()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("channel");
    SingleInstance running(name);
    QList<QStringList> received;
    QVERIFY(running.listen([&](const QStringList &files) { received << files; }));

    // Blanks, a line break, a non-ASCII letter and a percent sign must all come through unchanged.
    const QStringList files{"/tmp/a b.htm", "/tmp/line\nbreak.htm", "/tmp/ü%.htm"};
    for (const QStringList &sent : {files, QStringList{}}) {
        // -1 means the hand-over has not returned yet; QTRY_VERIFY spins the event loop meanwhile,
        // which lets running accept the connection and answer.
        std::atomic<int> answered{-1};
        std::thread later([&] { answered = SingleInstance(name).handOver(sent) ? 1 : 0; });
        QTRY_VERIFY(answered != -1);
        later.join();
        QCOMPARE(answered.load(), 1);
    }
    // The empty list still arrives as its own call, so a start without files is noticed too.
    QCOMPARE(received, (QList<QStringList>{files, QStringList{}}));
}

void TestCommandLine::staleChannelIsTakenOver()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("channel");
    // Nothing listens: the later start runs on its own.
    QVERIFY(!SingleInstance(name).handOver({"/tmp/a.htm"}, 500));
    // A crashed program's socket file is still there.
    QFile stale(name);
    // Creating an empty file at the channel path leaves the name taken, as after a crash.
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance fresh(name);
    QVERIFY(fresh.listen([](const QStringList &) {}));
}

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
