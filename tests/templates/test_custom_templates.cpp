// The user's own templates: their list file and their copies, which stay inside their own
// folder whatever the list says.
#include "base/file_error.h"
#include "support/file_bytes.h"
#include "templates/custom_templates.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;
using namespace vq::templates;
using vq::test::readFile;
using vq::test::writeFile;

// home_ is the templates' folder, and source_ is where the files to add are written before add
// copies them into home_.
class TestCustomTemplates : public QObject {
    Q_OBJECT
    QTemporaryDir home_, source_;

    QString sourceFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = source_.filePath(name);
        writeFile(path, bytes);
        return path;
    }

private slots:
    void init()
    {
        // home_ is emptied and made again before each test, so list files and copies don't reach
        // the next test. source_ is shared, and files in it are overwritten by name.
        QDir(home_.path()).removeRecursively();
        QDir().mkpath(home_.path());
    }

    void plainNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("file") << "page.htm" << true;
        QTest::newRow("blanks") << "my page .htm" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("up") << "../projects.vql" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "..\\x" << false;
    }
    void plainNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(CustomTemplates::isPlainName(name), plain);
    }

    void listSurvivesReopening()
    {
        CustomTemplates list(home_.path());
        list.load();
        QVERIFY(list.names().isEmpty());
        list.add(sourceFile("a.htm", "A"));
        list.add(sourceFile("b é.htm", "B"));
        list.save();
        // The list file holds the names in UTF-8, each followed by CR LF.
        QCOMPARE(readFile(home_.filePath("customtemplates.vql")),
                 QByteArray("a.htm\r\nb \xc3\xa9.htm\r\n"));
        CustomTemplates again(home_.path());
        again.load();
        QCOMPARE(again.names(), QStringList({"a.htm", "b é.htm"}));
        QCOMPARE(again.read("b é.htm"), std::string("B"));
    }

    // A hand-edited list reaches nothing outside the templates' folder.
    void handEditedListStaysInside()
    {
        // The blank line, ".", "..", ../projects.vql and the line with sub/ all drop out. ok.htm
        // is listed once, and last.htm counts even though it has no line end.
        writeFile(home_.filePath("customtemplates.vql"),
                  "ok.htm\r\n\r\n.\r\n..\r\n../projects.vql\r\nsub/x.htm\nok.htm\r\nlast.htm");
        writeFile(home_.filePath("projects.vql"), "mine");
        CustomTemplates list(home_.path());
        list.load();
        QCOMPARE(list.names(), QStringList({"ok.htm", "last.htm"}));
        // Loading leaves the program's projects.vql next to the list untouched.
        QCOMPARE(readFile(home_.filePath("projects.vql")), QByteArray("mine"));
    }

    // A template named like one of the program's files is a copy of its own.
    void programFilesAreLeftAlone()
    {
        writeFile(home_.filePath("projects.vql"), "the project list");
        CustomTemplates list(home_.path());
        // pathOf gives a path other than home_'s own projects.vql, so adding and later removing
        // the copy leaves the program's file alone.
        list.add(sourceFile("projects.vql", "<p>template</p>"));
        QCOMPARE(readFile(home_.filePath("projects.vql")), QByteArray("the project list"));
        QCOMPARE(readFile(list.pathOf("projects.vql")), QByteArray("<p>template</p>"));
        list.remove(0);
        QVERIFY(list.names().isEmpty());
        QVERIFY(!QFileInfo::exists(list.pathOf("projects.vql")));
        QCOMPARE(readFile(home_.filePath("projects.vql")), QByteArray("the project list"));
    }

    void sameNameTwiceIsListedOnce()
    {
        CustomTemplates list(home_.path());
        list.add(sourceFile("t.htm", "first"));
        QDir(source_.path()).mkpath("other");
        // A second file with the same name replaces the copy's contents and keeps a single entry.
        list.add(sourceFile("other/t.htm", "second"));
        QCOMPARE(list.names(), QStringList({"t.htm"}));
        QCOMPARE(list.read("t.htm"), std::string("second"));
    }

    void failuresLeaveTheListAsItWas()
    {
        CustomTemplates list(home_.path());
        list.add(sourceFile("t.htm", "x"));
        // A missing source or a directory throws FileError, and the names stay as they were.
        QVERIFY_THROWS_EXCEPTION(FileError, list.add(source_.filePath("missing.htm")));
        QVERIFY_THROWS_EXCEPTION(FileError, list.add(source_.path()));
        QCOMPARE(list.names(), QStringList({"t.htm"}));
        QFile::remove(list.pathOf("t.htm"));
        // Reading a copy that is gone throws FileError but keeps the entry.
        QVERIFY_THROWS_EXCEPTION(FileError, list.read("t.htm"));
        QCOMPARE(list.names(), QStringList({"t.htm"}));
        // A copy already gone: the entry goes without a complaint.
        list.remove(0);
        QVERIFY(list.names().isEmpty());
    }

    // Bytes as an opened file has them: every byte kept, line ends made CR LF.
    void readKeepsBytes()
    {
        CustomTemplates list(home_.path());
        list.add(sourceFile("bin.dat", QByteArray("a\0b\nc\rd\xff", 8)));
        // 8 bytes in, 10 out: the LF and the lone CR each become CR LF, while NUL and 0xFF pass
        // through unchanged.
        QCOMPARE(list.read("bin.dat"), std::string("a\0b\r\nc\r\nd\xff", 10));
    }
};

QTEST_GUILESS_MAIN(TestCustomTemplates)
#include "test_custom_templates.moc"
