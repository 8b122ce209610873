// Help › Content opens the shipped help wherever the program folder is, and says so when there
// is no help to open.
#include "support/app_fixture.h"

#include <QDir>
#include <QFile>

using namespace vq;

class TestHelpContent : public QObject, vq::test::AppFixture {
    Q_OBJECT

private slots:
    void init() { startApp(); }
    void cleanup()
    {
        stopApp();
        ProgramFolders::reset();
    }

    void opensTheShippedHelp_data()
    {
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<bool>("browser");
        QTest::newRow("program folder without the help") << true << true;
        QTest::newRow("no help anywhere") << false << true;
        QTest::newRow("no program to show it") << true << false;
    }
    // VELQUINT_HOME (set by the fixture) names an empty folder: the help comes from the data
    // shipped beside the program.
    void opensTheShippedHelp()
    {
        QFETCH(bool, shipped);
        QFETCH(bool, browser);
        ui_->openUrlWorks = browser;
        const QString exe = file("build");
        QDir().mkpath(exe + "/Help");
        if (shipped) {
            QFile help(exe + "/Help/index.htm");
            QVERIFY(help.open(QIODevice::WriteOnly));
        }
        ProgramFolders::reset(exe);
        TEditForm *doc = frame_->createDocument();
        if (!shipped || !browser)
            ui_->expectMessage();
        trigger(doc, "Content1");

        QVERIFY2(ui_->done() && ui_->unexpected.isEmpty(), qPrintable(ui_->unexpected));
        if (shipped) {
            QCOMPARE(ui_->opened, QList<QUrl>{QUrl::fromLocalFile(exe + "/Help/index.htm")});
            if (!browser)
                QVERIFY(ui_->shown.last().text.startsWith("No program could be started"));
        } else {
            QVERIFY(ui_->opened.isEmpty());
            QVERIFY(ui_->shown.last().text.contains(ProgramFolders::home()));
        }
    }
};

VQ_APP_TEST_MAIN(TestHelpContent)
#include "test_help_content.moc"
