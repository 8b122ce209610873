/*
 * A tool window that records from a chosen audio input into a WAV file. The constructor lists the
 * inputs, and choosing one fills the format list with the standard rate, sample and channel
 * combinations that device supports. Start opens a WavWriter and a QAudioSource, and a 50 ms timer
 * moves whatever has been captured into the writer. Stop, a driver change, closing and destruction
 * all drain the last bytes, stop the source and close the writer. setRecordingControls keeps the
 * controls in step with whether a recording runs.
 */
#include "tools/recorder/recorder_window.h"

#include "app/error_dialog.h"
#include "app/product.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "widgets/dialog_look.h"

#include <QAudioSource>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

constexpr int kPollMs = 50;
// Rates tried for each device, each combined with 8- or 16-bit samples and mono or stereo.
const int kStandardRates[] = {8000, 11025, 22050, 44100, 48000, 96000};

WavFormat wavFormatOf(const QAudioFormat &f)
{
    // Converts bytes per sample into bits: Int16 gives 2 * 8 = 16.
    return {f.sampleRate(), f.bytesPerSample() * 8, f.channelCount()};
}

} // namespace

SoundRecorderWindow::SoundRecorderWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName("SoundRecorder");
    // The window is deleted once closed; closeEvent stops the recording first.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("HD Recoder"));

    DriverBox = new QComboBox;
    DriverBox->setObjectName("DriverBox");
    FormatBox = new QComboBox;
    FormatBox->setObjectName("FormatBox");
    FileNameEdit = new QLineEdit(QDir::home().filePath(QStringLiteral("test.wav")));
    FileNameEdit->setObjectName("FileNameEdit");
    BrowseBtn = makeDialogButton(QStringLiteral("Browse"), "BrowseBtn");
    SizeLabel = new QLabel;
    SizeLabel->setObjectName("SizeLabel");
    StartBtn = makeDialogButton(QStringLiteral("&Start"), "StartBtn");
    StopBtn = makeDialogButton(QStringLiteral("S&top"), "StopBtn");
    CloseBtn = makeDialogButton(QStringLiteral("&Close"), "CloseBtn");
    connect(DriverBox, &QComboBox::currentIndexChanged, this, [this] { DriverBoxChange(); });
    connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtnClick(); });
    connect(StopBtn, &QPushButton::clicked, this, [this] { StopBtnClick(); });
    connect(BrowseBtn, &QPushButton::clicked, this, [this] { BrowseBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { takeCaptured(); });

    auto *fields = new QGridLayout;
    fields->setColumnStretch(1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Driver:")), 0, 0);
    fields->addWidget(DriverBox, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Format:")), 1, 0);
    fields->addWidget(FormatBox, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("File:")), 2, 0);
    fields->addWidget(FileNameEdit, 2, 1);
    fields->addWidget(BrowseBtn, 2, 2);
    fields->addWidget(new QLabel(QStringLiteral("Recorded:")), 3, 0);
    fields->addWidget(SizeLabel, 3, 1);
    QHBoxLayout *buttons = makeButtonRow({StartBtn, StopBtn, CloseBtn});
    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Record a sound on the HD"));
    body->addLayout(fields);
    body->addSpacing(8);
    body->addLayout(buttons);
    setMinimumWidth(420);

    showSize();
    setRecordingControls(false);
    // The input list is read once; positions in devices_ match the entries of DriverBox.
    devices_ = QMediaDevices::audioInputs();
    for (const QAudioDevice &d : devices_)
        DriverBox->addItem(d.description());
    DriverBoxChange(); // also when the list stayed empty: no formats, no "&Start"
    centreOnParent(this);
}

// Closes any open writer even when the window is destroyed without a close event.
SoundRecorderWindow::~SoundRecorderWindow() { StopBtnClick(); }

QList<QAudioFormat> SoundRecorderWindow::formatsOf(const QAudioDevice &device)
{
    QList<QAudioFormat> formats;
    // Formats come in ascending rate, then 8 before 16-bit, then mono before stereo; a combination
    // is kept only if the device accepts it.
    for (const int rate : kStandardRates)
        for (const QAudioFormat::SampleFormat sample : {QAudioFormat::UInt8, QAudioFormat::Int16})
            for (const int channels : {1, 2}) {
                QAudioFormat f;
                f.setSampleRate(rate);
                f.setSampleFormat(sample);
                f.setChannelCount(channels);
                if (device.isFormatSupported(f))
                    formats.append(f);
            }
    return formats;
}

QString SoundRecorderWindow::formatText(const QAudioFormat &f)
{
    return QStringLiteral("%1Hz %2bit %3")
        .arg(f.sampleRate())
        .arg(f.bytesPerSample() * 8)
        .arg(f.channelCount() == 1 ? QStringLiteral("Mono") : QStringLiteral("Stereo"));
}

void SoundRecorderWindow::DriverBoxChange()
{
    StopBtnClick();
    const int index = DriverBox->currentIndex();
    formats_ =
        index >= 0 && index < devices_.size() ? formatsOf(devices_[index]) : QList<QAudioFormat>{};
    FormatBox->clear();
    for (const QAudioFormat &f : formats_)
        FormatBox->addItem(formatText(f));
    // Selects the last entry, the highest rate in formatsOf's order; with no formats this is -1,
    // which leaves Start disabled.
    FormatBox->setCurrentIndex(int(formats_.size()) - 1);
    setRecordingControls(false);
}

void SoundRecorderWindow::setRecordingControls(bool recording)
{
    // Start needs a chosen format as well as no recording in progress.
    StartBtn->setEnabled(!recording && FormatBox->currentIndex() >= 0);
    StopBtn->setEnabled(recording);
    DriverBox->setEnabled(!recording);
    FormatBox->setEnabled(!recording);
    BrowseBtn->setEnabled(!recording);
    FileNameEdit->setReadOnly(recording);
    // Read-only shows in the button face colour, as a disabled field would.
    QPalette p = FileNameEdit->palette();
    p.setColor(QPalette::Base, palette().color(recording ? QPalette::Button : QPalette::Base));
    FileNameEdit->setPalette(p);
}

void SoundRecorderWindow::StartBtnClick()
{
    // Any earlier recording is closed before a new file is opened.
    StopBtnClick();
    const int device = DriverBox->currentIndex(), format = FormatBox->currentIndex();
    if (device < 0 || format < 0)
        return;
    try {
        // The writer comes first: if the file cannot be made, the error is reported and neither
        // the source nor the timer starts.
        writer_ = std::make_unique<WavWriter>(FileNameEdit->text(), wavFormatOf(formats_[format]),
                                              dataLimit_);
    } catch (const FileError &e) {
        reportError(e);
        return;
    }
    written_ = 0;
    showSize();
    setRecordingControls(true);
    // The device the entry names, not the system's default.
    source_ = std::make_unique<QAudioSource>(devices_[device], formats_[format]);
    // start() returns the device the timer reads from; a null device or an error state means the
    // input failed.
    captured_ = source_->start();
    if (!captured_ || source_->error() != QAudio::NoError) {
        // Stopping here also closes the file just created.
        StopBtnClick();
        ui().showError(QStringLiteral("The sound input \"%1\" cannot be opened.")
                           .arg(DriverBox->currentText()),
                       QStringLiteral("QAudioSource"));
        return;
    }
    poll_.start();
}

void SoundRecorderWindow::takeCaptured()
{
    if (!captured_ || !writer_)
        return;
    // Takes everything buffered since the last tick: at 48000 Hz, 16-bit stereo, a 50 ms tick
    // gives 48000 * 2 * 2 * 0.05 = 9600 bytes.
    const QByteArray bytes = captured_->readAll();
    if (bytes.isEmpty())
        return;
    bool room = true;
    try {
        room = writer_->append(bytes.constData(), std::size_t(bytes.size()));
    } catch (const FileError &e) {
        // A full disk ends the recording; the file keeps what was written. The writer leaves
        // first, so stopping takes nothing more from the input and the user hears of it once.
        std::unique_ptr<WavWriter> failed = std::move(writer_);
        // writer_ is already empty here, so the nested takeCaptured returns at once and only the
        // source is stopped.
        StopBtnClick();
        written_ = failed->dataBytes();
        showSize();
        failed.reset(); // completes the header; a second failure would be the same disk's
        reportError(e);
        return;
    }
    written_ = writer_->dataBytes();
    showSize();
    // A false return from append means no more data fits under the writer's limit.
    if (!room) {
        // As above: the stop must not meet the full file again and say so twice.
        std::unique_ptr<WavWriter> full = std::move(writer_);
        StopBtnClick();
        guarded([&] { full->close(); });
        ui().message(
            QStringLiteral("The recording stopped at %1 bytes: a WAV file cannot hold more.")
                .arg(written_),
            QString::fromLatin1(product::name), MessageKind::Warning);
    }
}

void SoundRecorderWindow::StopBtnClick()
{
    poll_.stop();
    if (source_) {
        // Drains the last bytes. takeCaptured may itself call StopBtnClick on a failure or a full
        // file, which resets source_, so source_ is checked again.
        takeCaptured();
        if (source_)
            source_->stop();
        source_.reset();
        captured_ = nullptr;
    }
    if (writer_) {
        // writer_ is cleared before close runs, so a later StopBtnClick finds no writer to close.
        std::unique_ptr<WavWriter> writer = std::move(writer_);
        guarded([&] { writer->close(); });
    }
    setRecordingControls(false);
}

void SoundRecorderWindow::BrowseBtnClick()
{
    FileDialogRequest request;
    request.fileName = FileNameEdit->text();
    request.filter = QStringLiteral("Wave (*.wav)|*.wav|All files (*.*)|*.*");
    request.defaultSuffix = QStringLiteral("wav");
    if (const std::optional<QString> path = ui().saveFile(request))
        FileNameEdit->setText(*path);
}

void SoundRecorderWindow::showSize()
{
    // Shows the raw data byte count, starting from "0 byte".
    SizeLabel->setText(QStringLiteral("%1 byte").arg(qulonglong(written_)));
}

void SoundRecorderWindow::closeEvent(QCloseEvent *event)
{
    // Every close, by button or title bar, stops the recording and closes the file.
    StopBtnClick();
    event->accept();
}

void HDSoundRecorder1Click(QWidget *parent)
{
    // The parent owns the window as a child, and WA_DeleteOnClose frees it when it closes.
    auto *window = new SoundRecorderWindow(parent);
    window->show();
}

} // namespace vq
