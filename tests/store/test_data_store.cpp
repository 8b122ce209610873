// The settings backend: value encoding per type and backend, the key layout of the registry
// file, the error defaults, and files that are missing, damaged, refused or shared by two
// writers.
#include "base/file_error.h"
#include "base/ini_file.h"
#include "base/program_folders.h"
#include "store/data_store.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#include <sys/stat.h>

using namespace vq;

using namespace vq::test;

namespace {
// A store for the registry backend, the default Datatype: its entries go to registry.ini in the
// config folder, under a section header built from Path and Section, as registryFileLayout shows.
DataStore settingsStore()
{
    DataStore s;
    s.Registry.Path = "Velquint 5";
    s.Registry.Section = "Settings";
    return s;
}

// A store for the INI backend in section TagChooser; a bare file name such as "velquint.ini" ends
// up in the config folder, where the round-trip test reads it, and integersAndBooleans passes a
// full path instead.
DataStore iniStore(const QString &file)
{
    DataStore s;
    s.Datatype = sIniFile;
    s.Inifile.Filename = file;
    s.Inifile.Section = "TagChooser";
    return s;
}
} // namespace

// Each test slot runs against its own empty temporary config folder, so files from one test never
// reach the next.
class TestDataStore : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> config_;
    // The one file where the registry backend keeps every Path and Section; tests read, write and
    // damage it directly.
    QString registry() const { return config_->filePath("registry.ini"); }

private slots:
    // Runs before every test slot. The environment variable is set before ProgramFolders::reset,
    // so the folders are looked up again from the new value; replacing config_ deletes the old
    // QTemporaryDir together with its files.
    void init()
    {
        config_ = std::make_unique<QTemporaryDir>();
        qputenv("VELQUINT_CONFIG", config_->path().toUtf8());
        ProgramFolders::reset();
    }

    // Each value holds text that means something in an INI file or an escape scheme: separators,
    // section brackets, a leading comment sign, backslashes, raw line breaks, edge whitespace,
    // quotes, a NUL, non-ASCII text and text already shaped like an escape. The 15 values run in
    // both backends, 30 rows.
    void stringsRoundTripInBothBackends_data()
    {
        QTest::addColumn<bool>("ini");
        QTest::addColumn<QString>("value");
        const QList<std::pair<const char *, QString>> values = {
            {"plain", "https://velquint.example.org/"},
            {"empty", ""},
            {"equals", "a=b=c"},
            {"brackets", "[Section]"},
            {"closing bracket", "x]y"},
            {"semicolon first", ";not a comment"},
            {"backslashes", "C:\\temp\\new\\u0041\\"},
            {"line breaks", "one\r\ntwo\nthree\r"},
            {"edge spaces", "  padded\t "},
            {"enclosing quotes", "\"quoted\""},
            {"single quotes", "'x'"},
            {"lone quote", "\"open"},
            {"control chars", QString("nul") + QChar(0) + "bell\a"},
            {"non-ASCII", QString::fromUtf8("Blåbærgrød – ✓")},
            {"looks like an escape", "\\u003D\\r"},
        };
        for (bool ini : {false, true})
            for (const auto &[name, value] : values)
                QTest::addRow("%s %s", ini ? "ini" : "registry", name) << ini << value;
    }
    void stringsRoundTripInBothBackends()
    {
        QFETCH(bool, ini);
        QFETCH(QString, value);
        const DataStore s = ini ? iniStore("velquint.ini") : settingsStore();
        // The second key, written after the first, shows that the stored value neither ran into
        // nor hid the line that follows it.
        s.WriteString("key", value);
        s.WriteString("after", "next");
        QCOMPARE(s.ReadString("key"), value);
        QCOMPARE(s.ReadString("after"), QString("next"));
        // One line per entry: nothing in the value forged a line or a section.
        const QByteArray bytes = readFile(ini ? config_->filePath("velquint.ini") : registry());
        // Three line ends: the section header, "key" and "after". A value whose line breaks were
        // stored raw, such as "one\r\ntwo\nthree\r", would add more.
        QCOMPARE(bytes.count('\n'), 3);
    }

    void integersAndBooleans_data()
    {
        QTest::addColumn<bool>("ini");
        for (bool ini : {false, true})
            QTest::addRow("%s", ini ? "ini" : "registry") << ini;
    }
    // Covers both ends of the 32-bit range; the stored text is the plain decimal form of each
    // number, and a boolean is stored as "1" or "0".
    void integersAndBooleans()
    {
        QFETCH(bool, ini);
        const DataStore s = ini ? iniStore(config_->filePath("abs.ini")) : settingsStore();
        for (std::int32_t n : {0, 1, -1, 847, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()}) {
            s.WriteInteger("n", n);
            QCOMPARE(s.ReadInteger("n"), n);
            QCOMPARE(s.ReadString("n"), QString::number(n));
        }
        s.WriteBool("b", true);
        QCOMPARE(s.ReadString("b"), QString("1"));
        QVERIFY(s.ReadBool("b"));
        s.WriteBool("b", false);
        QCOMPARE(s.ReadString("b"), QString("0"));
        QVERIFY(!s.ReadBool("b"));
    }

    // Values as a person or another program may have written them.
    void storedTextReadAsNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("integer");  // with ErrorInt 77
        QTest::addColumn<bool>("boolean"); // with ErrorBool true
        // Whole decimal numbers with an optional minus sign are taken as they stand; in the
        // boolean column any number other than 0 is true.
        QTest::newRow("decimal") << "42" << 42 << true;
        QTest::newRow("zero") << "0" << 0 << false;
        QTest::newRow("negative") << "-12" << -12 << true;
        // A 0x or 0X prefix followed by hex digits in either case is read as hex; up to eight
        // digits fit, and "0xFFFFFFFF" is the 32-bit pattern of -1.
        QTest::newRow("hex") << "0x1F" << 31 << true;
        QTest::newRow("hex one") << "0x1" << 1 << true;
        QTest::newRow("hex upper") << "0XfF" << 255 << true;
        QTest::newRow("hex 32 bits") << "0xFFFFFFFF" << -1 << true;
        // Anything else gives ErrorInt, 77 here: words like "yes" or "true", trailing text, a $
        // prefix, a prefix with no digits, numbers past 32 bits and the empty string. For these
        // rows the boolean is ErrorBool, true here, not a reading of the word.
        QTest::newRow("yes") << "yes" << 77 << true;
        QTest::newRow("true") << "true" << 77 << true;
        QTest::newRow("trailing text") << "12abc" << 77 << true;
        QTest::newRow("dollar hex") << "$10" << 77 << true;
        QTest::newRow("bare 0x") << "0x" << 77 << true;
        QTest::newRow("too large") << "2147483648" << 77 << true;
        // The lowest int is accepted while its positive counterpart two rows up is not, so the
        // limits are those of a signed 32-bit int.
        QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min() << true;
        QTest::newRow("hex too long") << "0x100000000" << 77 << true;
        QTest::newRow("empty") << "" << 77 << true;
    }
    // ReadBool follows the same number reading as ReadInteger: a parsed value gives value != 0 and
    // a failed one gives ErrorBool. The last check therefore expects false whenever the row's
    // integer is the marker 77; "yes" gives true with ErrorBool true and false with ErrorBool
    // false, while "0x1F" gives true both times.
    void storedTextReadAsNumbers()
    {
        QFETCH(QString, stored);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        DataStore s = settingsStore();
        s.ErrorInt = 77;
        s.ErrorBool = true;
        s.WriteString("v", stored);
        QCOMPARE(s.ReadInteger("v"), integer);
        QCOMPARE(s.ReadBool("v"), boolean);
        s.ErrorBool = false;
        QCOMPARE(s.ReadBool("v"), integer == 77 ? false : integer != 0);
    }

    // Two stores with different Sections share the one file. Each header is "[HKEY_CURRENT_USER\"
    // followed by Path and Section, lines end in CRLF, and Settings comes before Formsaver because
    // it was written first.
    void registryFileLayout()
    {
        DataStore s = settingsStore();
        s.WriteString("url1", "b.htm");
        DataStore saver = settingsStore();
        saver.Registry.Section = "Formsaver";
        saver.WriteInteger("TFrameForm_Width", 847);
        QCOMPARE(readFile(registry()),
                 QByteArray("[HKEY_CURRENT_USER\\Velquint 5\\Settings]\r\nurl1=b.htm\r\n"
                            "[HKEY_CURRENT_USER\\Velquint 5\\Formsaver]\r\n"
                            "TFrameForm_Width=847\r\n"));
        // Keys and sections are found without regard to case, as in the registry; a value
        // written by hand without escapes reads as it stands.
        writeFile(registry(),
                  "[hkey_current_user\\velquint 5\\settings]\nURL1 = C:\\temp\\x.htm \n");
        // The hand-written file uses lower-case names, LF line ends, spaces around "=" and a
        // trailing space; the spaces are dropped and the backslashes are not read as escapes.
        QCOMPARE(s.ReadString("url1"), QString("C:\\temp\\x.htm"));
        // Hidden files are counted too, and only registry.ini remains after the writes: no lock
        // file or temporary file is left behind.
        QVERIFY(QDir(config_->path()).entryList(QDir::Files | QDir::Hidden).size() == 1);
    }

    // Slashes in Path act as key separators, so the "/" and "\" spellings reach the same section
    // whichever store writes and whichever reads.
    void slashesInThePathAddressTheSameKey()
    {
        DataStore slashes;
        slashes.Registry.Path = "Software/Velquint/5";
        slashes.Registry.Section = "S";
        DataStore backslashes = slashes;
        backslashes.Registry.Path = "Software\\Velquint\\5";
        slashes.WriteString("k", "v");
        QCOMPARE(backslashes.ReadString("k"), QString("v"));
        backslashes.WriteString("k", "w");
        QCOMPARE(slashes.ReadString("k"), QString("w"));
    }

    // Every failed read returns its type's error default, with ErrorBool false when left unset,
    // and calls OnError once. A read that finds stored text counts as failed only when that text
    // equals ErrorStr.
    void errorDefaultsAndOnError()
    {
        DataStore s = settingsStore();
        s.ErrorStr = "nothing";
        s.ErrorInt = -3;
        int errors = 0;
        s.OnError = [&] { ++errors; };
        QCOMPARE(s.ReadString("missing"), QString("nothing"));
        QCOMPARE(s.ReadInteger("missing"), -3);
        QCOMPARE(s.ReadBool("missing"), false);
        QCOMPARE(errors, 3);
        // A stored value equal to the error default is indistinguishable from a missing one.
        s.WriteString("url1", "nothing");
        QCOMPARE(s.ReadString("url1"), QString("nothing"));
        QCOMPARE(errors, 4);
        s.WriteString("url1", "b.htm");
        QCOMPARE(s.ReadString("url1"), QString("b.htm"));
        QCOMPARE(errors, 4);

        // No section: an error, and nothing is written.
        DataStore noSection = s;
        // The copy carries the same OnError, so its errors add to the counter of s, taking it from
        // 4 to 7.
        noSection.Registry.Section.clear();
        noSection.WriteString("k", "v");
        QCOMPARE(noSection.ReadString("k"), QString("nothing"));
        QCOMPARE(errors, 7); // write, read, and the read's error default
        QVERIFY(!readFile(registry()).contains("k="));
    }

    // A disabled store reads as "Error", the ErrorStr left unset here, and drops its writes; once
    // it is enabled again, the value from before is still there.
    void disabledStoreNeitherReadsNorWrites()
    {
        DataStore s = settingsStore();
        s.WriteString("k", "v");
        s.Enabled = false;
        QCOMPARE(s.ReadString("k"), QString("Error"));
        s.WriteString("k", "changed");
        s.Enabled = true;
        QCOMPARE(s.ReadString("k"), QString("v"));
    }

    // Each read sees what the other store wrote before it, in both directions, including a key
    // that the reading store never wrote itself.
    void twoStoresSeeEachOthersWrites()
    {
        const DataStore a = settingsStore();
        const DataStore b = settingsStore();
        a.WriteString("email1", "a@example.org");
        QCOMPARE(b.ReadString("email1"), QString("a@example.org"));
        b.WriteString("desc5", "B");
        QCOMPARE(a.ReadString("email1"), QString("a@example.org"));
        QCOMPARE(a.ReadString("desc5"), QString("B"));
    }

    // What cannot be read reads as the defaults; a write keeps it, line for line.
    void damagedFilesAreKeptByWrites_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("url1");
        QTest::newRow("empty") << QByteArray() << "Error";
        // The explicit length 16 keeps the bytes after the NUL characters, which a plain literal
        // would cut off; the length 71 further down serves the same purpose.
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\0\0\x01garbage[[[=",
                                              16)
                                << "Error";
        // Entries before any section, an empty key and an unclosed bracket: none of them belongs
        // to the Settings section.
        QTest::newRow("no sections") << QByteArray("url1=x\r\n=\r\n[\r\n") << "Error";
        QTest::newRow("invalid UTF-8") << QByteArray("[\xff\xfe]\r\n\xc3=\x80\r\n") << "Error";
        // A NUL line between readable lines does not stop url1 from reading its value.
        QTest::newRow("settings and a NUL byte")
            << QByteArray(
                   "[HKEY_CURRENT_USER\\Velquint 5\\Settings]\r\nurl1=kept.htm\r\n\0\r\nemail1=a@b\r\n",
                   71)
            << "kept.htm";
    }
    // A write into a damaged file adds its entry and keeps the rest: every piece of the input
    // split at '\n' must still be found in the file afterwards, and url1 reads the same as before.
    void damagedFilesAreKeptByWrites()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, url1);
        writeFile(registry(), bytes);
        const DataStore s = settingsStore();
        QCOMPARE(s.ReadString("url1"), url1);
        s.WriteString("desc1", "new");
        QCOMPARE(s.ReadString("desc1"), QString("new"));
        QCOMPARE(s.ReadString("url1"), url1);
        const QByteArray after = readFile(registry());
        for (const QByteArray &line : bytes.split('\n'))
            QVERIFY2(after.contains(line), line.constData());
    }

    // A file the store must not read is kept as it is: reads give the defaults, and every
    // write throws instead of replacing it.
    void refusedFilesAreKept_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("over 16 MB") << false;
        QTest::newRow("FIFO") << true;
    }
    // The head holds a readable url1, so a read of "Error" shows the file was refused, not parsed.
    // The large file is one byte past IniFile::MaxFileSize. Both writes throw, and the second
    // shows that the refusal does not wear off after one attempt.
    void refusedFilesAreKept()
    {
        QFETCH(bool, fifo);
        const QByteArray head = "[HKEY_CURRENT_USER\\Velquint 5\\Settings]\r\nurl1=big.htm\r\n";
        if (fifo)
            makeFifo(registry());
        else
            writeSparseFile(registry(), head, IniFile::MaxFileSize + 1);
        const DataStore s = settingsStore();
        QCOMPARE(s.ReadString("url1"), QString("Error"));
        QVERIFY_THROWS_EXCEPTION(FileError, s.WriteString("url1", "x"));
        QVERIFY_THROWS_EXCEPTION(FileError, s.WriteString("url1", "x"));
        const QFileInfo kept(registry());
        // The FIFO must still exist and still not be a regular file; the oversized file keeps its
        // length and its first bytes.
        if (fifo) {
            QVERIFY(!kept.isFile() && kept.exists());
        } else {
            QCOMPARE(kept.size(), IniFile::MaxFileSize + 1);
            QVERIFY(readFile(registry()).startsWith(head));
        }
    }

    void missingFileAndFolderAreCreated()
    {
        // The config folder now points two levels into folders that are removed before the store
        // is used, so the write has to create both folders and the file.
        qputenv("VELQUINT_CONFIG", config_->filePath("not/yet").toUtf8());
        ProgramFolders::reset();
        QDir(config_->filePath("not")).removeRecursively();
        const DataStore s = settingsStore();
        QCOMPARE(s.ReadString("url1"), QString("Error"));
        s.WriteString("url1", "x");
        QCOMPARE(s.ReadString("url1"), QString("x"));
    }

    // A folder at the file's path reads as an empty store, but every write to it throws FileError.
    void unwritableFileRaisesAFileError()
    {
        QDir().mkpath(registry()); // a folder where the file should be
        const DataStore s = settingsStore();
        QCOMPARE(s.ReadString("url1"), QString("Error"));
        QVERIFY_THROWS_EXCEPTION(FileError, s.WriteString("url1", "x"));
    }

    // No write without the lock: a write that cannot have it in time throws and leaves the
    // file alone, and so does every later one until the lock is free again.
    void writesNeverGoAroundTheLock()
    {
        // The store's writes take a QLockFile at the file name plus ".lock". Here another
        // QLockFile holds that lock, taken at once with tryLock(0). Both writes throw, the second
        // one to a new key as well, and the bytes stay as they were. Once other.reset() releases
        // the lock, the next write goes through and the earlier url1 is still there.
        const DataStore s = settingsStore();
        s.WriteString("url1", "before");
        const QByteArray before = readFile(registry());
        auto other = std::make_unique<QLockFile>(registry() + ".lock"); // another copy's write
        QVERIFY(other->tryLock(0));
        QVERIFY_THROWS_EXCEPTION(FileError, s.WriteString("url1", "during"));
        QVERIFY_THROWS_EXCEPTION(FileError, s.WriteString("url2", "during"));
        QCOMPARE(readFile(registry()), before);
        other.reset();
        s.WriteString("url2", "after");
        QCOMPARE(s.ReadString("url1"), QString("before"));
        QCOMPARE(s.ReadString("url2"), QString("after"));
    }

    // Each write reads, changes and replaces the whole file: two writers at once must not
    // replace each other's keys.
    void twoWritersLoseNothing()
    {
        // The 20000 filler entries, about 26 bytes each, make a file of some 530 KB, so each read,
        // change and replace lasts long enough for the two threads to overlap. Each thread writes
        // 30 keys under its own prefix, and all 60 must be found afterwards.
        const QString file = config_->filePath("shared.ini");
        QByteArray filler = "[Filler]\r\n";
        for (int n = 0; n < 20000; ++n)
            filler += "Key" + QByteArray::number(n) + "=some stored text\r\n";
        writeFile(file, filler);
        auto writer = [&file](const QString &prefix) {
            const DataStore s = iniStore(file);
            for (int n = 0; n < 30; ++n)
                s.WriteInteger(prefix + QString::number(n), n);
        };
        std::thread a(writer, QStringLiteral("a")), b(writer, QStringLiteral("b"));
        a.join();
        b.join();
        DataStore s = iniStore(file);
        // -1 lies outside 0 to 29, so a lost key can never compare equal to its number.
        s.ErrorInt = -1;
        for (int n = 0; n < 30; ++n) {
            QCOMPARE(s.ReadInteger("a" + QString::number(n)), n);
            QCOMPARE(s.ReadInteger("b" + QString::number(n)), n);
        }
    }

    void registryFileIsPrivate()
    {
        // After a write, the file's permission bits are 0600, read and write for the owner only; a
        // file changed to 0644 is set back to 0600 by the next write, which still stores the new
        // value.
        const DataStore s = settingsStore();
        s.WriteString("FTP Password", "secret");
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(registry()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        // An older file that others could read becomes private too.
        QVERIFY(::chmod(QFile::encodeName(registry()).constData(), 0644) == 0);
        s.WriteString("FTP Password", "other");
        QCOMPARE(::stat(QFile::encodeName(registry()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        QCOMPARE(s.ReadString("FTP Password"), QString("other"));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, because no test in this file uses
// widgets.
QTEST_GUILESS_MAIN(TestDataStore)
#include "test_data_store.moc"
