#pragma once
// A private PulseAudio daemon for the recorder tests, with two pipe sources: "PipeMic" (the
// default) and "OtherMic". A source gives sound only while the test feeds its FIFO (a sox
// tone); unfed, it gives no bytes at all. Start it before anything asks Qt for sound devices.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vq::test {

class PulseFixture {
public:
    // False (and why in `problem`) when the daemon would not start.
    bool start()
    {
        const QString d = dir_.path();
        QFile config(d + "/test.pa");
        if (!config.open(QIODevice::WriteOnly))
            return fail("cannot write the daemon's script");
        config.write(
            QStringLiteral(
                "load-module module-native-protocol-unix auth-anonymous=1 socket=%1/pa.sock\n"
                "load-module module-pipe-source source_name=pmic file=%1/mic.fifo format=s16le "
                "rate=44100 channels=2 source_properties=device.description=PipeMic\n"
                "load-module module-pipe-source source_name=pother file=%1/other.fifo "
                "format=s16le rate=44100 channels=2 source_properties=device.description=OtherMic\n"
                "set-default-source pmic\n")
                .arg(d)
                .toUtf8());
        config.close();
        QProcess daemon;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", d);
        env.insert("XDG_RUNTIME_DIR", d);
        env.remove("PULSE_SERVER");
        daemon.setProcessEnvironment(env);
        daemon.start("pulseaudio",
                     {"--daemonize=yes", "--system=false", "--exit-idle-time=-1", "-n", "-F",
                      d + "/test.pa", "--log-target=file:" + d + "/pa.log"});
        if (!daemon.waitForFinished(20000) || daemon.exitCode() != 0)
            return fail("pulseaudio did not start: " + readLog());
        if (!QTest::qWaitFor([&] { return QFile::exists(d + "/pa.sock"); }, 10000))
            return fail("no socket: " + readLog());
        qputenv("PULSE_SERVER", ("unix:" + d + "/pa.sock").toUtf8());
        started_ = true;
        return true;
    }

    // Writes a 440 Hz tone (16-bit stereo, 44100 Hz) into the source's FIFO ("mic" or "other").
    void feed(const QString &fifo, int seconds = 30)
    {
        auto sox = std::make_unique<QProcess>();
        sox->start("sh",
                   {"-c", QStringLiteral("exec sox -q -n -r 44100 -c 2 -t raw -e signed -b 16 - "
                                         "synth %1 sine 440 vol 0.5 > '%2/%3.fifo'")
                              .arg(seconds)
                              .arg(dir_.path(), fifo)});
        feeders_.push_back(std::move(sox));
    }

    ~PulseFixture()
    {
        for (auto &sox : feeders_) {
            sox->kill();
            sox->waitForFinished(5000);
        }
        if (started_)
            QProcess::execute("pactl", {"exit"});
    }

    QString problem;

private:
    bool fail(const QString &why)
    {
        problem = why;
        return false;
    }
    QString readLog() const
    {
        QFile log(dir_.path() + "/pa.log");
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(2000))
                                             : QString();
    }
    QTemporaryDir dir_;
    bool started_ = false;
    std::vector<std::unique_ptr<QProcess>> feeders_;
};

} // namespace vq::test
