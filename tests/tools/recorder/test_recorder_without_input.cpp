// The recorder on a machine without a sound input (ctest points PULSE_SERVER at nothing):
// empty lists, "&Start" disabled, nothing written.
#include "support/app_fixture.h"
#include "tools/recorder/recorder_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace vq;

class TestRecorderWithoutInput : public QObject, protected vq::test::AppFixture {
    Q_OBJECT

private slots:
    void init() { startApp(); }
    void cleanup() { stopApp(); }

    void nothingToRecordFrom()
    {
        trigger(frame_->createDocument(), "HDSoundRecorder1");
        auto *w = frame_->findChild<SoundRecorderWindow *>();
        QVERIFY(w);
        QCOMPARE(w->DriverBox->count(), 0);
        QCOMPARE(w->FormatBox->count(), 0);
        QVERIFY(!w->StartBtn->isEnabled());
        w->FileNameEdit->setText(file("none.wav"));
        w->StartBtnClick();
        QVERIFY(!w->recording());
        QVERIFY(!QFile::exists(file("none.wav")));
        VQ_VERIFY_SCRIPT(*ui_);
    }
};

VQ_APP_TEST_MAIN(TestRecorderWithoutInput)
#include "test_recorder_without_input.moc"
