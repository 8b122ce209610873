// The recovery journals on disk: their format, which run's journals a start may take, and
// the writer's order.
#include "app/recovery_journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vq;

Q_DECLARE_METATYPE(std::string)

namespace {
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList journalsIn(const QString &folder)
{
    return QDir(folder).entryList({"*.journal"}, QDir::Files, QDir::Name);
}

std::string everyByte()
{
    std::string s;
    for (int i = 0; i < 256; ++i)
        s += char(i);
    return s + "\r\n\r\r\n\n";
}
} // namespace

class TestRecoveryJournal : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString folder() const { return dir_->filePath("state/velquint5/recovery"); }

private slots:
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    // A run that ends by a signal leaves its journals; the next start reads back exactly the
    // name and bytes that were journaled.
    void journalsComeBackExactly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::string>("bytes");
        QTest::newRow("page") << "/home/ann/site/index.htm" << std::string("<HTML>\r\n</HTML>\r\n");
        QTest::newRow("never saved") << QString() << std::string("x");
        QTest::newRow("empty document") << "/tmp/empty.htm" << std::string();
        QTest::newRow("spaces and letters beyond ASCII")
            << QString::fromUtf8("/tmp/my pages/Årsrapport ü €.htm")
            << std::string("caf\xc3\xa9 \xe2\x82\xac");
        QTest::newRow("line breaks and percent signs in the name")
            << "/tmp/a\nb\r%41%/c d.htm" << std::string("%41\n");
        QTest::newRow("every byte, NUL and stray breaks") << "/p.htm" << everyByte();
        QTest::newRow("text that looks like a header")
            << "/p.htm" << std::string("velquint5-recovery 1 /other.htm\nfake");
        QTest::newRow("large") << "/big.htm" << std::string(3 << 20, 'q');
    }
    void journalsComeBackExactly()
    {
        QFETCH(QString, path);
        QFETCH(std::string, bytes);
        {
            JournalSession run(folder());
            QVERIFY(run.active());
            run.write(7, path, bytes);
            QVERIFY(run.flush());
            run.keepJournals();
        }
        LeftoverJournals leftovers(folder());
        QCOMPARE(leftovers.documents().size(), size_t(1));
        QCOMPARE(leftovers.documents()[0].entry.path, path);
        QVERIFY(leftovers.documents()[0].entry.bytes == bytes);
    }

    void foreignFilesAreNotJournals_data()
    {
        QTest::addColumn<std::string>("data");
        QTest::newRow("empty") << std::string();
        QTest::newRow("other text") << std::string("<HTML>\r\n");
        QTest::newRow("header cut short") << std::string("velquint5-recovery 1 /a.htm");
        QTest::newRow("later version") << std::string("velquint5-recovery 2 /a.htm\nabc");
    }
    void foreignFilesAreNotJournals()
    {
        QFETCH(std::string, data);
        QVERIFY(!readJournal(data));
    }

    // Two copies of the program: neither takes the other's live journals, and of two starting
    // copies only one is offered a dead run's journals.
    void onlyRunsThatEndedWithoutClosingAreOffered()
    {
        auto live = std::make_unique<JournalSession>(folder());
        live->write(1, "/live.htm", "live");
        QVERIFY(live->flush());
        QVERIFY(LeftoverJournals(folder()).documents().empty());
        QCOMPARE(journalsIn(folder()).size(), 1); // and it left them alone

        live->keepJournals();
        live.reset(); // the copy ends by a signal
        LeftoverJournals first(folder());
        LeftoverJournals second(folder());
        QCOMPARE(first.documents().size(), size_t(1));
        QVERIFY(second.documents().empty());
        first.discard();
        QCOMPARE(filesIn(folder()), QStringList());
    }

    // A run killed outright: its lock file stays, unlocked, beside the journals, and the
    // writer's half-written temporary file too. A journal whose lock file is gone counts as well.
    void killedRunsAreOfferedAndCleanedUp()
    {
        {
            JournalSession run(folder());
            run.write(1, "/a.htm", "a");
            run.write(2, "/b.htm", "b");
            QVERIFY(run.flush());
            run.keepJournals();
        }
        const QStringList journals = journalsIn(folder());
        QCOMPARE(journals.size(), 2);
        const QString run = journals[0].section('.', 0, 0);
        QFile half(folder() + "/." + journals[0] + ".new-Ab12Cd");
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.close();
        QFile orphan(folder() + "/4242-0000beef.000001.journal");
        QVERIFY(orphan.open(QIODevice::WriteOnly));
        orphan.write("velquint5-recovery 1 /orphan.htm\norphan");
        orphan.close();
        QFile stale(folder() + "/4343-0000cafe.lock"); // a killed run with nothing journaled
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();

        LeftoverJournals leftovers(folder());
        QStringList paths;
        for (const auto &d : leftovers.documents())
            paths << d.entry.path;
        paths.sort();
        QCOMPARE(paths, QStringList({"/a.htm", "/b.htm", "/orphan.htm"}));
        leftovers.discard();
        QCOMPARE(filesIn(folder()), QStringList());
    }

    // A normal end: the journals and the lock go.
    void normalEndLeavesNothing()
    {
        {
            JournalSession run(folder());
            run.write(1, "/a.htm", "a");
            run.write(2, "/b.htm", "b");
            run.remove(2);
            QVERIFY(run.flush());
            QCOMPARE(journalsIn(folder()).size(), 1);
        }
        QCOMPARE(filesIn(folder()), QStringList());
    }

    // Requests for one file run in the order given, the last one deciding; a failed write is
    // reported by the next flush.
    void writerKeepsOrderAndReportsFailures()
    {
        QVERIFY(QDir().mkpath(folder()));
        const QString file = folder() + "/f.journal";
        JournalWriter writer;
        writer.write(file, "one");
        writer.remove(file);
        QVERIFY(writer.flush());
        QVERIFY(!QFile::exists(file));
        writer.remove(file);
        writer.write(file, std::string(1 << 20, 'x'));
        writer.write(file, "two");
        QVERIFY(writer.flush());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("two"));

        writer.write(folder() + "/missing folder/f.journal", "x");
        QVERIFY(!writer.flush());
        QVERIFY(writer.flush()); // reported once
    }

    void folderFollowsXdgStateHome_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("set") << QByteArray("/var/tmp/st") << "/var/tmp/st/velquint5/recovery";
        QTest::newRow("unset") << QByteArray()
                               << QDir::homePath() + "/.local/state/velquint5/recovery";
        QTest::newRow("relative is ignored")
            << QByteArray("st") << QDir::homePath() + "/.local/state/velquint5/recovery";
    }
    void folderFollowsXdgStateHome()
    {
        QFETCH(QByteArray, state);
        QFETCH(QString, expected);
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        if (state.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", state);
        const QString folder = defaultRecoveryFolder();
        qputenv("XDG_STATE_HOME", saved);
        QCOMPARE(folder, expected);
    }
};

QTEST_GUILESS_MAIN(TestRecoveryJournal)
#include "test_recovery_journal.moc"
