// Tools › HD Sound Recorder... end to end, against a private PulseAudio daemon whose pipe
// sources this test feeds with a tone.
#include "file_size_limit.h"
#include "pulse_fixture.h"
#include "support/app_fixture.h"
#include "support/file_bytes.h"
#include "tools/recorder/recorder_window.h"
#include "wav_header.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

using namespace vq;
using vq::test::readFile;

// The daemon in pulse_ is started once in initTestCase and lives as long as the test object, while
// each slot gets a fresh app and recorder window from init and cleanup.
class TestSoundRecorder : public QObject, protected vq::test::AppFixture {
    Q_OBJECT
    vq::test::PulseFixture pulse_;
    SoundRecorderWindow *window_ = nullptr;

    // Triggers the menu action on a new document and takes the last recorder child, so a second
    // call returns the newest window; it gives null if the action made none, which init rejects.
    SoundRecorderWindow *openRecorder()
    {
        trigger(frame_->createDocument(), "HDSoundRecorder1");
        const auto windows = frame_->findChildren<SoundRecorderWindow *>();
        return windows.isEmpty() ? nullptr : windows.last();
    }
    static qint64 recorded(const SoundRecorderWindow *w)
    {
        // Takes the number before the first space of the size label, e.g. "20001 byte" gives
        // 20001; text without a leading number gives 0.
        return w->SizeLabel->text().section(' ', 0, 0).toLongLong();
    }
    static bool controlsIdle(const SoundRecorderWindow *w)
    {
        // The idle state that each stop and failure must come back to: Start on, Stop off, both
        // lists and Browse enabled, and the file name editable.
        return w->StartBtn->isEnabled() && !w->StopBtn->isEnabled() && w->DriverBox->isEnabled() &&
               w->FormatBox->isEnabled() && w->BrowseBtn->isEnabled() &&
               !w->FileNameEdit->isReadOnly();
    }
    // The record from Start to Stop in `format`, on the entry described `driver`.
    void startOn(SoundRecorderWindow *w, const QString &driver, const QString &format,
                 const QString &name)
    {
        // findText gives -1 for a text that is not listed, which leaves no entry selected, so
        // callers pass names the daemon and the format list really offer.
        w->DriverBox->setCurrentIndex(w->DriverBox->findText(driver));
        w->FormatBox->setCurrentIndex(w->FormatBox->findText(format));
        w->FileNameEdit->setText(file(name));
        // click() does nothing on a disabled button, so this goes through the same path a user
        // would.
        w->StartBtn->click();
    }

private slots:
    // Runs once before all slots; if the daemon cannot start, every test fails with the reason
    // kept in problem.
    void initTestCase() { QVERIFY2(pulse_.start(), qPrintable(pulse_.problem)); }
    void init()
    {
        startApp();
        window_ = openRecorder();
        QVERIFY(window_);
    }
    void cleanup() { stopApp(); }

    void looksAsItShould()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("HD Recoder"));
        QVERIFY(!window_->isModal());
        QCOMPARE(window_->findChild<QLabel *>("StripLabel")->text(),
                 QStringLiteral("Record a sound on the HD"));
        QVERIFY(window_->DriverBox->findText("PipeMic") >= 0);
        QVERIFY(window_->DriverBox->findText("OtherMic") >= 0);
        QCOMPARE(window_->DriverBox->currentIndex(), 0);
        // Formats run from 8000Hz 8bit Mono upward, and the last, 96000Hz 16bit Stereo, is the one
        // selected at first.
        QCOMPARE(window_->FormatBox->itemText(0), QStringLiteral("8000Hz 8bit Mono"));
        QCOMPARE(window_->FormatBox->itemText(1), QStringLiteral("8000Hz 8bit Stereo"));
        QCOMPARE(window_->FormatBox->itemText(2), QStringLiteral("8000Hz 16bit Mono"));
        QCOMPARE(window_->FormatBox->currentIndex(), window_->FormatBox->count() - 1);
        QCOMPARE(window_->FormatBox->currentText(), QStringLiteral("96000Hz 16bit Stereo"));
        QCOMPARE(window_->FileNameEdit->text(), QDir::home().filePath("test.wav"));
        QCOMPARE(window_->SizeLabel->text(), QStringLiteral("0 byte"));
        QVERIFY(controlsIdle(window_));
        // A new window each time.
        QVERIFY(openRecorder() != window_);
    }

    // Only the source that is not the default is fed: what it records shows the chosen entry
    // was opened.
    void recordsTheChosenInput()
    {
        // Only OtherMic is fed while PipeMic, the default, gives no bytes, so a loud tone in the
        // file can only come from the chosen entry.
        pulse_.feed("other");
        startOn(window_, "OtherMic", "44100Hz 16bit Stereo", "tone.wav");
        QVERIFY(window_->recording());
        QVERIFY(!window_->StartBtn->isEnabled() && window_->StopBtn->isEnabled());
        QVERIFY(!window_->DriverBox->isEnabled() && !window_->FormatBox->isEnabled());
        QVERIFY(!window_->BrowseBtn->isEnabled() && window_->FileNameEdit->isReadOnly());
        // 44100 * 4 / 2 = 88200 bytes, half a second of 44100 Hz 16-bit stereo at 4 bytes a frame.
        QTRY_VERIFY_WITH_TIMEOUT(recorded(window_) > 44100 * 4 / 2, 20000);
        window_->StopBtn->click();
        QVERIFY(controlsIdle(window_));

        const QByteArray wav = readFile(file("tone.wav"));
        const vq::test::WavHeader h = vq::test::readWavHeader(wav);
        // The header's data size must match the label and the bytes after the 44-byte header; the
        // riff size leaves out the 8 bytes of "RIFF" and its size field.
        QCOMPARE(qint64(h.dataSize), recorded(window_));
        QCOMPARE(qint64(h.dataSize), wav.size() - 44);
        QCOMPARE(h.riffSize, quint32(wav.size() - 8));
        QCOMPARE(h.channels, quint16(2));
        QCOMPARE(h.bits, quint16(16));
        QCOMPARE(h.sampleRate, 44100u);
        // Scans every little-endian 16-bit sample after the header for the largest magnitude; the
        // tone at volume 0.5 peaks near 16384, so 8000 tells it apart from silence.
        int loudest = 0;
        for (qsizetype i = 44; i + 1 < wav.size(); i += 2)
            loudest =
                std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(wav.constData() + i))));
        QVERIFY2(loudest > 8000, qPrintable(QString::number(loudest)));
    }

    // The WAV sizes are 32 bits; here the limit is lowered so the stop comes soon.
    void stopsBeforeTheLimit()
    {
        pulse_.feed("other");
        // At 22050Hz 8bit Mono a block is 1 byte, so the odd limit 20001 is kept as it is and the
        // data ends at exactly that count.
        window_->setDataLimit(20001);
        // The stop at the limit must show one message, checked after the wait, whose text names
        // the limit.
        ui_->expectMessage();
        startOn(window_, "OtherMic", "22050Hz 8bit Mono", "limit.wav");
        QTRY_VERIFY_WITH_TIMEOUT(!window_->recording(), 20000);
        VQ_VERIFY_SCRIPT(*ui_);
        QVERIFY(controlsIdle(window_));
        QCOMPARE(window_->SizeLabel->text(), QStringLiteral("20001 byte"));
        const QByteArray wav = readFile(file("limit.wav"));
        QCOMPARE(vq::test::readWavHeader(wav).dataSize, 20001u);
        // 20001 data bytes is odd, so the file carries one pad byte after them.
        QCOMPARE(wav.size(), 44 + 20001 + 1);
        QVERIFY(ui_->shown[0].text.contains("20001"));
    }

    void aMissingFolderLeavesTheControls()
    {
        ui_->expectError();
        // The folder does not exist under the test directory, so the file cannot be created and
        // the window shows the scripted error instead of starting.
        startOn(window_, "PipeMic", "8000Hz 16bit Mono", "no/such/folder.wav");
        VQ_VERIFY_SCRIPT(*ui_);
        QVERIFY(ui_->shown[0].text.startsWith("Cannot create file"));
        QVERIFY(!window_->recording());
        QVERIFY(controlsIdle(window_));
    }

    // A full disk stops the recording and says why.
    void aFullDiskStops()
    {
        pulse_.feed("other");
        ui_->expectError();
        {
            // The limit is header plus 30000 data bytes and is process-wide; the wait stays inside
            // the block so the failing write happens under it, and the limit is lifted before the
            // checks.
            vq::test::FileSizeLimit full(44 + 30000);
            startOn(window_, "OtherMic", "44100Hz 16bit Stereo", "full.wav");
            QTRY_VERIFY_WITH_TIMEOUT(!window_->recording(), 20000);
        }
        VQ_VERIFY_SCRIPT(*ui_);
        QVERIFY(ui_->shown[0].text.startsWith("Cannot write file"));
        QVERIFY(controlsIdle(window_));
        // Whatever was kept, the label and the header's data size must agree.
        QVERIFY(recorded(window_) <= 30000);
        QCOMPARE(qint64(vq::test::readWavHeader(readFile(file("full.wav"))).dataSize),
                 recorded(window_));
    }

    void browseAsksForAWaveFile()
    {
        // Answers the save dialog with chosen.wav; the filter is written as description|pattern
        // pairs.
        ui_->expectSaveFile(file("chosen.wav"));
        window_->BrowseBtn->click();
        VQ_VERIFY_SCRIPT(*ui_);
        QCOMPARE(window_->FileNameEdit->text(), file("chosen.wav"));
        QCOMPARE(ui_->fileRequests[0].filter,
                 QStringLiteral("Wave (*.wav)|*.wav|All files (*.*)|*.*"));
    }
};

VQ_APP_TEST_MAIN(TestSoundRecorder)
#include "test_sound_recorder.moc"
