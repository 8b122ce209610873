// The tree text form: levels from leading tabs or blanks, where reading stops, what it refuses,
// and trees deep or long enough that recursion would overflow the stack.
#include "base/file_error.h"
#include "base/tree_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

// "level:text" per item (bytes as Latin-1), joined by "|": a tree in one comparable line.
QString dump(const TreeText &tree)
{
    QStringList parts;
    for (const TreeTextItem &item : tree)
        parts << QString::number(item.level) + ':' +
                     QString::fromLatin1(item.text.data(), qsizetype(item.text.size()));
    return parts.join('|');
}

std::string deepFile(int levels)
{
    // Line i starts with i tabs, so deepFile(3) is "n\r\n\tn\r\n\t\tn\r\n", each line one level
    // below the one before.
    std::string out;
    for (int i = 0; i < levels; ++i)
        out += std::string(std::size_t(i), '\t') + "n\r\n";
    return out;
}

} // namespace

class TestTreeText : public QObject {
    Q_OBJECT
    QTemporaryDir tmp_;

private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("error");
        // The error text expected when a line jumps more than one level deeper.
        const QString jump = QString::fromLatin1(kInvalidItemLevel.data());
        QTest::newRow("tabs") << QByteArray("A\r\n\tB\r\n\t\tC\r\n\tD\r\nE\r\n")
                              << "0:A|1:B|2:C|1:D|0:E"
                              << "";
        // " \tC" counts two leading characters, so C is at level 2.
        QTest::newRow("blanks count as tabs") << QByteArray("A\r\n B\r\n \tC\r\n") << "0:A|1:B|2:C"
                                              << "";
        // A lone CR ends a line just as LF does.
        QTest::newRow("LF and lone CR breaks") << QByteArray("A\n\tB\rC") << "0:A|1:B|0:C"
                                               << "";
        QTest::newRow("blank lines skipped") << QByteArray("\r\nA\r\n\r\n\r\n\tB\r\n") << "0:A|1:B"
                                             << "";
        // A line of only whitespace ends the read without an error, so B is lost.
        QTest::newRow("whitespace line stops") << QByteArray("A\r\n\t \r\nB\r\n") << "0:A"
                                               << "";
        // The first line's indentation does not count: it becomes level 0, while the next line is
        // still read as level 1.
        QTest::newRow("first line top-level") << QByteArray("\t\tA\r\n\tB\r\n") << "0:A|1:B"
                                              << "";
        // C goes from level 1 to 3, so reading stops there with the error; A and B are kept and D
        // is not read.
        QTest::newRow("jump keeps what was read")
            << QByteArray("A\r\n\tB\r\n\t\t\tC\r\nD\r\n") << "0:A|1:B" << jump;
        QTest::newRow("text kept byte for byte")
            << QByteArray("<A HREF=\"x\" TITLE='&amp;'>  \r\n\t\xC3\xA9\xFF\r\n")
            << QString::fromLatin1("0:<A HREF=\"x\" TITLE='&amp;'>  |1:\xC3\xA9\xFF") << "";
        QTest::newRow("NUL inside a text")
            << QByteArray("A\0B\r\n", 5) << QString("0:A") + QChar(0) + "B"
            << "";
        QTest::newRow("empty file") << QByteArray() << ""
                                    << "";
    }
    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, tree);
        QFETCH(QString, error);
        // The QByteArray's size is kept in the std::string, so inner NULs reach the parser.
        const TreeTextRead read = parseTreeText(file.toStdString());
        QCOMPARE(dump(read.items), tree);
        QCOMPARE(QString::fromStdString(read.error), error);
    }

    void binaryStreamRefused()
    {
        // A stream beginning with this header is refused as the binary form, with no items and an
        // error.
        const TreeTextRead read = parseTreeText(std::string_view("\x0DTNT\x0D\x01\x02rest", 10));
        QVERIFY(read.items.empty());
        QVERIFY(QString::fromStdString(read.error).contains("binary form"));
    }

    void writesCrLfAndTabs_andRoundTrips()
    {
        // Writing uses one tab per level and CR LF after every line, with text bytes such as 0xE9
        // unchanged.
        const TreeText tree{{0, "A"}, {1, "B=\"\""}, {2, "C d"}, {0, "\xE9"}};
        const std::string text = formatTreeText(tree);
        QCOMPARE(QByteArray::fromStdString(text),
                 QByteArray("A\r\n\tB=\"\"\r\n\t\tC d\r\n\xE9\r\n"));
        const QString path = tmp_.filePath("list.vql");
        writeTreeTextFile(path.toStdString(), tree);
        const TreeTextRead read = readTreeTextFile(path.toStdString());
        QVERIFY(read.complete());
        QCOMPARE(read.items, tree);
    }

    void unreadableFilesThrow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "missing.vql";
        QTest::newRow("folder") << "folder";
    }
    void unreadableFilesThrow()
    {
        QFETCH(QString, name);
        QDir(tmp_.path()).mkdir("folder");
        // Both a missing file and a folder throw FileError instead of returning a read with an
        // error.
        QVERIFY_THROWS_EXCEPTION(FileError, readTreeTextFile(tmp_.filePath(name).toStdString()));
    }

    void maxLevelStopsTheRead()
    {
        TreeTextLimits limits;
        // deepFile(5) has levels 0 to 4; levels 0, 1 and 2 are read as 3 items, and level 3 stops
        // the read with "deeper than 2".
        limits.maxLevel = 2;
        const TreeTextRead read = parseTreeText(deepFile(5), limits);
        QCOMPARE(read.items.size(), std::size_t(3));
        QVERIFY(QString::fromStdString(read.error).contains("deeper than 2"));
    }

    // Every line one level deeper, and a million lines: nothing on the way recurses.
    void deepAndLongTrees()
    {
        // 6000 lines each one level deeper: the last item is at level 5999, and writing them back
        // gives the same text.
        const int levels = 6000;
        const TreeTextRead deep = parseTreeText(deepFile(levels));
        QVERIFY(deep.complete());
        QCOMPARE(deep.items.size(), std::size_t(levels));
        QCOMPARE(deep.items.back().level, levels - 1);
        QCOMPARE(formatTreeText(deep.items), deepFile(levels));

        std::string lines;
        // Lines alternate between c at level 0 and m at level 1.
        for (int i = 0; i < 1'000'000; ++i)
            lines += (i % 2 ? "\tm\r\n" : "c\r\n");
        const TreeTextRead long_ = parseTreeText(lines);
        QVERIFY(long_.complete());
        QCOMPARE(long_.items.size(), std::size_t(1'000'000));
        QCOMPARE(formatTreeText(long_.items), lines);
    }

    void subtreeEnds()
    {
        const TreeText tree = parseTreeText("A\r\n\tB\r\n\t\tC\r\n\tD\r\nE\r\n").items;
        // subtreeEnd gives the index of the last item under i: A (0) ends at D (3), B (1) at C
        // (2), and the leaves D and E end at themselves.
        QCOMPARE(subtreeEnd(tree, 0), std::size_t(3));
        QCOMPARE(subtreeEnd(tree, 1), std::size_t(2));
        QCOMPARE(subtreeEnd(tree, 3), std::size_t(3));
        QCOMPARE(subtreeEnd(tree, 4), std::size_t(4));
    }
};

QTEST_GUILESS_MAIN(TestTreeText)
#include "test_tree_text.moc"
