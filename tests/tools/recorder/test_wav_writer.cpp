// The WAV writer: a valid header for every format, sizes that follow the sound while it is
// recorded, the 32-bit limit and write failures.
#include "base/file_error.h"
#include "file_size_limit.h"
#include "support/file_bytes.h"
#include "tools/recorder/wav_writer.h"
#include "wav_header.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vq;
using namespace vq::test;

// Lets WavFormat be a QTest data column.
Q_DECLARE_METATYPE(WavFormat)

class TestWavWriter : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // One temporary folder for the whole test object, so each slot writes over the same sound.wav.
    QString path() const { return dir_.filePath("sound.wav"); }

private slots:
    void headerDescribesTheSound_data()
    {
        QTest::addColumn<WavFormat>("format");
        QTest::addColumn<int>("bytes");
        // 11025 * 2 + 1 = 22051 bytes, an odd count that needs a pad byte; the "nothing" row
        // checks a file that is only a header.
        QTest::newRow("8-bit mono, odd length") << WavFormat{11025, 8, 1} << 11025 * 2 + 1;
        QTest::newRow("16-bit stereo") << WavFormat{44100, 16, 2} << 4000;
        QTest::newRow("nothing") << WavFormat{8000, 16, 1} << 0;
    }
    void headerDescribesTheSound()
    {
        QFETCH(WavFormat, format);
        QFETCH(int, bytes);
        // Each byte is i * 7 cut to a char, a pattern that shows up in the final comparison if
        // data lands at the wrong offset.
        QByteArray sound(bytes, '\0');
        for (int i = 0; i < bytes; ++i)
            sound[i] = char(i * 7);
        {
            WavWriter w(path(), format);
            // Two appends, e.g. 22051 bytes as 11025 then 11026, so the header sizes must add up
            // across calls.
            QVERIFY(w.append(sound.constData(), std::size_t(bytes / 2)));
            QVERIFY(w.append(sound.constData() + bytes / 2, std::size_t(bytes - bytes / 2)));
            w.close();
        }
        const QByteArray file = readFile(path());
        const WavHeader h = readWavHeader(file);
        // An odd data count gets one pad byte in the file and in the riff size, while dataSize
        // keeps the true count.
        const int pad = bytes % 2;
        QCOMPARE(file.size(), 44 + bytes + pad);
        QCOMPARE(h.riff, QByteArray("RIFF"));
        QCOMPARE(h.wave, QByteArray("WAVE"));
        QCOMPARE(h.fmt, QByteArray("fmt "));
        QCOMPARE(h.data, QByteArray("data"));
        // 36 is the 44-byte header minus the 8 bytes of "RIFF" and its size field.
        QCOMPARE(h.riffSize, quint32(36 + bytes + pad));
        QCOMPARE(h.fmtSize, 16u);
        QCOMPARE(h.formatTag, quint16(1));
        QCOMPARE(int(h.channels), format.channels);
        QCOMPARE(int(h.sampleRate), format.sampleRate);
        QCOMPARE(int(h.bits), format.bitsPerSample);
        // E.g. 44100 Hz 16-bit stereo gives a block of 2 * 16 / 8 = 4 bytes and a byte rate of
        // 44100 * 4 = 176400.
        QCOMPARE(int(h.blockAlign), format.channels * format.bitsPerSample / 8);
        QCOMPARE(int(h.byteRate), format.sampleRate * h.blockAlign);
        QCOMPARE(h.dataSize, quint32(bytes));
        QCOMPARE(file.mid(44, bytes), sound);
    }

    // A program killed while recording leaves a file that claims what it holds, give or take
    // the last second.
    void sizesFollowWhileRecording()
    {
        const WavFormat format{8000, 16, 1}; // 16000 bytes a second
        WavWriter w(path(), format);
        const QByteArray second(16000, '\x11');
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(w.append(second.constData(), std::size_t(second.size())));
            // The header is read from disk after every append while the writer is still open, so
            // each append must already have rewritten both sizes.
            const WavHeader h = readWavHeader(readFile(path()));
            QCOMPARE(h.dataSize, quint32(16000 * i));
            QCOMPARE(h.riffSize, quint32(36 + 16000 * i));
        }
        QCOMPARE(readFile(path()).size(), 44 + 48000);
    }

    // The sizes are 32 bits: the writer stops in whole blocks before they would wrap.
    void stopsAtTheLimit()
    {
        const WavFormat format{44100, 16, 2};
        // The limit keeps the riff size, 36 + data, within 32 bits, holds whole 4-byte blocks and
        // lies within 8 bytes of the largest such value.
        QVERIFY(wavDataLimit(format) <= 0xFFFFFFFFull - 36);
        QCOMPARE(wavDataLimit(format) % 4, 0u);
        QVERIFY(wavDataLimit(format) > 0xFFFFFFFFull - 36 - 8);
        // With 1-byte blocks the limit is 0xFFFFFFFF - 37: 0xFFFFFFFF - 36 is odd, and its pad
        // byte would push the riff size one past 32 bits.
        QCOMPARE(wavDataLimit(WavFormat{8000, 8, 1}), 0xFFFFFFFFull - 37);

        // An asked limit of 1002 is rounded down to 1000, the last whole 4-byte block.
        WavWriter w(path(), format, 1002);
        QCOMPARE(w.dataLimit(), 1000u);
        const QByteArray sound(600, '\x22');
        QVERIFY(w.append(sound.constData(), 600));
        // The second 600 would reach 1200, so only 400 of them are kept and the call returns
        // false, as dataBytes shows.
        QVERIFY(!w.append(sound.constData(), 600));
        QCOMPARE(w.dataBytes(), 1000u);
        const QByteArray file = readFile(path());
        QCOMPARE(file.size(), 44 + 1000);
        QCOMPARE(readWavHeader(file).dataSize, 1000u);
        QCOMPARE(readWavHeader(file).riffSize, 1036u);
    }

    void fileErrors()
    {
        // A file that cannot be created throws from the constructor.
        QVERIFY_THROWS_EXCEPTION(FileError,
                                 WavWriter(dir_.filePath("no/such/folder.wav"), WavFormat{}));
        // A full disk fails the write that hits it; the header still tells what was kept.
        WavWriter w(path(), WavFormat{8000, 8, 1});
        {
            // 44 + 9000 lets the first 8000 bytes in (8044 in all) but not the next 8000, so the
            // second append throws.
            FileSizeLimit full(44 + 9000);
            const QByteArray sound(8000, '\x33');
            QVERIFY(w.append(sound.constData(), 8000));
            QVERIFY_THROWS_EXCEPTION(FileError, w.append(sound.constData(), 8000));
        }
        // Closed after the limit is lifted; the header counts only the 8000 bytes of the append
        // that succeeded.
        w.close();
        QCOMPARE(readWavHeader(readFile(path())).dataSize, 8000u);
    }
};

// No QApplication is made, since the writer needs none.
QTEST_APPLESS_MAIN(TestWavWriter)
#include "test_wav_writer.moc"
