#pragma once
// Finds the files below a folder whose names match one mask.
#include <QString>
#include <QStringList>

#include <functional>

namespace vq {

// "*" and "?" against a file name, ignoring case; "*.*" matches every name.
bool maskMatches(const QString &mask, const QString &name);

class FileCollector {
public:
    QString InitialDirectory; // empty: the current folder
    QString FileMask;
    QStringList LocatedObjects; // every file found by the last search, in the order found

    std::function<void()> OnStart;
    std::function<void()> OnDirectoryFound; // each folder entered; may handle pending events
    std::function<void(const QString &)> OnFileFound;
    std::function<void()> OnDone;

    // Searches the start folder, then its sub-folders in name order, depth first: in each
    // folder its matching files sorted by path ignoring case, hidden ones included. Linked
    // folders are not entered and unreadable ones are passed by. True when the start folder
    // itself holds a match. A second call while one runs does nothing and gives false.
    bool Execute();
    // Ends a running search at the next folder or file.
    void stop() { stopped_ = true; }
    bool running() const { return running_; }

private:
    bool searchFolder(const QString &folder);
    void finish();
    bool running_ = false;
    bool stopped_ = false;
};

} // namespace vq
