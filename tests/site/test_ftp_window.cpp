// The FTP control and the FTP window end to end against real servers on loopback: listing,
// order, drops, the popup menu's commands and their failures, and what the window shows.
#include "site/drag_drop_ftp.h"
#include "site/ftp_upload_form.h"

#include "app/error_dialog.h"
#include "program/register_features.h"
#include "site/ftp_server_fixture.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace vq;
using vq::test::FtpServer;
using vq::test::ScriptedUi;

namespace {

// The view's entries in display order. Folders get "/" except the parent "..", so expected lists
// show ".." bare.
QStringList shownNames(DragDropFtp &ftp)
{
    QStringList out;
    for (const RemoteEntry &e : ftp.view()->entries())
        out << QString::fromStdString(e.name) + (e.folder && !e.parent ? "/" : "");
    return out;
}

// The row of the entry `name` as the details view shows it: name, size, date, type.
QStringList shownRow(DragDropFtp &ftp, const QString &name)
{
    // Searches the details model for the row whose first cell is `name` and returns its four
    // cells. If no row matches, it returns an empty list, and callers then index into it.
    const QAbstractItemModel *model = ftp.view()->details()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == name) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << model->index(row, c).data().toString();
            return cells;
        }
    return {};
}

// Selects by index into the view's entries; every entry with a matching name gets select().
void select(DragDropFtp &ftp, const QString &name)
{
    const auto &entries = ftp.view()->entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (QString::fromStdString(entries[i].name) == name)
            ftp.view()->select(i);
}

// Returns nullptr when no action has that text; callers dereference the result directly.
QAction *menuItem(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

class TestFtpWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedUi> ui_;
    std::unique_ptr<FtpServer> server_;
    std::unique_ptr<DragDropFtp> ftp_;
    // Messages from OnDisplayMessage, split by its isError flag into errors_ or statuses_.
    QStringList statuses_, errors_;
    QTemporaryDir local_;

    // A control logged in to a fresh server with `files` (name, size) and a folder "sub".
    void connectTo(const QList<QPair<QString, int>> &files = {})
    {
        QDir(server_->root()).mkpath("sub");
        for (const auto &[name, size] : files)
            test::writeFile(server_->rootFile(name), QByteArray(size, 'x'));
        VQ_START_FTP(*server_);
        ftp_->HostName = server_->host();
        ftp_->LoginName = FtpServer::user();
        ftp_->Password = FtpServer::password();
        QVERIFY(ftp_->Connect());
    }

    QString localFile(const QString &name, const QByteArray &bytes)
    {
        test::writeFile(local_.filePath(name), bytes);
        return local_.filePath(name);
    }

private slots:
    // Each test starts with a new scripted UI, server and control, and with empty message lists.
    void init()
    {
        ui_ = std::make_unique<ScriptedUi>();
        server_ = std::make_unique<FtpServer>();
        ftp_ = std::make_unique<DragDropFtp>();
        statuses_.clear();
        errors_.clear();
        ftp_->OnDisplayMessage = [this](DragDropFtp &, const QString &text, bool isError) {
            (isError ? errors_ : statuses_) << text;
        };
    }
    void cleanup()
    {
        // The control is released before the server, and the script is checked after both.
        // Expected prompts that never appeared therefore fail the test.
        ftp_.reset();
        server_.reset();
        VQ_VERIFY_SCRIPT(*ui_);
        ui_.reset();
    }

    void rootHasNoParentEntryAndCountsFiles()
    {
        // The root listing has no ".." entry. The last status totals 100 + 200 + 1000 = 1300 bytes
        // in 3 files, and the first status is the connect message.
        connectTo({{"a.htm", 100}, {"b.zzq", 200}, {"c.gif", 1000}});
        QCOMPARE(shownNames(*ftp_), QStringList({"sub/", "a.htm", "b.zzq", "c.gif"}));
        QCOMPARE(statuses_.last(), QStringLiteral("Transfer completed (1,300 bytes in 3 files)"));
        QCOMPARE(statuses_.first(), "Connecting to " + server_->host());
        // Cell 1 is the size, cell 2 the date and cell 3 the type. A folder's size cell is empty,
        // and the unknown extension "zzq" gives "ZZQ File".
        QCOMPARE(shownRow(*ftp_, "b.zzq").at(1), QStringLiteral("200"));
        QCOMPARE(shownRow(*ftp_, "b.zzq").at(3), QStringLiteral("ZZQ File"));
        QCOMPARE(shownRow(*ftp_, "sub").at(1), QString());
        QVERIFY(!shownRow(*ftp_, "a.htm").at(2).isEmpty());

        select(*ftp_, "sub");
        ftp_->openSelected();
        QCOMPARE(ftp_->folder(), QStringLiteral("/sub"));
        // "sub" is empty apart from "..", and ".." is not counted, giving 0 bytes in 0 files.
        QCOMPARE(shownNames(*ftp_), QStringList({".."}));
        QCOMPARE(statuses_.last(), QStringLiteral("Transfer completed (0 bytes in 0 files)"));
        select(*ftp_, "..");
        ftp_->openSelected();
        QCOMPARE(ftp_->folder(), QStringLiteral("/"));
        QVERIFY(errors_.isEmpty());
    }

    void sizeOrderAndItsReverse()
    {
        connectTo({{"big", 3000}, {"small", 10}, {"mid", 200}});
        ftp_->clickHeader(SortColumn::Size);
        // "sub/" stays first in both directions; only the files change order.
        QCOMPARE(shownNames(*ftp_), QStringList({"sub/", "small", "mid", "big"}));
        ftp_->clickHeader(SortColumn::Size);
        QCOMPARE(shownNames(*ftp_), QStringList({"sub/", "big", "mid", "small"}));
        // A refresh keeps the order.
        ftp_->RefreshListing();
        QCOMPARE(shownNames(*ftp_), QStringList({"sub/", "big", "mid", "small"}));
    }

    // Five files dropped at once arrive in drop order; a drop during the upload is refused
    // at once instead of waiting.
    void dropsUploadInOrderAndRefuseASecondDrop()
    {
        // The throttle keeps the upload running while the second drop is tried.
        server_->options.throttle = 32 * 1024;
        connectTo();
        QList<QUrl> urls;
        // The files are dropped in e, b, d, a, c order. Each file holds 2000 copies of its first
        // letter, so its content shows which upload landed where.
        for (const char *name : {"e.htm", "b.htm", "d.htm", "a.htm", "c.htm"})
            urls << QUrl::fromLocalFile(localFile(name, QByteArray(2000, name[0])));
        QSignalSpy finished(ftp_.get(), &DragDropFtp::uploadFinished);
        ftp_->dropFiles(urls);
        QVERIFY(ftp_->uploading());

        QMimeData more;
        more.setUrls({QUrl::fromLocalFile(localFile("late.htm", "late"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &more, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ftp_.get(), &enter);
        // While uploading, a drag-enter is refused, and UploadFiles returns false with a status
        // message instead of waiting.
        QVERIFY(!enter.isAccepted());
        QVERIFY(!ftp_->UploadFiles(local_.filePath("late.htm")));
        QCOMPARE(statuses_.last(), QStringLiteral("File upload in progress!"));

        QVERIFY(finished.wait(120000));
        // The "Uploading" statuses follow drop order, not name order.
        QStringList uploading = statuses_.filter("Uploading");
        QCOMPARE(uploading,
                 QStringList({"Uploading \"e.htm\"", "Uploading \"b.htm\"", "Uploading \"d.htm\"",
                              "Uploading \"a.htm\"", "Uploading \"c.htm\""}));
        for (const char *name : {"a.htm", "b.htm", "c.htm", "d.htm", "e.htm"})
            QCOMPARE(test::readFile(server_->rootFile(name)), QByteArray(2000, name[0]));
        QVERIFY(!QFile::exists(server_->rootFile("late.htm")));
        QVERIFY(ftp_->uploadFailures().empty());
        QVERIFY(errors_.isEmpty());
        // After the upload the listing has been refreshed and shows the new files.
        QVERIFY(shownNames(*ftp_).contains("e.htm"));
    }

    void deleteAsksTheRightQuestion_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        // A folder gets "Delete folder" in its question; a file gets only its quoted name.
        QTest::newRow("folder") << "sub"
                                << "Delete folder \"sub\" ?" << int(Answer::Yes);
        QTest::newRow("file") << "a.htm"
                              << "Delete \"a.htm\" ?" << int(Answer::Yes);
        QTest::newRow("file, no") << "a.htm"
                                  << "Delete \"a.htm\" ?" << int(Answer::No);
    }
    void deleteAsksTheRightQuestion()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        connectTo({{"a.htm", 5}});
        ui_->expectAnswer(Answer(answer));
        select(*ftp_, name);
        ftp_->deleteSelected();
        QTEST(ui_->shown.last().text, "question");
        // Only an answer of Yes removes the entry, both on the server's disk and in the view.
        QCOMPARE(QFileInfo::exists(server_->rootFile(name)), answer != int(Answer::Yes));
        QCOMPARE(shownNames(*ftp_).filter(name).isEmpty(), answer == int(Answer::Yes));
    }

    void failedCommandsNameTheReplyCode()
    {
        connectTo({{"a.htm", 5}});
        // The file is removed straight from the server's disk, so the view still lists it and DELE
        // gets 550.
        QFile::remove(server_->rootFile("a.htm")); // gone behind the view's back
        ui_->expectAnswer(Answer::Yes);
        select(*ftp_, "a.htm");
        ftp_->deleteSelected();
        QCOMPARE(errors_, QStringList({"Could not delete a.htm (FTP Error 550)"}));
        QVERIFY(shownNames(*ftp_).contains("a.htm")); // listing unchanged

        // With the folder gone, the open fails with a message that carries no reply code.
        QDir(server_->root()).rmdir("sub");
        select(*ftp_, "sub");
        ftp_->openSelected();
        QCOMPARE(errors_.last(), QStringLiteral("Could not change to directory sub"));
    }

    void getNeedsAFileAndSomewhereToPutIt()
    {
        connectTo({{"a.htm", 5}});
        select(*ftp_, "sub");
        // With a folder selected, Get is disabled and Delete enabled. With a file selected but no
        // OnGetLocalFile handler, Get is still disabled.
        std::unique_ptr<QMenu> menu(ftp_->makePopupMenu());
        QVERIFY(!menuItem(menu.get(), "Get")->isEnabled());
        QVERIFY(menuItem(menu.get(), "Delete")->isEnabled());
        select(*ftp_, "a.htm");
        menu.reset(ftp_->makePopupMenu());
        QVERIFY(!menuItem(menu.get(), "Get")->isEnabled());

        QString asked;
        const QString target = local_.filePath("got.htm");
        // The handler receives the remote name and sets the local path to write to.
        ftp_->OnGetLocalFile = [&](DragDropFtp &, const QString &remote, QString &local) {
            asked = remote;
            local = target;
        };
        int doubleClicks = 0;
        ftp_->OnDblClick = [&](DragDropFtp &) { ++doubleClicks; };
        menu.reset(ftp_->makePopupMenu());
        QAction *get = menuItem(menu.get(), "Get");
        QVERIFY(get->isEnabled());
        // With a handler set, Get is the menu's default action. The test expects triggering it to
        // fetch the 5 bytes and to fire OnDblClick once.
        QCOMPARE(menu->defaultAction(), get);
        get->trigger();
        QCOMPARE(asked, QStringLiteral("a.htm"));
        QCOMPARE(test::readFile(target), QByteArray(5, 'x'));
        QCOMPARE(doubleClicks, 1);
    }

    void menuWhenNotConnected()
    {
        // Without a connection, all seven items are disabled, and CreateFolder only reports the
        // missing connection.
        std::unique_ptr<QMenu> menu(ftp_->makePopupMenu());
        for (const char *item :
             {"Get", "Delete", "Rename", "New Folder", "View", "Order", "Refresh"})
            QVERIFY2(!menuItem(menu.get(), item)->isEnabled(), item);
        ftp_->CreateFolder("x");
        QCOMPARE(errors_, QStringList({"No connection to host."}));
    }

    void renameByEditingTheCaption()
    {
        connectTo({{"a.htm", 5}});
        // A rename is started by changing an item's text in the details model. caption() returns
        // null when no item has that name.
        auto *model = qobject_cast<QStandardItemModel *>(ftp_->view()->details()->model());
        const auto caption = [&](const QString &name) { return model->findItems(name).value(0); };
        caption("a.htm")->setText("b #1.htm");
        QVERIFY(QFile::exists(server_->rootFile("b #1.htm")));
        QVERIFY(errors_.isEmpty());

        // Refused by the server: the old name comes back.
        caption("b #1.htm")->setText("missing/c.htm");
        QCOMPARE(errors_, QStringList({"Could not rename b #1.htm (FTP Error 550)"}));
        QVERIFY(caption("b #1.htm"));
        QVERIFY(QFile::exists(server_->rootFile("b #1.htm")));

        // A line break would split the command: refused before it is sent.
        caption("b #1.htm")->setText("c\r\nDELE x");
        QCOMPARE(errors_.size(), 2);
        QVERIFY(caption("b #1.htm"));
    }

    void newFolderFromTheInputBox()
    {
        connectTo();
        // The queued text answers the input box; std::nullopt answers the next box as cancelled.
        // Creating the existing "sub" then gives the only error, so cancelling adds none.
        ui_->expectInput(QStringLiteral("new; 100%?"));
        ftp_->newFolder();
        QVERIFY(QFileInfo(server_->rootFile("new; 100%?")).isDir());
        QVERIFY(shownNames(*ftp_).contains("new; 100%?/"));
        ui_->expectInput(std::nullopt); // cancelled: nothing
        ftp_->newFolder();
        ftp_->CreateFolder("sub");
        QCOMPARE(errors_, QStringList({"Could not create new folder (FTP Error 550)"}));
    }

    void settingsAreCheckedBeforeAnyNetworkAccess_data()
    {
        QTest::addColumn<QStringList>("fields"); // host, login name, password, folder
        QTest::addColumn<QString>("message");
        QTest::newRow("host") << QStringList{"", "", "", ""} << "HostName must be specified";
        QTest::newRow("login") << QStringList{"h", "", "", ""} << "LoginName must be specified";
        QTest::newRow("password") << QStringList{"h", "u", "", ""} << "Password must be specified";
        QTest::newRow("line break in the folder")
            << QStringList{"h", "u", "p", "www\r\nDELE index.htm"}
            << "Line breaks are not allowed in the FTP settings";
    }
    void settingsAreCheckedBeforeAnyNetworkAccess()
    {
        QFETCH(QStringList, fields);
        ftp_->HostName = fields[0];
        ftp_->LoginName = fields[1];
        ftp_->Password = fields[2];
        ftp_->RemoteDir = fields[3];
        // Settings errors are thrown as FtpSettingsError. Since no status was shown, not even
        // "Connecting to", the checks run before any connection is tried.
        try {
            ftp_->Connect();
            QFAIL("no error raised");
        } catch (const FtpSettingsError &e) {
            QTEST(QString::fromUtf8(e.what()), "message");
        }
        QVERIFY(!ftp_->Connected());
        QCOMPARE(statuses_, QStringList({}));
    }

    // Dropped paths that would split a command, or are no readable files, are refused
    // before any connection is made.
    void unusableDropsAreRefused()
    {
        // The three drops are a name with a line break, a file that does not exist and a folder.
        // Each gives its own error, and no connection or upload starts.
        ftp_->dropFiles({QUrl::fromLocalFile(localFile("bad\nname.htm", "x")),
                         QUrl::fromLocalFile(local_.filePath("missing.htm")),
                         QUrl::fromLocalFile(local_.path())});
        QCOMPARE(errors_.size(), 3);
        QVERIFY(errors_.at(0).contains("line break"));
        QVERIFY(errors_.at(1).endsWith("missing.htm (not a readable file)"));
        QVERIFY(!ftp_->Connected());
        QVERIFY(!ftp_->uploading());
        QVERIFY(statuses_.isEmpty()); // no "Connecting to"
    }

    void windowShowsStatusAndErrors()
    {
        VQ_START_FTP(*server_);
        QDir(server_->root()).mkpath("www/pages");
        TFtpUpload window;
        window.Host->setText(server_->host());
        window.loginName->setText(FtpServer::user());
        window.Password->setText("wrong");
        QCOMPARE(window.Password->echoMode(), QLineEdit::Password);
        // The wrong password shows one message. The status line repeats the same text, and
        // Disconnect stays disabled.
        ui_->expectMessage();
        window.ConnectButton->click();
        QVERIFY(ui_->shown.last().text.startsWith("Could not connect to " + server_->host()));
        QCOMPARE(window.StatusLine->text(), ui_->shown.last().text);
        QVERIFY(!window.DisconnectButton->isEnabled());

        window.Password->setText(FtpServer::password());
        // The relative folder "www/pages" is entered after login and shown as "/www/pages".
        window.Directory->setText("www/pages");
        window.ConnectButton->click();
        QCOMPARE(window.DragDropFtp1->folder(), QStringLiteral("/www/pages"));
        QCOMPARE(window.StatusLine->text(),
                 QStringLiteral("Transfer completed (0 bytes in 0 files)"));
        QVERIFY(window.DisconnectButton->isEnabled());
        window.DisconnectButton->click();
        QCOMPARE(window.StatusLine->text(), QStringLiteral("Not connected"));
    }

    void windowExitsWithoutConnectionOrMessage()
    {
        TFtpUpload window;
        window.show();
        // With no connection, Exit accepts the dialog. No message is scripted, and cleanup()
        // checks that none was shown.
        window.ExitButton->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void windowStaysWhileUploading()
    {
        // The throttle keeps the 40000-byte upload running while the buttons and Escape are
        // checked.
        server_->options.throttle = 16 * 1024;
        VQ_START_FTP(*server_);
        TFtpUpload window;
        window.show();
        window.Host->setText(server_->host());
        window.loginName->setText(FtpServer::user());
        window.Password->setText(FtpServer::password());
        window.ConnectButton->click();
        QSignalSpy finished(window.DragDropFtp1, &DragDropFtp::uploadFinished);
        window.DragDropFtp1->dropFiles(
            {QUrl::fromLocalFile(localFile("x.htm", QByteArray(40000, 'x')))});
        QVERIFY(!window.ExitButton->isEnabled());
        QVERIFY(!window.ConnectButton->isEnabled());
        // Rejecting, as Escape would, is ignored while the upload runs, so the window stays open.
        window.reject(); // Escape
        QVERIFY(window.isVisible());
        QVERIFY(finished.wait(120000));
        QVERIFY(window.ExitButton->isEnabled());
        QCOMPARE(test::readFile(server_->rootFile("x.htm")).size(), 40000);
    }

    void frozenServerEndsInATimeOut()
    {
        VQ_START_FTP(*server_);
        server_->freeze();
        TFtpUpload window;
        // A one-second time-out lets the frozen server end the connect quickly; the server is
        // thawed after the click returns.
        window.DragDropFtp1->TimeoutSeconds = 1;
        window.Host->setText(server_->host());
        window.loginName->setText(FtpServer::user());
        window.Password->setText(FtpServer::password());
        ui_->expectMessage();
        window.ConnectButton->click();
        server_->thaw();
        QVERIFY2(ui_->shown.last().text.contains("timed out"), qPrintable(ui_->shown.last().text));
        QVERIFY(!window.DragDropFtp1->Connected());
    }

    // FTPS: the server's certificate is checked; trusted, everything works as before.
    void secureConnection()
    {
        server_->options.tls = true;
        VQ_START_FTP(*server_);
        ftp_->HostName = server_->host();
        ftp_->LoginName = FtpServer::user();
        ftp_->Password = FtpServer::password();
        ftp_->Tls = true;
        // The first Connect fails because the self-signed certificate is not trusted. Setting
        // CaFile to the server's CA makes the second Connect succeed, and an upload then works
        // over the secure connection.
        QVERIFY(!ftp_->Connect()); // a self-signed certificate nobody trusts
        QVERIFY(errors_.last().startsWith("Could not connect to"));
        ftp_->CaFile = server_->caFile();
        QVERIFY(ftp_->Connect());
        QSignalSpy finished(ftp_.get(), &DragDropFtp::uploadFinished);
        ftp_->dropFiles({QUrl::fromLocalFile(localFile("s.htm", "secret page"))});
        QVERIFY(finished.wait(60000));
        QCOMPARE(test::readFile(server_->rootFile("s.htm")), QByteArray("secret page"));
    }
};

VQ_APP_TEST_MAIN(TestFtpWindow)
#include "test_ftp_window.moc"
