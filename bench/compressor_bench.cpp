// The HTML compressor against html-minifier-terser on one generated page, in the same run.
// Usage: compressor_bench --peer PATH [--mb N] [--data DIR]
// PATH is html-minifier-terser's command; it is asked for what our passes do: collapse
// white space and drop attribute quotes. Prints both times and the ratio peer/ours.
#include "bench_data.h"
#include "tools/compressor/html_compressor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Times construction, load, compression and save together. Returns -1 when load or save fails, and
// sets outSize only on success.
double oursMs(const std::string &source, const std::string &target, std::size_t *outSize)
{
    QElapsedTimer timer;
    timer.start();
    vq::THTMLCompressor compressor;
    if (!compressor.LoadFromFile(source))
        return -1;
    compressor.Compress();
    if (!compressor.SaveToFile(target))
        return -1;
    *outSize = std::size_t(compressor.compressedSize());
    return double(timer.nsecsElapsed()) / 1e6;
}

// The time includes starting the peer process. A result of -1 means it ran past timeoutS and was
// killed. A result of -2 means it exited abnormally or with a non-zero code, and its stderr is
// printed.
double peerMs(const QString &peer, const QString &source, const QString &target, int timeoutS)
{
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    // These two options ask the peer for the same passes that Compress runs.
    p.start(peer, {"--collapse-whitespace", "--remove-attribute-quotes", "-o", target, source});
    if (!p.waitForFinished(timeoutS * 1000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "peer failed: %s\n", p.readAllStandardError().constData());
        return -2;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString peer, data = QDir::tempPath() + "/compressor-bench";
    std::size_t mb = 20;
    // Options are read as flag-value pairs. A flag with no value after it is ignored, and unknown
    // arguments are skipped.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--peer") == 0)
            peer = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--mb") == 0)
            mb = std::size_t(std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--data") == 0)
            data = QString::fromLocal8Bit(argv[++i]);
    }
    QDir().mkpath(data);
    const std::string source = (data + "/page.htm").toStdString();
    // The page is rewritten on every run as mb << 20 bytes, with seed 19 and CR LF breaks.
    bench::writeFile(source, bench::generateHtml(mb << 20, bench::Breaks::CrLf, 19));

    std::vector<double> runs;
    std::size_t outSize = 0;
    // Runs five times, sorts the times and takes the median at index 2. Each run overwrites
    // ours.htm, and outSize holds the last run's size.
    for (int rep = 0; rep < 5; ++rep)
        runs.push_back(oursMs(source, (data + "/ours.htm").toStdString(), &outSize));
    std::sort(runs.begin(), runs.end());
    const double ours = runs[runs.size() / 2];
    std::printf("compressor: %zu MB page, ours %.1f ms median of 5 (%zu -> %zu bytes)\n", mb, ours,
                std::size_t(QFileInfo(QString::fromStdString(source)).size()), outSize);
    if (peer.isEmpty()) {
        std::printf("compressor: no peer given (--peer PATH to html-minifier-terser)\n");
        return 0;
    }
    const double theirs = peerMs(peer, QString::fromStdString(source), data + "/peer.htm", 600);
    // peerMs's -1 and -2 are reported only as timeout versus failure.
    if (theirs < 0) {
        std::printf("compressor: html-minifier-terser %s\n", theirs == -1 ? "> 600 s" : "failed");
        return 0;
    }
    // A ratio above 1 means the peer took longer, and a ratio of 10 or more counts as the target
    // met.
    const double ratio = theirs / ours;
    std::printf("compressor: html-minifier-terser %.1f ms (%lld bytes); ours is %.1fx faster "
                "(target >= 10x: %s)\n",
                theirs, QFileInfo(data + "/peer.htm").size(), ratio,
                ratio >= 10 ? "met" : "MISSED");
    return 0;
}
