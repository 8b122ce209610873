/*
 * Matches file names against a "*" and "?" mask and walks a folder tree depth first, collecting
 * matches. Execute sets up the start path and runs searchFolder. finish then resets running_ and
 * calls OnDone, also when an exception escapes. The stop flag is polled between folders and files,
 * and callbacks may pump events that call stop.
 */
#include "tools/file_search/file_collector.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vq {

namespace {

// Exact equality is tried first, and case folding only on a mismatch.
bool sameLetter(QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); }

// Sorted as the folder listing is: by the whole path ignoring case, exact order breaking ties
// between names that differ only in case.
void sortPaths(QStringList &paths)
{
    // Ties under case-insensitive order fall back to exact order, so "A.htm" sorts before "a.htm"
    // and the order stays strict.
    std::sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

} // namespace

bool maskMatches(const QString &mask, const QString &name)
{
    // Also true for names without a dot, such as "README".
    if (mask == QLatin1String("*.*"))
        return true;
    // Greedy match that backs up to the last "*" on a mismatch.
    qsizetype m = 0, n = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == QLatin1Char('*')) {
            star = m++;
            resume = n;
        } else if (m < mask.size() &&
                   (mask[m] == QLatin1Char('?') || sameLetter(mask[m], name[n]))) {
            ++m;
            ++n;
        } else if (star >= 0) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty remainder.
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

bool FileCollector::Execute()
{
    // OnDirectoryFound may pump events that start another search; this guard turns that into a
    // no-op.
    if (running_)
        return false;
    running_ = true;
    stopped_ = false;
    if (OnStart)
        OnStart();
    LocatedObjects.clear();
    QString start = InitialDirectory.isEmpty() ? QDir::currentPath() : InitialDirectory;
    // Made absolute and ending in "/" so that child paths can be joined by plain concatenation.
    start = QDir::cleanPath(QFileInfo(start).absoluteFilePath());
    if (!start.endsWith(QLatin1Char('/')))
        start += QLatin1Char('/');
    bool found = false;
    // finish runs before the rethrow, so running_ never stays true after an exception.
    try {
        found = searchFolder(start);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return found;
}

void FileCollector::finish()
{
    running_ = false;
    if (OnDone)
        OnDone();
}

bool FileCollector::searchFolder(const QString &folder)
{
    if (stopped_)
        return false;
    if (OnDirectoryFound)
        OnDirectoryFound();
    // Checked again because the callback may have handled a stop request.
    if (stopped_)
        return false;
    QStringList files, folders;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString path = folder + entry.fileName();
        if (entry.isDir()) {
            if (!entry.isSymLink()) // a linked folder may lead back up: never followed
                folders.append(path + QLatin1Char('/'));
        } else if (maskMatches(FileMask, entry.fileName())) {
            files.append(path);
        }
    }
    sortPaths(files);
    sortPaths(folders);
    bool found = false;
    for (const QString &file : files) {
        if (stopped_)
            return found;
        LocatedObjects.append(file);
        found = true;
        if (OnFileFound)
            OnFileFound(file);
    }
    // Results from sub-folders are not added to `found`, so only this folder's own matches decide
    // the return.
    for (const QString &sub : folders)
        searchFolder(sub);
    return found;
}

} // namespace vq
