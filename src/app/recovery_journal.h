#pragma once
// Crash recovery on disk. Each run journals its modified documents into the recovery folder
// (XDG_STATE_HOME/velquint5/recovery): "<run>.lock", held locked while the run lives, and
// "<run>.<n>.journal" per document. A journal whose run's lock is free was left by a run that
// ended without closing (killed, crashed, or ended by a signal), so the next start offers it.
#include <QString>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace vq {

// What a journal holds: the document's file name (empty when it was never saved) and its
// bytes exactly as the editor keeps them.
struct JournalEntry {
    QString path;
    std::string bytes;
};

// A header line with the file name, then the bytes.
std::string journalBytes(const QString &path, std::string_view bytes);
// Nothing for a file that is not a journal of this version.
std::optional<JournalEntry> readJournal(std::string_view data);

// XDG_STATE_HOME/velquint5/recovery, with the XDG default ~/.local/state.
QString defaultRecoveryFolder();

// A lock file held with flock() for as long as the object lives; the system drops the lock
// when the process dies, however it dies.
class RunLock {
public:
    // Takes the lock of an existing lock file, or creates the file already locked (so nobody
    // sees it unlocked). Nothing when another process holds it.
    static std::optional<RunLock> take(const QString &path);
    RunLock(RunLock &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    RunLock &operator=(RunLock &&other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~RunLock();

private:
    explicit RunLock(int fd) : fd_(fd) {}
    int fd_;
};

// Writes and removals of journal files in order on a thread of its own, so a large document
// does not stall typing. A newer request for a file replaces one not yet started.
class JournalWriter {
public:
    JournalWriter();
    ~JournalWriter(); // finishes what is queued
    void write(const QString &file, std::string bytes);
    void remove(const QString &file);
    // Returns when everything queued is done: false when a write failed since the last flush.
    bool flush();

private:
    void run();
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<QString> order_;
    std::map<QString, std::optional<std::string>> pending_; // nullopt: remove
    bool busy_ = false, stop_ = false, failed_ = false;
    std::thread thread_;
};

// This run's journals.
class JournalSession {
public:
    // Creates the folder (owner only) and this run's lock. Without a usable folder the session
    // is inactive and journals nothing.
    explicit JournalSession(const QString &folder);
    // Removes this run's journals, unless keepJournals() was called, then drops the lock.
    ~JournalSession();
    JournalSession(const JournalSession &) = delete;
    JournalSession &operator=(const JournalSession &) = delete;

    bool active() const { return lock_.has_value(); }
    QString journalFile(int document) const;
    void write(int document, const QString &path, std::string_view bytes);
    void remove(int document);
    // Returns when the journals are on disk: false when one could not be written.
    bool flush() { return active() && writer_.flush(); }
    // The run ends without closing its documents: their journals stay for the next start.
    void keepJournals() { keep_ = true; }

private:
    QString folder_, run_;
    std::optional<RunLock> lock_;
    JournalWriter writer_;
    std::vector<int> written_;
    bool keep_ = false;
};

// Journals of runs that ended without closing, claimed by this run (their locks held) until
// the user decides; running copies of the program keep theirs, and so does a run that
// claimed them first.
class LeftoverJournals {
public:
    struct Document {
        QString file;
        JournalEntry entry;
    };
    explicit LeftoverJournals(const QString &folder);
    const std::vector<Document> &documents() const { return documents_; }
    // Removes the claimed journals and their runs' lock files.
    void discard();

private:
    QString folder_;
    std::vector<Document> documents_;
    std::vector<std::pair<QString, RunLock>> runs_; // run name and its lock
};

} // namespace vq
