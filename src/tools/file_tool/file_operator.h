#pragma once
// Copies, moves, renames or deletes files, asking and telling through the prompts it is given.
// A failed step never leaves a half-written file, never replaces a file unasked and never
// deletes one for good unasked.
#include <QFlags>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace vq {

enum class FileOperation { CopyFile, DeleteFile, MoveFile, RenameFile };

enum FileOperatorFlag {
    opAllowUndo = 0x1, // deleted files go to the trash
    opConfirmMouse = 0x2,
    opFilesOnly = 0x4,
    opMultiDestFiles = 0x8,
    opNoConfirmation = 0x10, // replace and trash without asking
    opNoConfirmMkDir = 0x20,
    opRenameOnCollision = 0x40, // a copy or move onto an existing name takes a free one
    opSilent = 0x80,            // no progress and no error messages
    opSimpleProgress = 0x100,
    opWantMappingHandle = 0x200,
};
Q_DECLARE_FLAGS(FileOperatorFlags, FileOperatorFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(FileOperatorFlags)

// What an operation asks and tells the user.
class FileOperatorPrompts {
public:
    virtual ~FileOperatorPrompts() = default;
    virtual bool confirm(const QString &question) = 0;
    virtual void error(const QString &text) = 0;
    // While a file is copied: the operation's title and the bytes done of the total.
    virtual void progress(const QString &title, qint64 done, qint64 total) = 0;
};

// "Directory Information is invalid", "Can not locate current Directory".
class FileOperatorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileOperator {
public:
    FileOperation Operation = FileOperation::CopyFile;
    QStringList FilesFrom; // names in DirFrom
    QString DirFrom;       // empty: the current folder
    QString DirTo;         // the target folder; for RenameFile the new name
    FileOperatorFlags Flags = opAllowUndo | opNoConfirmMkDir;
    FileOperatorPrompts *prompts = nullptr;

    std::function<void()> OnSuccessCopy, OnSuccessDelete, OnSuccessMove, OnSuccessRename;
    std::function<void()> OnFailCopy, OnFailDelete, OnFailMove, OnFailRename;
    std::function<void()> OnDone;

    // Runs the operation on every file, stopping at the first that fails; raises the
    // operation's success or fail event, then OnDone. Throws FileOperatorError when DirTo is
    // empty or DirFrom is not a folder. With no files the result is false.
    bool Execute();
    // "Copying...", "Deleteing...", "Moving..." or "Renaming...".
    QString title() const;

private:
    bool copyOrMove(const QString &source, const QString &targetFolder);
    bool rename(const QString &source, const QString &target);
    bool remove(const QString &source);
    // The target name to use when `target` exists: itself when it may be replaced, a free
    // name with opRenameOnCollision, or empty when the user keeps the old file.
    QString resolveCollision(const QString &target);
    bool ask(const QString &question);
    bool fail(const QString &text);
};

} // namespace vq
