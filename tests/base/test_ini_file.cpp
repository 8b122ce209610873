// The INI file: reading as Windows does, lines kept byte for byte, lookups that stay true to the
// text through changes, and files that must not be read.
#include "base/file_error.h"
#include "base/ini_file.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {
// Bytes with NULs in them.
template <qsizetype N>
QByteArray bytes(const char (&s)[N])
{
    // N counts the literal's closing NUL, so N - 1 keeps inner NULs and drops only that one:
    // bytes("a\x00b") has N = 4 and gives 3 bytes.
    return QByteArray(s, N - 1);
}

// Everything a reader can ask of the file, as one text.
QString answers(const IniFile &ini, const QStringList &sections, const QStringList &keys)
{
    QString out = ini.sections().join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const QString &s : sections) {
        out += s + QLatin1String(": ") + ini.keys(s).join(QLatin1Char(',')) + QLatin1Char('\n');
        for (const QString &k : keys)
            out += QLatin1String("  ") + k + QLatin1Char('=') +
                   ini.value(s, k, QStringLiteral("<none>")) + QLatin1Char('\n');
    }
    return out;
}
} // namespace

class TestIniFile : public QObject {
    Q_OBJECT
    QTemporaryDir tmp_;
    // Every test and data row shares this one path, and each writes it anew before loading.
    QString path() const { return tmp_.filePath(QStringLiteral("velquint5.ini")); }

private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // One file holds a key before any section, a comment, a padded key, a repeated key, a
        // quoted value, an empty value, an LF-only section B and a second [A].
        const QByteArray f =
            "Stray=outside\r\n[A]\r\n; Hidden=comment\r\n  Key  =  spaced value  \r\n"
            "Dup=first\r\nDup=second\r\nQ='single'\r\nE=\r\n[B]\nLf=unix\n[A]\r\nLate=ignored\r\n";
        QTest::newRow("trimmed") << f << "A"
                                 << "Key"
                                 << "spaced value";
        QTest::newRow("case of section and key") << f << "a"
                                                 << "KEY"
                                                 << "spaced value";
        QTest::newRow("first of repeated keys") << f << "A"
                                                << "Dup"
                                                << "first";
        QTest::newRow("quotes removed") << f << "A"
                                        << "Q"
                                        << "single";
        QTest::newRow("empty value") << f << "A"
                                     << "E"
                                     << "";
        // A comment line is no entry, even looked up by its full text before the equals sign.
        QTest::newRow("comment is no key") << f << "A"
                                           << "; Hidden"
                                           << "<none>";
        // A key above the first section header is found under no section, not even the empty name.
        QTest::newRow("key outside a section") << f << ""
                                               << "Stray"
                                               << "<none>";
        QTest::newRow("LF lines") << f << "B"
                                  << "Lf"
                                  << "unix";
        // Late sits under the second [A], and only the first [A] is searched.
        QTest::newRow("repeated section: the first wins") << f << "A"
                                                          << "Late"
                                                          << "<none>";
        // An entry whose line holds a NUL is not read at all.
        QTest::newRow("entry with a NUL byte") << bytes("[A]\r\nKey=v\x00\r\n") << "A"
                                               << "Key"
                                               << "<none>";
        // A NUL in one line leaves the lines after it readable.
        QTest::newRow("NUL byte elsewhere") << bytes("[A]\r\nBin=\x00\r\nKey=v\r\n") << "A"
                                            << "Key"
                                            << "v";
        // The extra CR before CR LF does not end up in the value.
        QTest::newRow("CR CR LF") << QByteArray("[A]\nKey=v\r\r\n") << "A"
                                  << "Key"
                                  << "v";
        QTest::newRow("no break at the end") << QByteArray("[A]\nKey=v") << "A"
                                             << "Key"
                                             << "v";
        QTest::newRow("non-ASCII space before a section")
            << QByteArray("\xc2\xa0[A]\r\nKey=v\r\n") << "A"
            << "Key"
            << "v";
        // The key's UTF-8 bytes are compared with a QString, so keys are read as UTF-8.
        QTest::newRow("non-ASCII key")
            << QByteArray("[A]\r\n\xc3\x85r=v\r\n") << "A" << QString::fromUtf8("år") << "v";
    }
    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeFile(path(), file);
        IniFile ini;
        QVERIFY(ini.load(path()));
        QCOMPARE(ini.value(section, key, "<none>"), value);
    }

    void writing()
    {
        IniFile ini;
        // A missing file makes load return false and leaves the object empty.
        QVERIFY(!ini.load(tmp_.filePath("missing.ini")));
        QVERIFY(ini.isEmpty());

        writeFile(path(), "[A]\nOne=1\n\n; tail comment\n[B]\nX=y\n");
        QVERIFY(ini.load(path()));
        // "a" finds the existing [A]; the new key goes after A's last entry, before the blank line
        // and the comment.
        ini.setValue("a", "Two", "2");
        // The matched line is rewritten with the key spelled as given, giving ONE=uno in place of
        // One=1.
        ini.setValue("A", "ONE", "uno");
        // A line break in a value must not forge a new key or section.
        ini.setValue("C", "Evil", "v\r\n[B]\r\nX=forged");
        // The file's own line breaks are kept.
        QCOMPARE(
            ini.toBytes(),
            QByteArray(
                "[A]\nONE=uno\nTwo=2\n\n; tail comment\n[B]\nX=y\n[C]\nEvil=v  [B]  X=forged\n"));
        QCOMPARE(ini.value("B", "X"), QString("y"));

        // The folder is made when missing.
        const QString deep = tmp_.filePath("new/folder/velquint5.ini");
        // save creates the missing folders new/folder before writing.
        ini.save(deep);
        IniFile again;
        QVERIFY(again.load(deep));
        QCOMPARE(again.sections(), QStringList({"A", "B", "C"}));
        // keys keeps file order and the stored spelling, found here by the section name "a".
        QCOMPARE(again.keys("a"), QStringList({"ONE", "Two"}));
    }

    // Setting A/K=2 changes that line only: every other line keeps its bytes and its break.
    void otherLinesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("CR LF line in an LF file")
            << QByteArray("[A]\nK=1\nC=x\r\n; end\n") << QByteArray("[A]\nK=2\nC=x\r\n; end\n");
        QTest::newRow("CR CR LF line")
            << QByteArray("[A]\nK=1\nM=y\r\r\n") << QByteArray("[A]\nK=2\nM=y\r\r\n");
        QTest::newRow("CR CR LF in a CR LF file")
            << QByteArray("[A]\r\nM=y\r\r\nK=1\r\n") << QByteArray("[A]\r\nM=y\r\r\nK=2\r\n");
        QTest::newRow("NUL and invalid UTF-8 lines") << bytes("[A]\r\nK=1\r\nbin\x00"
                                                              "ary\r\n\xff\xfe=\x80\r\n[\xc3]\r\n")
                                                     << bytes("[A]\r\nK=2\r\nbin\x00"
                                                              "ary\r\n\xff\xfe=\x80\r\n[\xc3]\r\n");
        QTest::newRow("no break at the end") << QByteArray("[A]\nK=1") << QByteArray("[A]\nK=2");
        // The old last line gets a break before the new section is added, an LF like the file's
        // others.
        QTest::newRow("a line follows the last one")
            << QByteArray("[B]\nX=1") << QByteArray("[B]\nX=1\n[A]\nK=2\n");
        // A comment and blank line after J=0 stay with the section that follows, so K=2 goes right
        // after J=0.
        QTest::newRow("new key after the last entry")
            << QByteArray("[A]\r\nJ=0\r\n; about B\r\n\r\n[B]\r\n")
            << QByteArray("[A]\r\nJ=0\r\nK=2\r\n; about B\r\n\r\n[B]\r\n");
    }
    void otherLinesKeepTheirBytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        writeFile(path(), before);
        IniFile ini;
        QVERIFY(ini.load(path()));
        // Before any change, toBytes gives back the loaded bytes exactly.
        QCOMPARE(ini.toBytes(), before);
        ini.setValue("A", "K", "2");
        ini.save(path());
        QCOMPARE(readFile(path()), after);
    }

    // After every change, the answers equal those of a fresh read of the bytes.
    void lookupsFollowChanges()
    {
        IniFile ini;
        // A holds K twice, [a] repeats A in other case, and the last line has no break.
        ini.fromBytes("Stray=x\n[A]\nK=1\n; note\nK=dup\nL=2\n\n[B]\nM=3\n[a]\nK=late\nN=4");
        const std::vector<std::function<void()>> changes = {
            [&] { ini.removeKey("A", "K"); }, // its duplicate goes too
            [&] { ini.removeKey("a", "l"); }, // the section's last entry
            [&] { ini.setValue("A", "New", "5"); }, [&] { ini.removeKey("A", "K"); },
            [&] { ini.setValue("A", "K", "6"); },   [&] { ini.setValue("C", "Z", "7"); },
            [&] { ini.removeKey("B", "M"); },       [&] { ini.setValue("B", "M", "8"); },
            [&] { ini.setValue("a", "k", "9"); },   [&] { ini.removeKey("Nowhere", "K"); },
        };
        const QStringList sections{"A", "B", "C", "Nowhere"};
        const QStringList keys{"K", "L", "M", "N", "New", "Z", "Stray"};
        // After each change the lookups must match a fresh parse of the bytes, so stored lookup
        // state can never drift from the text.
        for (const auto &change : changes) {
            change();
            IniFile fresh;
            fresh.fromBytes(ini.toBytes());
            QCOMPARE(answers(ini, sections, keys), answers(fresh, sections, keys));
        }
        // [a] keeps K=late and N=4 because only the first A is edited; New precedes k because K
        // was removed before being set again, and C is added last after a break.
        QCOMPARE(ini.toBytes(),
                 QByteArray(
                     "Stray=x\n[A]\n; note\nNew=5\nk=9\n\n[B]\nM=8\n[a]\nK=late\nN=4\n[C]\nZ=7\n"));
    }

    // A removed key is gone, duplicates and all: a duplicate left behind would read as it.
    void removedKeyIsGoneWithItsDuplicates()
    {
        IniFile ini;
        ini.fromBytes("[A]\nK=1\nk=2\nL=3\n[B]\nK=4\n");
        // Both K and k go, as names match regardless of case, while K in section B stays.
        ini.removeKey("a", "K");
        QVERIFY(!ini.contains("A", "K"));
        QCOMPARE(ini.value("B", "K"), QString("4"));
        QCOMPARE(ini.toBytes(), QByteArray("[A]\nL=3\n[B]\nK=4\n"));
    }

    // What a layout save does to a long stale layout: every key read, most removed.
    void manyKeysRemoved()
    {
        // 20000 Button keys in one section, of which all but Button1 are removed one at a time.
        QByteArray file = "[Bar]\r\n";
        for (int n = 1; n <= 20000; ++n)
            file += "Button" + QByteArray::number(n) + "=x\r\n";
        file += "[Next]\r\nKeep=1\r\n";
        IniFile ini;
        ini.fromBytes(file);
        const QStringList keys = ini.keys("Bar");
        QCOMPARE(keys.size(), 20000);
        for (const QString &key : keys)
            if (key != QLatin1String("Button1"))
                ini.removeKey("Bar", key);
        ini.setValue("Bar", "Count", "1");
        QCOMPARE(ini.toBytes(),
                 QByteArray("[Bar]\r\nButton1=x\r\nCount=1\r\n[Next]\r\nKeep=1\r\n"));
    }

    // Such a file is not read (a FIFO would block for ever), and throws, so that whoever
    // meant to rewrite it leaves it alone.
    void filesThatAreNotRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("FIFO") << "fifo" << false;
        // The large case is one byte over IniFile::MaxFileSize.
        QTest::newRow("over 16 MB") << "large" << true;
    }
    void filesThatAreNotRead()
    {
        QFETCH(QString, kind);
        QFETCH(bool, tooLarge);
        const QString file = tmp_.filePath(kind + ".ini");
        if (kind == "folder")
            QVERIFY(QDir().mkpath(file));
        else if (kind == "fifo")
            makeFifo(file);
        else
            writeSparseFile(file, "[A]\r\nK=v\r\n", IniFile::MaxFileSize + 1);
        IniFile ini;
        // The object starts with content, so the check after the throw shows that a refused load
        // leaves nothing of the old text behind.
        ini.fromBytes("[Old]\r\nK=v\r\n");
        if (tooLarge)
            QVERIFY_THROWS_EXCEPTION(FileTooLarge, ini.load(file));
        else
            QVERIFY_THROWS_EXCEPTION(FileError, ini.load(file));
        QVERIFY(ini.isEmpty());
    }

    void fileOfTheLargestSizeIsRead()
    {
        // Exactly IniFile::MaxFileSize bytes is still read: the limit is inclusive.
        writeSparseFile(path(), "[A]\r\nK=v\r\n", IniFile::MaxFileSize);
        IniFile ini;
        QVERIFY(ini.load(path()));
        QCOMPARE(ini.value("A", "K"), QString("v"));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
