// The Project Manager end to end in the whole program: projects and their files kept in
// "projects.vql", the commands the heading refuses, opening and uploading a file, and files
// that must not be lost or crash the window.
#include "site/ftp_settings_form.h"
#include "site/new_project_dialog.h"
#include "site/project_manager.h"

#include "site/ftp_server_fixture.h"
#include "store/store_controls.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "support/window_keys.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

using namespace vq;

namespace {

// The New Project dialog as a user answers it: types `name`, then Enter or closes it.
std::function<int(QDialog *)> typeName(const QString &name, bool ok = true)
{
    return [name, ok](QDialog *dialog) {
        auto *d = qobject_cast<Tnewproject *>(dialog);
        d->show();
        d->activateWindow();
        d->Edit1->setFocus();
        d->Edit1->selectAll();
        if (name.isEmpty())
            test::pressKey(d, Qt::Key_Delete);
        else
            test::typeText(d, name);
        if (ok)
            test::pressKey(d, Qt::Key_Return);
        else
            d->reject();
        return d->result();
    };
}

QStringList lines(const TreeText &tree)
{
    QStringList out;
    for (const TreeTextItem &item : tree)
        out << QString(item.level, '\t') + QString::fromStdString(item.text);
    return out;
}

} // namespace

class TestProjectManager : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

    QString projects() const { return ProgramFolders::homeFile("projects.vql"); }
    TProjectManager *open()
    {
        frame_->Menus.action("ProjectManager1")->trigger();
        return manager();
    }
    TProjectManager *manager() const
    {
        TProjectManager *shown = nullptr;
        for (auto *m : frame_->findChildren<TProjectManager *>())
            if (m->isVisible()) {
                if (shown)
                    return nullptr; // never two
                shown = m;
            }
        return shown;
    }
    static void close(TProjectManager *m)
    {
        QPointer<TProjectManager> gone(m);
        m->close();
        QTRY_VERIFY(!gone);
    }
    // A file in the work folder with `text`.
    QString page(const QString &name, const QByteArray &text = "<p>page</p>\r\n")
    {
        test::writeFile(file(name), text);
        return file(name);
    }

private slots:
    void init() { startApp(); }
    void cleanup()
    {
        VQ_VERIFY_SCRIPT(*ui_);
        stopApp();
        ProgramFolders::reset();
    }

    // First use: the heading alone, in bold grey, and closing writes just that line.
    void firstUseWritesTheHeading()
    {
        TProjectManager *m = open();
        QVERIFY(m);
        QCOMPARE(m->windowTitle(), QString("Project Manager"));
        QVERIFY(m->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(lines(m->tree()), QStringList{"Project(s)"});
        const QModelIndex heading = m->TreeView1->model()->index(0, 0);
        QVERIFY(heading.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(heading.data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
        QStringList hints;
        for (QToolButton *b :
             {m->SpeedButton1, m->SpeedButton2, m->SpeedButton3, m->SpeedButton4, m->SpeedButton5})
            hints << b->toolTip();
        QCOMPARE(hints, QStringList({"New Project", "Add Document ", "Edit Selected File", "",
                                     "Delete Selected Item(s)"}));
        QStringList popup;
        for (QAction *a : m->PopupMenu1->actions())
            popup << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(popup, QStringList({"New Project", "Add Document ", "-", "Delete Selected Item(s)",
                                     "-", "&Expand all", "&Collapse all"}));
        close(m);
        QCOMPARE(test::readFile(projects()), QByteArray("Project(s)\r\n"));
    }

    // The heading, and no selection at all, refuse every command on a node: no question, no
    // window, no change.
    void headingRefusesNodeCommands()
    {
        TProjectManager *m = open();
        const int documents = frame_->documents().size();
        for (bool selectHeading : {false, true}) {
            if (selectHeading)
                m->select(0);
            for (QToolButton *b :
                 {m->SpeedButton2, m->SpeedButton3, m->SpeedButton4, m->SpeedButton5})
                b->click();
        }
        QCOMPARE(lines(m->tree()), QStringList{"Project(s)"});
        QCOMPARE(frame_->documents().size(), documents);
        QVERIFY(ui_->shown.isEmpty());
    }

    // A project named by keys, three files in the dialog's order, one tab deep after reopening;
    // a second project after it; deleting the first takes its files.
    void projectsAndFilesSurviveReopening()
    {
        TProjectManager *m = open();
        ui_->expectExec(typeName("Home site"));
        m->SpeedButton1->click();
        const QStringList chosen{page("c.htm"), page("a.htm"), page("b.html")};
        m->select(1);
        ui_->expectOpenFiles(chosen);
        m->SpeedButton2->click();
        const FileDialogRequest &request = ui_->fileRequests.last();
        QCOMPARE(request.filter, QString("HTML Files|*.htm;*.html|All Files|*.*"));
        QVERIFY(request.multiple);
        m->select(2); // a file: the next project becomes its sibling, as the Part says
        ui_->expectExec(typeName("Other"));
        m->PopupMenu1->findChild<QAction *>("NewProject1")->trigger();
        close(m);
        const QByteArray saved = "Project(s)\r\nHome site\r\n\t" + chosen[0].toUtf8() + "\r\n\t" +
                                 chosen[1].toUtf8() + "\r\n\t" + chosen[2].toUtf8() +
                                 "\r\n\tOther\r\n";
        QCOMPARE(test::readFile(projects()), saved);

        m = open();
        QCOMPARE(lines(m->tree()), QString::fromUtf8(saved).split("\r\n", Qt::SkipEmptyParts));
        m->select(1);
        m->SpeedButton5->click();
        QCOMPARE(lines(m->tree()), QStringList{"Project(s)"});
        close(m);
        QCOMPARE(test::readFile(projects()), QByteArray("Project(s)\r\n"));
    }

    // A closed dialog adds nothing; names are trimmed, and an empty one is refused.
    void newProjectNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("closed") << "Never" << false << QStringList{"Project(s)"};
        QTest::newRow("blank led") << "  Site  " << true << QStringList{"Project(s)", "Site"};
        QTest::newRow("empty") << "" << true << QStringList{"Project(s)"};
        QTest::newRow("blanks only") << "   " << true << QStringList{"Project(s)"};
    }
    void newProjectNames()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QStringList, tree);
        TProjectManager *m = open();
        ui_->expectExec(typeName(typed, ok));
        if (ok && tree.size() == 1)
            ui_->expectMessage();
        m->SpeedButton1->click();
        QCOMPARE(lines(m->tree()), tree);
        close(m);
        QCOMPARE(test::readFile(projects()), (tree.join("\r\n") + "\r\n").toUtf8());
    }

    // "Project Manager..." again raises the open window; after closing, a new one reads the
    // file again.
    void oneWindowAtATime()
    {
        TProjectManager *m = open();
        TEditForm *d = frame_->createDocument();
        trigger(d, "ProjectManager1");
        QCOMPARE(manager(), m);
        QCOMPARE(frame_->findChildren<TProjectManager *>().size(), 1);
        close(m);
        test::writeFile(projects(), "Project(s)\r\nFrom the file\r\n");
        trigger(d, "ProjectManager1");
        QVERIFY(manager() && manager() != m);
        QCOMPARE(lines(manager()->tree()), QStringList({"Project(s)", "From the file"}));
    }

    // A file opens in a new window captioned with its name; a project's name is no file: the
    // error is told and no window is left.
    void editOpensOnlyFiles()
    {
        const QString path = page("edit me.htm", "<b>here</b>\r\n");
        test::writeFile(projects(), ("Project(s)\r\nSite\r\n\t" + path + "\r\n").toUtf8());
        TProjectManager *m = open();
        const int documents = frame_->documents().size();
        m->select(1);
        ui_->expectMessage();
        m->SpeedButton3->click();
        QCOMPARE(frame_->documents().size(), documents);
        QVERIFY(ui_->shown.last().text.contains("\"Site\""));
        m->select(2);
        m->SpeedButton3->click();
        QCOMPARE(frame_->documents().size(), documents + 1);
        TEditForm *d = frame_->activeDocument();
        QCOMPARE(d->FileName, path);
        QCOMPARE(d->caption(), QString("edit me.htm"));
        QCOMPARE(d->PlusMemo1.Text(), std::string("<b>here</b>\r\n"));
    }

    // A level jump: the message says so and where the whole file is kept; closing writes
    // what was read.
    void partlyReadFileIsKept()
    {
        const QByteArray bytes = "Project(s)\r\nA\r\n\t\t/x.htm\r\nB\r\n";
        test::writeFile(projects(), bytes);
        ui_->expectMessage();
        TProjectManager *m = open();
        const QString told = ui_->shown.last().text;
        QVERIFY(told.startsWith("Invalid item level assignment"));
        QVERIFY(told.contains(projects() + ".bak"));
        QCOMPARE(lines(m->tree()), QStringList({"Project(s)", "A"}));
        close(m);
        QCOMPARE(test::readFile(projects() + ".bak"), bytes);
        QCOMPARE(test::readFile(projects()), QByteArray("Project(s)\r\nA\r\n"));
    }

    // A crafted file thousands of levels deep: shown, expanded, deleted in part and saved
    // without running out of stack. (Depth costs its square in bytes: 10,000 levels is 50 MB.)
    void deepTreeIsSafe()
    {
        constexpr int depth = 10000, kept = depth / 2;
        QByteArray bytes = "Project(s)\r\n", left;
        for (int level = 0; level < depth; ++level) {
            if (level == kept)
                left = bytes;
            bytes += QByteArray(level, '\t') + "n" + QByteArray::number(level) + "\r\n";
        }
        test::writeFile(projects(), bytes);
        TProjectManager *m = open();
        QCOMPARE(int(m->tree().size()), depth + 1);
        m->PopupMenu1->findChild<QAction *>("Expandall1")->trigger();
        QVERIFY(m->TreeView1->isExpanded(m->TreeView1->model()->index(1, 0)));
        m->PopupMenu1->findChild<QAction *>("Collapseall1")->trigger();
        m->select(std::size_t(kept + 1));
        m->SpeedButton5->click();
        QCOMPARE(int(m->tree().size()), kept + 1);
        close(m);
        QVERIFY(test::readFile(projects()) == left);
    }

    // The upload button sends the selected file under its own name with the stored account.
    void uploadSendsTheSelectedFile()
    {
        test::FtpServer server;
        VQ_START_FTP(server);
        auto *settings = frame_->findChild<TFTPSettings *>();
        settings->Host->setText(server.host());
        settings->LoginName->setText(test::FtpServer::user());
        settings->Password->setText(test::FtpServer::password());
        const QByteArray text = "<h1>Site</h1>\r\n";
        const QString path = page("index page.htm", text);
        test::writeFile(projects(), ("Project(s)\r\nSite\r\n\t" + path + "\r\n").toUtf8());
        TProjectManager *m = open();
        m->select(2);
        ui_->expectMessage();
        m->SpeedButton4->click();
        QCOMPARE(ui_->shown.last().text, QString("Upload complete"));
        QCOMPARE(test::readFile(server.rootFile("index page.htm")), text);
    }
};

VQ_APP_TEST_MAIN(TestProjectManager)
#include "test_project_manager.moc"
