// The file collector: what it finds below a folder and in which order.
#include "file_tree.h"
#include "tools/file_search/file_collector.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vq;

// Tests FileCollector and maskMatches against one tree built by makeSearchTree. The tree is built
// once in initTestCase and shared by every test function, so no test may change it.
class TestFileCollector : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString root_;

    // Strips root_ from each path so the expected lists can be written relative to the tree, e.g.
    // "/tmp/x/sub/z.htm" with root_ "/tmp/x/" gives "sub/z.htm". A path outside the tree gets an
    // "outside: " prefix, so it shows up in the failure diff instead of matching by accident.
    QStringList relative(const QStringList &paths) const
    {
        QStringList out;
        for (const QString &p : paths)
            out << (p.startsWith(root_) ? p.mid(root_.size()) : "outside: " + p);
        return out;
    }

private slots:
    void initTestCase()
    {
        // root_ ends in "/" so relative() leaves no leading slash on the paths it returns.
        root_ = dir_.path() + "/";
        test::makeSearchTree(dir_.path());
    }

    void maskMatchesNames_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("extension") << "*.htm"
                                   << "a.htm" << true;
        QTest::newRow("case ignored") << "*.HTM"
                                      << "Index.htm" << true;
        QTest::newRow("longer extension") << "*.htm"
                                          << "a.html" << false;
        QTest::newRow("question mark") << "?.htm"
                                       << "ab.htm" << false;
        QTest::newRow("star backs up") << "*a*b"
                                       << "xaxab" << true;
        // "*.*" matches a name with no dot at all, not only names that contain one.
        QTest::newRow("star.star without dot") << "*.*"
                                               << "README" << true;
        // An empty mask matches nothing, not everything.
        QTest::newRow("empty mask") << ""
                                    << "a" << false;
        // A semicolon does not split the mask into a list; the whole string is one pattern, so
        // "a.txt" does not match.
        QTest::newRow("list is one literal mask") << "*.htm;*.txt"
                                                  << "a.txt" << false;
        // Case is ignored beyond ASCII too: "É" matches "é".
        QTest::newRow("non-ASCII case") << "É*"
                                        << "élan" << true;
    }
    void maskMatchesNames()
    {
        QFETCH(QString, mask);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(maskMatches(mask, name), matches);
    }

    // Files of a folder sorted by path ignoring case, then its sub-folders in that order,
    // depth first; hidden files in, a folder named like a match out, the loop not entered.
    void findsInOrder_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<bool>("result");
        // Within each folder, files sort ignoring case, so ".hidden.htm" comes first ('.' sorts
        // before letters) and then A, b, link. Folders follow in the order match.htm, sub, Sub2.
        // In sub, its own z.htm comes before the deeper folder's y.htm. The link to b.htm is
        // listed, the folder "match.htm" itself is not, and nothing comes through "loop".
        QTest::newRow("*.htm")
            << "*.htm"
            << QStringList{".hidden.htm",         "A.HTM",     "b.htm",          "link.htm",
                           "match.htm/inner.htm", "sub/z.htm", "sub/deep/y.htm", "Sub2/x.htm"}
            << true;
        // "?" takes exactly one character, so ".hidden.htm", "link.htm" and "inner.htm" drop out.
        QTest::newRow("one letter")
            << "?.HTM" << QStringList{"A.HTM", "b.htm", "sub/z.htm", "sub/deep/y.htm", "Sub2/x.htm"}
            << true;
        // The match is found but Execute still returns false. In these rows the result is true
        // only when the starting folder itself holds a match.
        QTest::newRow("only below") << "inner.htm" << QStringList{"match.htm/inner.htm"} << false;
        QTest::newRow("nothing") << "*.gif" << QStringList{} << false;
    }
    void findsInOrder()
    {
        QFETCH(QString, mask);
        QFETCH(QStringList, found);
        QFETCH(bool, result);
        FileCollector c;
        // eachSearchStartsAfresh gives a start with a trailing "/", so both path forms get
        // covered.
        c.InitialDirectory = dir_.path(); // without the trailing "/"
        c.FileMask = mask;
        QStringList reported;
        int starts = 0, folders = 0, dones = 0;
        c.OnStart = [&] { ++starts; };
        c.OnDirectoryFound = [&] { ++folders; };
        c.OnFileFound = [&](const QString &path) { reported << path; };
        c.OnDone = [&] { ++dones; };
        QCOMPARE(c.Execute(), result);
        QCOMPARE(relative(c.LocatedObjects), found);
        // Every path is reported through OnFileFound in the same order in which it is stored.
        QCOMPARE(reported, c.LocatedObjects);
        QCOMPARE(starts, 1);
        QCOMPARE(dones, 1);
        QCOMPARE(folders, 5); // the top, match.htm, sub, sub/deep, Sub2; never the loop
    }

    void eachSearchStartsAfresh()
    {
        FileCollector c;
        c.InitialDirectory = root_ + "sub";
        c.FileMask = "*.htm";
        QVERIFY(c.Execute());
        // The second search must replace LocatedObjects, not append to it. The trailing "/" must
        // not double the separator, or relative() would yield "Sub2//x.htm".
        c.InitialDirectory = root_ + "Sub2/";
        QVERIFY(c.Execute());
        QCOMPARE(relative(c.LocatedObjects), QStringList{"Sub2/x.htm"});
    }

    // An empty InitialDirectory means the process's current folder.
    void emptyStartIsTheCurrentFolder()
    {
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root_ + "sub/deep"));
        FileCollector c;
        c.FileMask = "*";
        const bool found = c.Execute();
        // The current folder is restored before any check, because a failing QVERIFY returns from
        // the function at once and would leave it changed for later tests.
        QDir::setCurrent(before);
        QVERIFY(found);
        QCOMPARE(relative(c.LocatedObjects), QStringList{"sub/deep/y.htm"});
    }

    // A start folder that does not exist gives false and no paths, and OnDone still fires.
    void missingStartFindsNothing()
    {
        FileCollector c;
        c.InitialDirectory = root_ + "no such folder";
        c.FileMask = "*";
        bool done = false;
        c.OnDone = [&] { done = true; };
        QVERIFY(!c.Execute());
        QVERIFY(c.LocatedObjects.isEmpty());
        QVERIFY(done);
    }

    void stopEndsTheSearch()
    {
        FileCollector c;
        c.InitialDirectory = root_;
        c.FileMask = "*.htm";
        // Calling stop() from inside the first file callback ends the whole search after one file.
        c.OnFileFound = [&](const QString &) { c.stop(); };
        c.Execute();
        QCOMPARE(c.LocatedObjects.size(), 1);
        // The callback is cleared so the second run does not stop itself. The full run then finds
        // all 8 "*.htm" files, which shows the stop does not carry over to the next Execute.
        c.OnFileFound = {};
        c.Execute(); // the next search runs whole
        QCOMPARE(c.LocatedObjects.size(), 8);
    }
};

QTEST_GUILESS_MAIN(TestFileCollector)
#include "test_file_collector.moc"
