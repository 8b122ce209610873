/*
 * Carries out one FileOperator job: Execute checks the folders, resolves the target against the
 * source folder, then hands each named file to copyOrMove, rename or remove and stops at the first
 * failure. Those steps do the file work through the file_transfer and trash helpers. They ask and
 * report only through ask and fail, which honour opNoConfirmation, opSilent and a missing prompts
 * object. The matching success or fail event fires once per Execute, followed by OnDone.
 */
#include "tools/file_tool/file_operator.h"

#include "tools/file_tool/file_transfer.h"
#include "tools/file_tool/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vq {

namespace {

// Paths are shown in double quotes so names with spaces or odd endings stay readable in messages.
QString quoted(const QString &path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// Whether anything, even a dangling link, has this name.
bool taken(const QString &path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

// "name (2).ext", "name (3).ext"... the first that is free.
QString freeName(const QString &path)
{
    const QFileInfo info(path);
    const QString base = info.completeBaseName(), suffix = info.suffix();
    for (int n = 2;; ++n) {
        QString name = base + QStringLiteral(" (%1)").arg(n);
        if (!suffix.isEmpty())
            name += QLatin1Char('.') + suffix;
        const QString candidate = info.dir().filePath(name);
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace

QString FileOperator::title() const
{
    switch (Operation) {
    case FileOperation::CopyFile: return QStringLiteral("Copying...");
    case FileOperation::DeleteFile: return QStringLiteral("Deleteing...");
    case FileOperation::MoveFile: return QStringLiteral("Moving...");
    case FileOperation::RenameFile: return QStringLiteral("Renaming...");
    }
    return {};
}

bool FileOperator::Execute()
{
    if (DirTo.isEmpty())
        throw FileOperatorError("Directory Information is invalid");
    // The folder is only looked at, never made the process's current folder.
    QDir from = QDir::current();
    if (!DirFrom.isEmpty()) {
        if (!QFileInfo(DirFrom).isDir())
            throw FileOperatorError("Can not locate current Directory");
        from = QDir(DirFrom);
    }
    // A relative DirTo is taken inside the source folder. For example, DirFrom "/home/a" with
    // DirTo "b/../c" gives "/home/a/c". For RenameFile this is the full new path.
    const QString target = QDir::cleanPath(from.absoluteFilePath(DirTo));

    // With no files the loop never runs, so the result stays false and the fail event is raised.
    bool ok = !FilesFrom.isEmpty();
    for (const QString &name : FilesFrom) {
        const QString source = from.absoluteFilePath(name);
        // A source that is missing is reported and, through `ok`, ends the whole run.
        if (!taken(source)) {
            ok = fail(quoted(source) + QStringLiteral(" cannot be found."));
        } else {
            switch (Operation) {
            case FileOperation::CopyFile:
            case FileOperation::MoveFile: ok = copyOrMove(source, target); break;
            case FileOperation::RenameFile: ok = rename(source, target); break;
            case FileOperation::DeleteFile: ok = remove(source); break;
            }
        }
        if (!ok)
            break;
    }

    // Every enum value sets `event`, so the dereference below always has a target. Handlers left
    // empty are skipped.
    const std::function<void()> *event = nullptr;
    switch (Operation) {
    case FileOperation::CopyFile: event = ok ? &OnSuccessCopy : &OnFailCopy; break;
    case FileOperation::DeleteFile: event = ok ? &OnSuccessDelete : &OnFailDelete; break;
    case FileOperation::MoveFile: event = ok ? &OnSuccessMove : &OnFailMove; break;
    case FileOperation::RenameFile: event = ok ? &OnSuccessRename : &OnFailRename; break;
    }
    if (*event)
        (*event)();
    if (OnDone)
        OnDone();
    return ok;
}

bool FileOperator::copyOrMove(const QString &source, const QString &targetFolder)
{
    const bool move = Operation == FileOperation::MoveFile;
    const QString verb = move ? QStringLiteral("move") : QStringLiteral("copy");
    // The target must already be a folder; it is never created here.
    if (!QFileInfo(targetFolder).isDir())
        return fail(QStringLiteral("Cannot %1 %2: the folder %3 cannot be found.")
                        .arg(verb, quoted(source), quoted(targetFolder)));
    QString target = QDir(targetFolder).filePath(QFileInfo(source).fileName());
    if (sameFile(source, target))
        return fail(QStringLiteral("Cannot %1 %2 onto itself.").arg(verb, quoted(source)));
    // `replace` is true only when the user accepted the existing name. With a free name from
    // freeName nothing is overwritten, so the rename below may not replace.
    const bool exists = taken(target);
    if (exists) {
        target = resolveCollision(target);
        if (target.isEmpty())
            return false;
    }
    const bool replace = exists && taken(target);
    QString error;
    // A move tries a plain rename first. Only a move to another file system falls back to
    // copy-then-delete.
    if (move) {
        switch (renameFile(source, target, replace, &error)) {
        case RenameResult::Done: return true;
        case RenameResult::OtherFileSystem: break; // copied, then the source goes
        case RenameResult::Exists:
        case RenameResult::Failed:
            return fail(QStringLiteral("Cannot move %1: %2").arg(quoted(source), error));
        }
    }
    const auto progress = [this](qint64 done, qint64 total) {
        if (prompts && !(Flags & opSilent))
            prompts->progress(title(), done, total);
    };
    if (!copyFileWhole(source, target, progress, &error))
        return fail(QStringLiteral("Cannot %1 %2: %3").arg(verb, quoted(source), error));
    // The source is removed only after the copy is committed. If that removal fails, both files
    // exist and an error is shown.
    if (move && !QFile::remove(source))
        return fail(QStringLiteral("%1 was copied to %2 but cannot be removed.")
                        .arg(quoted(source), quoted(target)));
    return true;
}

QString FileOperator::resolveCollision(const QString &target)
{
    // With opRenameOnCollision the free name is used without asking. Otherwise, declining the
    // question yields empty, and the caller stops without an error message.
    if (Flags & opRenameOnCollision)
        return freeName(target);
    if (ask(QStringLiteral("%1 already exists. Replace it?").arg(quoted(target))))
        return target;
    return {};
}

bool FileOperator::rename(const QString &source, const QString &target)
{
    // The path comparison also catches the case where the file cannot be stat'ed. sameFile catches
    // two spellings of one file.
    if (sameFile(source, target) || source == target)
        return fail(
            QStringLiteral("Cannot rename %1: the new name is the old one.").arg(quoted(source)));
    QString error;
    // Never replaces: an existing new name comes back as Exists. A rename across file systems is
    // not retried as a copy and is reported like any other failure.
    switch (renameFile(source, target, false, &error)) {
    case RenameResult::Done: return true;
    case RenameResult::Exists:
        return fail(QStringLiteral("Cannot rename %1: %2 already exists.")
                        .arg(quoted(source), quoted(target)));
    case RenameResult::OtherFileSystem:
    case RenameResult::Failed: break;
    }
    return fail(
        QStringLiteral("Cannot rename %1 to %2: %3").arg(quoted(source), quoted(target), error));
}

bool FileOperator::remove(const QString &source)
{
    // Declining the trash question returns false quietly, with no error shown.
    if (Flags & opAllowUndo) {
        if (!ask(QStringLiteral("Send %1 to the trash?").arg(quoted(source))))
            return false;
        QString error;
        if (moveToTrash(source, &error))
            return true;
        // Never for good without asking, even when told not to ask.
        if ((Flags & opNoConfirmation) || !prompts ||
            !prompts->confirm(QStringLiteral("%1 cannot go to the trash: %2 Delete it for good?")
                                  .arg(quoted(source), error)))
            return fail(QStringLiteral("Cannot delete %1: %2").arg(quoted(source), error));
    } else if (!ask(QStringLiteral("Delete %1 for good?").arg(quoted(source)))) {
        // Deleting for good is reached either without opAllowUndo once confirmed, or after a
        // failed trash move that the user agreed to turn into a real delete.
        return false;
    }
    QFile file(source);
    if (!file.remove())
        return fail(QStringLiteral("Cannot delete %1: %2").arg(quoted(source), file.errorString()));
    return true;
}

bool FileOperator::ask(const QString &question)
{
    // With no prompts object and no opNoConfirmation, every question counts as No, so nothing is
    // replaced or deleted.
    if (Flags & opNoConfirmation)
        return true;
    return prompts && prompts->confirm(question);
}

// Always false, so callers can write `return fail(...)` or `ok = fail(...)`.
bool FileOperator::fail(const QString &text)
{
    if (prompts && !(Flags & opSilent))
        prompts->error(text);
    return false;
}

} // namespace vq
