#pragma once
// Tools › HD Sound Recorder...: records the chosen sound input into a WAV file. Not modal; a
// new window each time. Qt's capture runs on its own thread; every 50 ms the GUI thread takes
// what it captured and appends it, so the file and the size label are touched here only.
#include "tools/recorder/wav_writer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <memory>

class QAudioSource;
class QComboBox;
class QIODevice;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vq {

class SoundRecorderWindow : public QWidget {
    Q_OBJECT
public:
    explicit SoundRecorderWindow(QWidget *parent = nullptr);
    ~SoundRecorderWindow() override;

    QComboBox *DriverBox;
    QComboBox *FormatBox;
    QLineEdit *FileNameEdit;
    QPushButton *BrowseBtn;
    QLabel *SizeLabel;
    QPushButton *StartBtn, *StopBtn, *CloseBtn;

    // The formats offered for a device: standard rates with 8 and 16 bits, mono and stereo.
    static QList<QAudioFormat> formatsOf(const QAudioDevice &device);
    static QString formatText(const QAudioFormat &format);

    bool recording() const { return writer_ != nullptr; }
    // Lowers the size at which a recording stops (the WAV format's own limit otherwise).
    void setDataLimit(std::uint64_t bytes) { dataLimit_ = bytes; }

    void DriverBoxChange();
    void StartBtnClick();
    void StopBtnClick();
    void BrowseBtnClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void takeCaptured();
    void showSize();
    void setRecordingControls(bool recording);

    QList<QAudioDevice> devices_;
    QList<QAudioFormat> formats_;
    std::unique_ptr<QAudioSource> source_;
    QIODevice *captured_ = nullptr;
    std::unique_ptr<WavWriter> writer_;
    std::uint64_t dataLimit_ = UINT64_MAX;
    std::uint64_t written_ = 0;
    QTimer poll_;
};

void HDSoundRecorder1Click(QWidget *parent);

} // namespace vq
