// The HTML compressor's passes and its file component.
#include "support/file_bytes.h"
#include "tools/compressor/compressor_reference.h"
#include "tools/compressor/html_compressor.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

namespace {

// "-Center -Spaces": the options a case turns off.
CompressorOptions optionsFrom(const QString &words)
{
    // Starts from the default options and clears one option per word. Words are split on any
    // whitespace, newlines included, so an empty options file leaves the defaults.
    CompressorOptions o;
    for (const QString &word : words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The name after the leading character is looked up; a null member pointer means there is
        // no such option.
        bool CompressorOptions::*option = compressorOption(word.mid(1).toStdString());
        // A word without the leading '-', or with an unknown name, aborts the whole test run
        // through qFatal rather than failing one row.
        if (!word.startsWith(QLatin1Char('-')) || !option)
            qFatal("unknown option %s", qPrintable(word));
        o.*option = false;
    }
    return o;
}

// The text is taken by value, so the caller's string keeps its bytes while compressHtml edits this
// copy in place.
std::string compressed(std::string text, const CompressorOptions &o)
{
    compressHtml(text, o);
    return text;
}

QByteArray shown(const std::string &bytes)
{
    // Percent-encodes every byte except letters, digits, -._~ and the listed characters. Returns,
    // tabs and NUL then show as %0D, %0A, %09 and %00 in a failed comparison, while tags stay
    // readable.
    return QByteArray::fromStdString(bytes).toPercentEncoding(" <>=/!\"'");
}

} // namespace

class TestCompressorCore : public QObject {
    Q_OBJECT

private slots:
    // Each folder of cases/ holds in.html, out.html and optionally the options it turns off.
    void cases_data()
    {
        QTest::addColumn<QString>("folder");
        const QDir cases(QStringLiteral(VQ_COMPRESSOR_CASES));
        const QStringList names = cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Fails when no case folder is found, so a wrong path cannot pass with zero rows.
        QVERIFY(!names.isEmpty());
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << cases.filePath(name);
    }
    void cases()
    {
        QFETCH(QString, folder);
        const std::string in = readFile(folder + "/in.html").toStdString();
        const std::string out = readFile(folder + "/out.html").toStdString();
        const CompressorOptions o = optionsFrom(QString::fromUtf8(readFile(folder + "/options")));
        QCOMPARE(shown(compressed(in, o)), shown(out));
        // The reference must also reach out.html, so a mistake in the reference shows up here and
        // not only as a mismatch in the random test.
        QCOMPARE(shown(test::ReferenceCompressor(in).run(o)), shown(out));
    }

    // Random pages from a small alphabet of the pieces the rules look for: the one-pass
    // rewriting must give what shifting the text at every edit gives.
    void linearPassesMatchTheInPlaceRules_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 3u, 4u})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
    void linearPassesMatchTheInPlaceRules()
    {
        QFETCH(unsigned, seed);
        // The pieces include upper-case variants, unclosed openers, lone quotes, mixed returns and
        // a NUL byte. The NUL piece is built with an explicit length of one so it is not an empty
        // view.
        static const std::string_view pieces[] = {
            "<",
            ">",
            "\"",
            "'",
            " ",
            "\r",
            "\n",
            "\t",
            "a",
            "=",
            "/",
            "!",
            "<p",
            "</p>",
            "<P ALIGN=CENTER>",
            "<p align=\"center\">",
            "<pre>",
            "</PRE>",
            "<textarea",
            "</textarea>",
            "<script",
            "</script>",
            "<strong>",
            "</strong>",
            "<em>",
            "<!--webbot x",
            "value=\"",
            "x y",
            "\r\n",
            std::string_view("\0", 1),
        };
        std::mt19937 random(seed);
        // Each round joins 0 to 39 pieces drawn from the seeded generator, so a failing seed
        // replays the same pages.
        for (int round = 0; round < 2000; ++round) {
            std::string text;
            for (int k = int(random() % 40); k > 0; --k)
                text += pieces[random() % std::size(pieces)];
            const unsigned bits = random();
            const CompressorOptions o = test::optionsFromBits(bits);
            const std::string expected = test::ReferenceCompressor(text).run(o);
            const std::string actual = compressed(text, o);
            if (actual != expected)
                QFAIL(qPrintable("options " + QString::number(bits & 127) + " on " + shown(text) +
                                 "\n  actual   " + shown(actual) + "\n  expected " +
                                 shown(expected)));
            // No option may make the page longer. Centring is the only rule that lengthens a
            // piece: "</p>" to "</center>" adds 5 bytes. But that closer is replaced only after
            // its opener, which drops from 16 or 18 bytes to 8.
            QVERIFY(actual.size() <= text.size());
        }
    }

    // --- the component and its files

    void compressesAFileIntoAnother()
    {
        QTemporaryDir dir;
        const std::string source = dir.filePath("in.htm").toStdString();
        const std::string target = dir.filePath("out.htm").toStdString();
        // The input is 27 bytes: "<p>" 3, "\r\n" 2, "<strong>" 8, "a" 1, "</strong>" 9 and "</p>"
        // 4. The return lies between '>' and '<' and is removed, and the tags shorten, leaving 15
        // bytes.
        writeFile(source, "<p>\r\n<strong>a</strong></p>");
        THTMLCompressor c;
        QVERIFY(c.LoadFromFile(source));
        QCOMPARE(c.loadedSize(), 27);
        // Nothing has been compressed yet, so the compressed size is still zero.
        QCOMPARE(c.compressedSize(), 0);
        c.Compress();
        QVERIFY(c.compressed());
        QCOMPARE(c.compressedSize(), 15);
        QVERIFY(c.SaveToFile(target));
        QCOMPARE(readFile(target), "<p><b>a</b></p>");
        c.Compress(); // once per load
        QCOMPARE(c.data(), "<p><b>a</b></p>");
    }

    void sourceAndTargetMayBeOneFile()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("page.htm").toStdString();
        writeFile(path, "a  b");
        THTMLCompressor c;
        QVERIFY(c.LoadFromFile(path));
        c.Compress();
        QVERIFY(c.SaveToFile(path));
        // The two spaces become one in the same file the text was loaded from.
        QCOMPARE(readFile(path), "a b");
    }

    // Saving without compressing writes the file as loaded, not an empty one.
    void savingUncompressedWritesTheLoadedData()
    {
        QTemporaryDir dir;
        const std::string source = dir.filePath("in.htm").toStdString();
        writeFile(source, "a  b");
        THTMLCompressor c;
        QVERIFY(c.LoadFromFile(source));
        QVERIFY(c.SaveToFile(dir.filePath("out.htm").toStdString()));
        QCOMPARE(readFile(dir.filePath("out.htm").toStdString()), "a  b");
    }

    void emptySourceWritesNoTarget()
    {
        QTemporaryDir dir;
        const std::string source = dir.filePath("empty.htm").toStdString();
        const std::string target = dir.filePath("out.htm").toStdString();
        writeFile(source, "");
        // The target starts as "old", so any write, even an empty one, would show.
        writeFile(target, "old");
        THTMLCompressor c;
        QVERIFY(c.LoadFromFile(source));
        c.Compress();
        QVERIFY(!c.compressed());
        // An empty source loads without error and Compress reports nothing compressed. The save
        // then returns false without setting lastError.
        QVERIFY(!c.SaveToFile(target));
        QVERIFY(!c.lastError());
        QCOMPARE(readFile(target), "old");
    }

    void failuresKeepTheFileError_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        // The rows cover a failed load (missing source, source is a folder) and a failed save
        // (missing folder, target is a folder, empty name).
        QTest::newRow("missing source") << "missing.htm"
                                        << "out.htm";
        QTest::newRow("source is a folder") << "folder"
                                            << "out.htm";
        QTest::newRow("target folder missing") << "in.htm"
                                               << "no/such/out.htm";
        QTest::newRow("target is a folder") << "in.htm"
                                            << "folder";
        QTest::newRow("target empty") << "in.htm"
                                      << "";
    }
    void failuresKeepTheFileError()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        writeFile(dir.filePath("in.htm"), "<p>x</p>");
        THTMLCompressor c;
        // Source names are resolved inside the temporary folder; a failed load must leave
        // loadedSize at zero.
        const bool loaded = c.LoadFromFile(dir.filePath(source).toStdString());
        if (loaded) {
            c.Compress();
            // An empty target is passed as an empty string, since dir.filePath("") would name the
            // folder itself.
            QVERIFY(!c.SaveToFile(target.isEmpty() ? std::string()
                                                   : dir.filePath(target).toStdString()));
        } else {
            QCOMPARE(c.loadedSize(), 0);
        }
        // In every case the error is kept and carries a non-empty message.
        QVERIFY(c.lastError());
        QVERIFY(std::string(c.lastError()->what()).size() > 0);
    }

    // The command-line program on the same core: options by name, exit codes for failures.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("all options")
            << QStringList{"in.htm", "out.htm"} << 0 << QByteArray("<center>a b</center>");
        QTest::newRow("one off") << QStringList{"--no-Center", "in.htm", "out.htm"} << 0
                                 << QByteArray("<p align=center>a b</p>");
        // Option names are case-sensitive, so "--no-center" exits with 2. A missing source exits
        // with 1 and a single argument with 2. The failing rows expect out.htm to read back as
        // empty.
        QTest::newRow("unknown option")
            << QStringList{"--no-center", "in.htm", "out.htm"} << 2 << QByteArray();
        QTest::newRow("missing source") << QStringList{"none.htm", "out.htm"} << 1 << QByteArray();
        QTest::newRow("one file") << QStringList{"in.htm"} << 2 << QByteArray();
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        writeFile(dir.filePath("in.htm"), "<p align=\"center\">a  b</p>");
        QProcess program;
        // The relative file names in the arguments resolve against the temporary folder.
        program.setWorkingDirectory(dir.path());
        program.start(QStringLiteral(VQ_COMPRESS_PROGRAM), arguments);
        // waitForFinished waits at most 30 seconds by default, so a hung program fails the row
        // instead of blocking it.
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitCode(), exitCode);
        QCOMPARE(readFile(dir.filePath("out.htm")), written);
    }
};

QTEST_GUILESS_MAIN(TestCompressorCore)
#include "test_compressor_core.moc"
