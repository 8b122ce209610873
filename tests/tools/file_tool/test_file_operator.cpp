// The file operator on temporary folders: each action's result, questions and messages, the
// trash entry, and the replacements it refuses.
#include "support/file_bytes.h"
#include "tools/file_tool/file_operator.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace vq;
using vq::test::readFile;
using vq::test::writeFile;

namespace {

// Answers questions from a list and records everything it was told.
class ScriptedPrompts : public FileOperatorPrompts {
public:
    // Answers are used front first. Once the list is empty, every further question gets "no".
    std::deque<bool> answers;
    QStringList questions, errors;
    bool confirm(const QString &question) override
    {
        questions << question;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void error(const QString &text) override { errors << text; }
    void progress(const QString &, qint64, qint64) override {}
};

// A name with blanks, quotes and a line break.
const QString kOddName = QStringLiteral("my \"odd\"\n'page'.htm");

} // namespace

// Tests FileOperator on fresh temporary folders for each test function. XDG_DATA_HOME points at
// data_, so the trash lands in data_/Trash rather than the user's own trash.
class TestFileOperator : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> data_, from_, to_;
    ScriptedPrompts prompts_;
    FileOperator op_;
    QStringList events_;

    QString from(const QString &name) const { return from_->filePath(name); }
    QString to(const QString &name) const { return to_->filePath(name); }
    // Sets up a single-file operation whose source folder is always from_. dirTo is the target
    // folder for copy and move, and the new name or path for rename.
    void prepare(FileOperation operation, const QString &name, const QString &dirTo)
    {
        op_.Operation = operation;
        op_.FilesFrom = QStringList{name};
        op_.DirFrom = from_->path();
        op_.DirTo = dirTo;
    }
    QStringList entries(const QString &folder) const
    {
        // Hidden entries are included and "." and ".." left out, so any leftover temporary file in
        // a folder would show up in the list.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void init()
    {
        data_ = std::make_unique<QTemporaryDir>();
        from_ = std::make_unique<QTemporaryDir>();
        to_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", data_->path().toUtf8());
        // Assigning fresh objects drops any answers, flags and callbacks left by the previous
        // test. op_.prompts must be set again after the reset.
        prompts_ = ScriptedPrompts();
        op_ = FileOperator();
        op_.prompts = &prompts_;
        events_.clear();
        // Each callback appends its own name, so events_ records both which outcomes fired and
        // their order, e.g. {"SuccessCopy", "Done"}.
        auto note = [this](const char *name) { return [this, name] { events_ << name; }; };
        op_.OnSuccessCopy = note("SuccessCopy");
        op_.OnSuccessDelete = note("SuccessDelete");
        op_.OnSuccessMove = note("SuccessMove");
        op_.OnSuccessRename = note("SuccessRename");
        op_.OnFailCopy = note("FailCopy");
        op_.OnFailDelete = note("FailDelete");
        op_.OnFailMove = note("FailMove");
        op_.OnFailRename = note("FailRename");
        op_.OnDone = note("Done");
        // The source always holds "new" and the existing targets hold "old", so the content shows
        // which file won.
        writeFile(from(kOddName), "new");
    }

    void titles()
    {
        const std::pair<FileOperation, const char *> rows[] = {
            {FileOperation::CopyFile, "Copying..."},
            {FileOperation::DeleteFile, "Deleteing..."},
            {FileOperation::MoveFile, "Moving..."},
            {FileOperation::RenameFile, "Renaming..."},
        };
        for (const auto &[operation, title] : rows) {
            op_.Operation = operation;
            QCOMPARE(op_.title(), QString::fromLatin1(title));
        }
    }

    void copyAndMoveLandWhole_data()
    {
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }
    void copyAndMoveLandWhole()
    {
        QFETCH(bool, move);
        // The check at the end masks with 0x0FFF, which keeps the user, group and other bits and
        // drops the owner bits. So owner read/write plus group read must arrive as
        // ReadUser|WriteUser|ReadGroup (0x0640).
        QFile::setPermissions(from(kOddName),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        prepare(move ? FileOperation::MoveFile : FileOperation::CopyFile, kOddName, to_->path());
        QVERIFY(op_.Execute());
        QCOMPARE(events_, (QStringList{move ? "SuccessMove" : "SuccessCopy", "Done"}));
        // Only the final name may be left in the target folder, with no partial or temporary file
        // next to it.
        QCOMPARE(entries(to_->path()), QStringList{kOddName}); // no temporary file left
        QCOMPARE(readFile(to(kOddName)), "new");
        QCOMPARE(QFile::permissions(to(kOddName)) & 0x0FFF,
                 QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
        QCOMPARE(QFile::exists(from(kOddName)), !move);
        QVERIFY(prompts_.questions.isEmpty() && prompts_.errors.isEmpty());
    }

    // Onto an existing file: asked first; "no" keeps it and fails; no-confirmation replaces;
    // rename-on-collision takes a free name. A read-only file is replaced like any other.
    void existingTargetIsReplacedOnlyWhenAllowed_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("targetFiles");
        QTest::addColumn<QByteArray>("target");
        // These flags leave out opNoConfirmation, so replacing an existing file raises a question.
        const int plain = opAllowUndo | opNoConfirmMkDir;
        const QStringList one{kOddName};
        for (bool move : {false, true}) {
            const char *op = move ? "move" : "copy";
            QTest::addRow("%s, yes", op)
                << move << plain << true << true << one << QByteArray("new");
            QTest::addRow("%s, no", op)
                << move << plain << false << false << one << QByteArray("old");
            QTest::addRow("%s, no confirmation", op) << move << int(plain | opNoConfirmation)
                                                     << false << true << one << QByteArray("new");
            // The new file takes " (2)" before its extension, and the existing file keeps "old".
            // The new name sorts first because a space (0x20) comes before '.' (0x2E).
            QTest::addRow("%s, rename on collision", op)
                << move << int(plain | opRenameOnCollision) << false << true
                << QStringList{"my \"odd\"\n'page' (2).htm", kOddName} << QByteArray("old");
        }
    }
    void existingTargetIsReplacedOnlyWhenAllowed()
    {
        QFETCH(bool, move);
        QFETCH(int, flags);
        QFETCH(bool, answer);
        QFETCH(bool, result);
        QFETCH(QStringList, targetFiles);
        QFETCH(QByteArray, target);
        writeFile(to(kOddName), "old");
        // The target is made read-only to check that this does not stop a replacement.
        QFile::setPermissions(to(kOddName), QFile::ReadOwner | QFile::ReadUser);
        prepare(move ? FileOperation::MoveFile : FileOperation::CopyFile, kOddName, to_->path());
        op_.Flags = FileOperatorFlags(flags);
        prompts_.answers = {answer};
        QCOMPARE(op_.Execute(), result);
        // No question is asked when either opNoConfirmation or opRenameOnCollision is set;
        // otherwise exactly one.
        QCOMPARE(prompts_.questions.size(),
                 (flags & (opNoConfirmation | opRenameOnCollision)) ? 0 : 1);
        QCOMPARE(prompts_.errors, QStringList{});
        QCOMPARE(entries(to_->path()), targetFiles);
        QCOMPARE(readFile(to(kOddName)), target);
        // The source goes away only when a move succeeds.
        QCOMPARE(QFile::exists(from(kOddName)), !(move && result));
    }

    void ontoItselfIsRefused_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("event");
        QTest::newRow("copy") << int(FileOperation::CopyFile) << "FailCopy";
        QTest::newRow("move") << int(FileOperation::MoveFile) << "FailMove";
        QTest::newRow("rename") << int(FileOperation::RenameFile) << "FailRename";
    }
    void ontoItselfIsRefused()
    {
        QFETCH(int, operation);
        QFETCH(QString, event);
        const auto op = FileOperation(operation);
        // For rename the target is the file's own full path; for copy and move it is the source
        // folder itself. Each case must fail with its own Fail event and one error, leaving the
        // file as it was.
        prepare(op, kOddName, op == FileOperation::RenameFile ? from(kOddName) : from_->path());
        QVERIFY(!op_.Execute());
        QCOMPARE(events_, (QStringList{event, "Done"}));
        QCOMPARE(prompts_.errors.size(), 1);
        QCOMPARE(entries(from_->path()), QStringList{kOddName});
        QCOMPARE(readFile(from(kOddName)), "new");
    }

    // Renaming onto an existing file fails with an "already exists" error and asks no question;
    // both files keep their contents.
    void renameNeverReplaces()
    {
        writeFile(from("taken.htm"), "taken");
        prepare(FileOperation::RenameFile, kOddName, from("taken.htm"));
        QVERIFY(!op_.Execute());
        QCOMPARE(events_, (QStringList{"FailRename", "Done"}));
        QVERIFY(prompts_.errors.value(0).contains("already exists"));
        QCOMPARE(readFile(from("taken.htm")), "taken");
        QCOMPARE(readFile(from(kOddName)), "new");

        events_.clear();
        // Only DirTo changes here; the rest of the setup from the first run carries over.
        op_.DirTo = "plain.htm"; // a bare name stays in the source folder
        QVERIFY(op_.Execute());
        QCOMPARE(events_, (QStringList{"SuccessRename", "Done"}));
        QCOMPARE(readFile(from("plain.htm")), "new");
    }

    void deleteGoesToTheTrash()
    {
        // With opAllowUndo set by default, deleting moves the file into data_/Trash.
        prepare(FileOperation::DeleteFile, kOddName, to_->path());
        prompts_.answers = {false};
        // The first answer is "no", which keeps the file and gives false.
        QVERIFY(!op_.Execute()); // "no" keeps the file
        QVERIFY(QFile::exists(from(kOddName)));

        events_.clear();
        prompts_.answers = {true};
        QVERIFY(op_.Execute());
        QCOMPARE(events_, (QStringList{"SuccessDelete", "Done"}));
        // Two questions because prompts_ kept the one from the refused first run.
        QCOMPARE(prompts_.questions.size(), 2);
        QVERIFY(!QFile::exists(from(kOddName)));
        const QString trash = data_->filePath("Trash");
        QCOMPARE(readFile(trash + "/files/" + kOddName), "new");
        // The info file is named after the trashed file plus ".trashinfo".
        const QByteArray info = readFile(trash + "/info/" + kOddName + ".trashinfo");
        QVERIFY2(info.startsWith("[Trash Info]\n"), info.constData());
        // The path escaped, so the line break in the name cannot end the line.
        QVERIFY2(info.contains("\nPath=" + from_->path().toUtf8() +
                               "/my%20%22odd%22%0A%27page%27.htm\n"),
                 info.constData());
        QVERIFY(info.contains("DeletionDate="));
    }

    // Qt files an entry under the current folder when the trash folders are missing.
    void missingTrashFoldersAreMade()
    {
        // The current folder is set to an empty temporary folder so that anything written relative
        // to it would show up. data_ has no Trash folders yet, so they must be created there.
        QTemporaryDir work;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        prepare(FileOperation::DeleteFile, kOddName, to_->path());
        op_.Flags |= opNoConfirmation;
        const bool ok = op_.Execute();
        // The current folder is restored before the checks, because a failing QVERIFY would return
        // early.
        QDir::setCurrent(before);
        QVERIFY(ok);
        QCOMPARE(entries(work.path()), QStringList{});
        QVERIFY(QFile::exists(data_->filePath("Trash/files/" + kOddName)));
    }

    // A file that cannot go to the trash is deleted for good only when the user says so.
    void noTrashNoSilentDeletion_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("asked, yes") << int(opAllowUndo) << true << true;
        QTest::newRow("asked, no") << int(opAllowUndo) << false << false;
        QTest::newRow("not to be asked") << int(opAllowUndo | opNoConfirmation) << true << false;
    }
    void noTrashNoSilentDeletion()
    {
        QFETCH(int, flags);
        QFETCH(bool, answer);
        QFETCH(bool, deleted);
        // XDG_DATA_HOME now points at a plain file, so no trash folder can be made below it.
        writeFile(data_->filePath("blocked"), "a file where the trash folder would be");
        qputenv("XDG_DATA_HOME", data_->filePath("blocked").toUtf8());
        prepare(FileOperation::DeleteFile, kOddName, to_->path());
        op_.Flags = FileOperatorFlags(flags);
        // The first answer agrees to the delete. The second is the answer to deleting for good
        // once the trash has failed.
        prompts_.answers = {true, answer};
        QCOMPARE(op_.Execute(), deleted);
        QCOMPARE(QFile::exists(from(kOddName)), !deleted);
        // Keeping the file always comes with one error. With opNoConfirmation the second question
        // is never asked, so the file stays.
        QCOMPARE(prompts_.errors.size(), deleted ? 0 : 1);
    }

    void deleteWithoutUndoAsksFirst()
    {
        // Without opAllowUndo the file is deleted for good after one question, and no Trash folder
        // is created.
        prepare(FileOperation::DeleteFile, kOddName, to_->path());
        op_.Flags = opNoConfirmMkDir;
        prompts_.answers = {true};
        QVERIFY(op_.Execute());
        QVERIFY(prompts_.questions.value(0).contains("for good"));
        QVERIFY(!QFile::exists(from(kOddName)));
        QVERIFY(!QDir(data_->filePath("Trash")).exists());
    }

    void badFoldersRaise_data()
    {
        QTest::addColumn<QString>("dirFrom");
        QTest::addColumn<QString>("dirTo");
        QTest::addColumn<QString>("error");
        // These folder errors are thrown as FileOperatorError rather than returned as false.
        QTest::newRow("no target") << ""
                                   << ""
                                   << "Directory Information is invalid";
        QTest::newRow("missing source folder") << "missing"
                                               << "."
                                               << "Can not locate current Directory";
    }
    void badFoldersRaise()
    {
        QFETCH(QString, dirFrom);
        QFETCH(QString, dirTo);
        QFETCH(QString, error);
        const QString before = QDir::currentPath();
        prepare(FileOperation::CopyFile, kOddName, dirTo);
        // An empty dirFrom means from_ itself; otherwise it is a name under from_ that was never
        // created.
        op_.DirFrom = dirFrom.isEmpty() ? from_->path() : from(dirFrom);
        QString raised;
        try {
            op_.Execute();
        } catch (const FileOperatorError &e) {
            raised = QString::fromUtf8(e.what());
        }
        QCOMPARE(raised, error);
        // After the throw the current folder is unchanged, and no event fired, not even Done.
        QCOMPARE(QDir::currentPath(), before);
        QCOMPARE(events_, QStringList{});
    }

    // An empty file list is not an exception: it gives FailCopy and Done.
    void noFilesFails()
    {
        prepare(FileOperation::CopyFile, kOddName, to_->path());
        op_.FilesFrom.clear();
        QVERIFY(!op_.Execute());
        QCOMPARE(events_, (QStringList{"FailCopy", "Done"}));
    }

    // Across file systems a move copies whole and only then removes the source.
    void moveAcrossFileSystems()
    {
        // /dev/shm is used as a folder on another file system; the test is skipped when no
        // temporary folder can be made there.
        QTemporaryDir other(QStringLiteral("/dev/shm/vq-file-tool-XXXXXX"));
        if (!other.isValid())
            QSKIP("no second file system at /dev/shm");
        writeFile(other.filePath("far.htm"), "far");
        prepare(FileOperation::MoveFile, "far.htm", to_->path());
        op_.DirFrom = other.path();
        QVERIFY(op_.Execute());
        QCOMPARE(readFile(to("far.htm")), "far");
        QVERIFY(!QFile::exists(other.filePath("far.htm")));
    }
};

QTEST_GUILESS_MAIN(TestFileOperator)
#include "test_file_operator.moc"
