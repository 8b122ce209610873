#include "app/recovery_journal.h"

#include "base/file_error.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtDebug>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <set>

namespace vq {

namespace {
const std::string_view kMagic = "velquint5-recovery 1 ";
const QString kLockSuffix = QStringLiteral(".lock");
const QString kJournalSuffix = QStringLiteral(".journal");

std::string local(const QString &path) { return QFile::encodeName(path).toStdString(); }

// A file name may hold any byte but '/' and NUL, line breaks included: the header keeps it
// percent-encoded so it stays one line.
QByteArray encodedPath(const QString &path) { return path.toUtf8().toPercentEncoding("/"); }

bool lockedFd(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// The run a journal or lock file belongs to: its name up to the first dot.
QString runOf(const QString &fileName) { return fileName.section('.', 0, 0); }
} // namespace

std::string journalBytes(const QString &path, std::string_view bytes)
{
    const QByteArray name = encodedPath(path);
    std::string out;
    out.reserve(kMagic.size() + size_t(name.size()) + 1 + bytes.size());
    out += kMagic;
    out.append(name.constData(), size_t(name.size()));
    out += '\n';
    out += bytes;
    return out;
}

std::optional<JournalEntry> readJournal(std::string_view data)
{
    if (data.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    const size_t eol = data.find('\n', kMagic.size());
    if (eol == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = data.substr(kMagic.size(), eol - kMagic.size());
    JournalEntry entry;
    entry.path = QString::fromUtf8(
        QByteArray::fromPercentEncoding(QByteArray(name.data(), qsizetype(name.size()))));
    entry.bytes.assign(data.substr(eol + 1));
    return entry;
}

QString defaultRecoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rule: a relative value is ignored.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/velquint5/recovery");
}

// --- RunLock

std::optional<RunLock> RunLock::take(const QString &path)
{
    const std::string name = local(path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            if (lockedFd(fd))
                return RunLock(fd);
            ::close(fd);
            return std::nullopt;
        }
        if (errno != ENOENT)
            return std::nullopt;
        // Lock a hidden file first, then link it under its name: link() fails when the name
        // exists, so of two runs creating it only one wins.
        std::string temp = name + ".XXXXXX";
        const auto slash = temp.rfind('/');
        temp.insert(slash + 1, ".");
        const int tfd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (tfd < 0)
            return std::nullopt;
        const bool locked = lockedFd(tfd);
        const bool linked = locked && ::link(temp.c_str(), name.c_str()) == 0;
        const bool taken = locked && !linked && errno == EEXIST; // someone else's now: look again
        ::unlink(temp.c_str());
        if (linked)
            return RunLock(tfd);
        ::close(tfd);
        if (!taken)
            return std::nullopt;
    }
    return std::nullopt;
}

RunLock::~RunLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// --- JournalWriter

JournalWriter::JournalWriter() : thread_([this] { run(); }) {}

JournalWriter::~JournalWriter()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void JournalWriter::write(const QString &file, std::string bytes)
{
    {
        std::lock_guard lock(mutex_);
        auto [it, added] = pending_.insert_or_assign(file, std::move(bytes));
        if (added)
            order_.push_back(file);
    }
    wake_.notify_one();
}

void JournalWriter::remove(const QString &file)
{
    {
        std::lock_guard lock(mutex_);
        auto [it, added] = pending_.insert_or_assign(file, std::nullopt);
        if (added)
            order_.push_back(file);
    }
    wake_.notify_one();
}

bool JournalWriter::flush()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return order_.empty() && !busy_; });
    return !std::exchange(failed_, false);
}

void JournalWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !order_.empty(); });
        if (order_.empty())
            return; // stopping, and nothing left to do
        const QString file = order_.front();
        order_.pop_front();
        std::optional<std::string> bytes = std::move(pending_.at(file));
        pending_.erase(file);
        busy_ = true;
        lock.unlock();
        bool ok = true;
        if (bytes) {
            try {
                writeFileAtomically(local(file), *bytes);
            } catch (const std::exception &e) {
                // The document itself is unharmed; only its safety copy is missing.
                qWarning("Recovery journal not written: %s", e.what());
                ok = false;
            }
        } else {
            QFile::remove(file);
        }
        bytes.reset();
        lock.lock();
        busy_ = false;
        failed_ = failed_ || !ok;
        if (order_.empty())
            idle_.notify_all();
    }
}

// --- JournalSession

JournalSession::JournalSession(const QString &folder) : folder_(folder)
{
    if (!QDir().mkpath(folder)) {
        qWarning("Recovery folder %s cannot be made; documents are not journaled.",
                 qPrintable(folder));
        return;
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The process id names the run for a person looking at the folder; the random part keeps
    // a later process with the same id from taking these files for its own.
    for (int attempt = 0; attempt < 8 && !lock_; ++attempt) {
        run_ = QStringLiteral("%1-%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (!QFile::exists(folder + '/' + run_ + kLockSuffix))
            lock_ = RunLock::take(folder + '/' + run_ + kLockSuffix);
    }
}

JournalSession::~JournalSession()
{
    if (!active())
        return;
    if (!keep_)
        for (int document : written_)
            writer_.remove(journalFile(document));
    writer_.flush();
    if (!keep_ || written_.empty())
        QFile::remove(folder_ + '/' + run_ + kLockSuffix);
}

QString JournalSession::journalFile(int document) const
{
    // Zero-padded, so a listing by name gives the documents in the order they were made.
    return folder_ + '/' + run_ + '.' +
           QStringLiteral("%1").arg(document, 6, 10, QLatin1Char('0')) + kJournalSuffix;
}

void JournalSession::write(int document, const QString &path, std::string_view bytes)
{
    if (!active())
        return;
    if (std::find(written_.begin(), written_.end(), document) == written_.end())
        written_.push_back(document);
    writer_.write(journalFile(document), journalBytes(path, bytes));
}

void JournalSession::remove(int document)
{
    const auto it = std::find(written_.begin(), written_.end(), document);
    if (it == written_.end())
        return;
    written_.erase(it);
    writer_.remove(journalFile(document));
}

// --- LeftoverJournals

LeftoverJournals::LeftoverJournals(const QString &folder) : folder_(folder)
{
    const QDir dir(folder);
    // Lock files alone count too: a killed run that had nothing to journal left one behind.
    std::set<QString> runs;
    for (const QString &name :
         dir.entryList({'*' + kJournalSuffix, '*' + kLockSuffix}, QDir::Files))
        runs.insert(runOf(name));
    for (const QString &run : runs) {
        std::optional<RunLock> lock = RunLock::take(dir.filePath(run + kLockSuffix));
        if (!lock)
            continue; // a running copy's, or claimed by another copy starting now
        runs_.emplace_back(run, std::move(*lock));
        for (const QString &name :
             dir.entryList({run + ".*" + kJournalSuffix}, QDir::Files, QDir::Name)) {
            const QString file = dir.filePath(name);
            try {
                if (std::optional<JournalEntry> entry = readJournal(readWholeFile(local(file))))
                    documents_.push_back({file, std::move(*entry)});
            } catch (const FileError &) {
                // Unreadable: nothing to offer.
            }
        }
    }
}

void LeftoverJournals::discard()
{
    for (const Document &d : documents_)
        QFile::remove(d.file);
    documents_.clear();
    QDir dir(folder_);
    for (const auto &[run, lock] : runs_) {
        // Half-written journals of the killed run (the writer's hidden temporary files).
        for (const QString &temp : dir.entryList({'.' + run + ".*"}, QDir::Files | QDir::Hidden))
            dir.remove(temp);
        if (dir.entryList({run + ".*" + kJournalSuffix}, QDir::Files).isEmpty())
            dir.remove(run + kLockSuffix);
    }
}

} // namespace vq
