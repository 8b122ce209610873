// Reading and saving whole files: only regular files are read, sizes are checked before
// reading, and a save never loses the old file or its identity (owner, mode, links, xattrs).
#include "base/file_error.h"
#include "support/file_bytes.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

namespace {

// The struct starts zeroed and the result of ::stat is not checked, so a path that cannot be read
// gives mode 0 and inode 0.
struct stat statOf(const std::string &path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

// What the save reports, run in a child so a file size limit can make the disk look full
// without root: 0 = FileError, 1 = reported success, 2 = anything else.
int saveInChildWithSizeLimit(const std::string &path, const std::string &bytes, rlim_t limit)
{
    // The size limit and the ignored signal apply only to the forked child, so the test process
    // itself keeps normal limits.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of killing the
        // process, so the save sees a short or failed write just as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both set, so the child cannot raise the limit again.
        struct rlimit rl {
            limit, limit
        };
        ::setrlimit(RLIMIT_FSIZE, &rl);
        // _exit ends the child without running the parent's exit handlers or Qt teardown on the
        // copied state.
        try {
            writeFileAtomically(path, bytes);
            ::_exit(1);
        } catch (const FileError &) {
            ::_exit(0);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that did not exit normally, such as one killed by a signal, yields 3, which matches
    // none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

// Dot files are listed too (QDir::Hidden), so an empty result means no temporary or backup file of
// any name was left beside keep.
std::string leftovers(const QString &folder, const QString &keep)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(keep);
    return names.join(',').toStdString();
}

} // namespace

class TestFileIo : public QObject {
    Q_OBJECT
private slots:
    void readsOnlyRegularFiles()
    {
        QTemporaryDir dir;
        const std::string fifo = dir.filePath("pipe").toStdString();
        QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
        // No writer ever comes: the read must not wait for one.
        try {
            // The FIFO has no writer, so the read must refuse it by file type instead of opening
            // and waiting.
            readWholeFile(fifo);
            QFAIL("a FIFO was read");
        } catch (const FileError &e) {
            QCOMPARE(std::string(e.what()), "\"" + fifo + "\" is not a regular file.");
        }
        // /dev/zero is a character device whose reads never end; it must be refused like the FIFO.
        QVERIFY_THROWS_EXCEPTION(FileError, readWholeFile("/dev/zero"));
        try {
            // A folder gives a FileError whose text carries the system message for the failed
            // read.
            readWholeFile(dir.path().toStdString());
            QFAIL("a folder was read");
        } catch (const FileError &e) {
            QVERIFY2(std::string(e.what()).find("Is a directory.") != std::string::npos, e.what());
        }
        const std::string file = dir.filePath("f").toStdString();
        // A NUL and a CR CR LF must come back unchanged, so the read does no text conversion and
        // does not stop at NUL.
        writeFile(file, std::string("a\0b\r\r\n", 6));
        QCOMPARE(readWholeFile(file), std::string("a\0b\r\r\n", 6));
    }

    void sizesAreCheckedBeforeReading()
    {
        QTemporaryDir dir;
        const std::string file = dir.filePath("eleven").toStdString();
        writeFile(file, "0123456789A");
        // The limit is inclusive: an 11-byte file reads under maxBytes 11, while maxBytes 10
        // throws FileTooLarge reporting size 11.
        QCOMPARE(readWholeFile(file, {.maxBytes = 11}).size(), size_t(11));
        try {
            readWholeFile(file, {.maxBytes = 10});
            QFAIL("over the limit");
        } catch (const FileTooLarge &e) {
            QCOMPARE(e.size(), std::int64_t(11));
            QVERIFY2(std::string(e.what()).find("11 bytes") != std::string::npos, e.what());
        }
        // More than memory holds: a clear message with the size, not std::bad_alloc.
        const std::string huge = dir.filePath("huge").toStdString();
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        // ftruncate to 1 << 40 gives a file of 1,099,511,627,776 bytes without writing any data.
        QVERIFY(::ftruncate(fd, off_t(1) << 40) == 0);
        ::close(fd);
        try {
            // Called with no options, the read must still refuse this size with FileTooLarge
            // before it tries to allocate.
            readWholeFile(huge);
            QFAIL("a 1 TiB file was read");
        } catch (const FileTooLarge &e) {
            QVERIFY2(std::string(e.what()).find("1,099,511,627,776 bytes") != std::string::npos,
                     e.what());
        }
    }

    // A short or failed write must fail the save and leave the old file whole.
    void fullDiskFailsTheSaveAndKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("page.htm").toStdString();
        const std::string old(5000, 'o');
        writeFile(path, old);
        const std::string bigger(39500, 'n');
        // 39500 bytes cannot be written under a 24576-byte limit, so the child must report
        // FileError (0), keep the old 5000 bytes and leave no other file behind.
        QCOMPARE(saveInChildWithSizeLimit(path, bigger, 24576), 0);
        QCOMPARE(readFile(path), old);
        QCOMPARE(leftovers(dir.path(), "page.htm"), std::string());
        // Under a 1 MiB limit the same 39500 bytes fit, so the save reports success (1) and the
        // file holds the new text.
        QCOMPARE(saveInChildWithSizeLimit(path, bigger, 1 << 20), 1);
        QCOMPARE(readFile(path), bigger);
    }

    void fullTmpfsFailsTheSave()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir dir;
        // A 64 KiB tmpfs cannot hold the old 30000 bytes and the new 50000 bytes together.
        if (::mount("tmpfs", dir.path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs mount here");
        const std::string path = dir.filePath("page.htm").toStdString();
        writeFile(path, std::string(30000, 'o'));
        QVERIFY_THROWS_EXCEPTION(FileError, writeFileAtomically(path, std::string(50000, 'n')));
        QCOMPARE(readFile(path), std::string(30000, 'o'));
        QCOMPARE(leftovers(dir.path(), "page.htm"), std::string());
        // In place (a hard link): the old contents come back too.
        const std::string link = dir.filePath("link.htm").toStdString();
        QVERIFY(::link(path.c_str(), link.c_str()) == 0);
        QVERIFY_THROWS_EXCEPTION(FileError, writeFileAtomically(path, std::string(50000, 'n')));
        QCOMPARE(readFile(link), std::string(30000, 'o'));
        // The mount is removed before the temporary folder tries to delete its mount point.
        QVERIFY(::umount(dir.path().toLocal8Bit().constData()) == 0);
    }

    void saveKeepsModeLinksAndXattrs()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("page.htm").toStdString();
        writeFile(path, "old");
        // A read-only mode 0444 must neither stop the save nor be lost by it.
        QVERIFY(::chmod(path.c_str(), 0444) == 0);
        // Some file systems refuse user xattrs, so their survival is checked only when setting one
        // worked.
        const bool xattrs = ::setxattr(path.c_str(), "user.note", "kept", 4, 0) == 0;
        writeFileAtomically(path, "new");
        QCOMPARE(readFile(path), std::string("new"));
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0444));
        if (xattrs) {
            char value[16] = {};
            // The buffer was zeroed and four bytes are read, so value is NUL-terminated for the
            // string compare.
            QCOMPARE(::getxattr(path.c_str(), "user.note", value, sizeof value), ssize_t(4));
            QCOMPARE(std::string(value), std::string("kept"));
        }

        // Hard links keep sharing the file; no backup is left beside it.
        const std::string other = dir.filePath("other.htm").toStdString();
        QVERIFY(::link(path.c_str(), other.c_str()) == 0);
        writeFileAtomically(other, "linked text");
        QCOMPARE(readFile(path), std::string("linked text"));
        // Both names must still share one inode; a save that renamed a new file over other would
        // split them, and page.htm would keep "old".
        QCOMPARE(statOf(path).st_ino, statOf(other).st_ino);
        QCOMPARE(leftovers(dir.path(), "page.htm").find(".backup"), std::string::npos);

        // A symbolic link stays a link to the saved file.
        const std::string sym = dir.filePath("sym.htm").toStdString();
        // The link target is relative, so it resolves inside dir.
        QVERIFY(::symlink("page.htm", sym.c_str()) == 0);
        writeFileAtomically(sym, "through the link");
        struct stat lst {};
        QVERIFY(::lstat(sym.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode));
        QCOMPARE(readFile(path), std::string("through the link"));

        // A new file gets the usual mode, not the temporary file's 0600.
        const mode_t mask = ::umask(022);
        writeFileAtomically(dir.filePath("new.htm").toStdString(), "x");
        ::umask(mask);
        QCOMPARE(statOf(dir.filePath("new.htm").toStdString()).st_mode & 0777, mode_t(0644));
    }

    void saveAsRootKeepsTheOwner()
    {
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QTemporaryDir dir;
        const std::string path = dir.filePath("theirs.htm").toStdString();
        writeFile(path, "old");
        // The file is given to uid and gid 65534 so that a save run by root must restore an owner
        // other than itself.
        QVERIFY(::chown(path.c_str(), 65534, 65534) == 0);
        QVERIFY(::chmod(path.c_str(), 0640) == 0);
        writeFileAtomically(path, "new");
        const struct stat st = statOf(path);
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, gid_t(65534));
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    void saveRefusesWhatIsNotAFile()
    {
        QTemporaryDir dir;
        // A folder, a FIFO and a path whose folder does not exist must each end in FileError.
        QVERIFY_THROWS_EXCEPTION(FileError, writeFileAtomically(dir.path().toStdString(), "x"));
        const std::string fifo = dir.filePath("pipe").toStdString();
        QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
        QVERIFY_THROWS_EXCEPTION(FileError, writeFileAtomically(fifo, "x"));
        QVERIFY_THROWS_EXCEPTION(
            FileError, writeFileAtomically(dir.filePath("no/folder/f").toStdString(), "x"));
    }
};

QTEST_GUILESS_MAIN(TestFileIo)
#include "test_file_io.moc"
