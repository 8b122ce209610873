// The parent side of the benchmark: data, child processes, cross-checks and the table.
#include "base/file_error.h"
#include "bench_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace bench;

namespace {

// Describes one generated input file. `kind` selects how ensureData builds it, and `big` keeps it
// out unless --big is given.
struct DataSet {
    QString name;
    std::size_t bytes;
    int kind; // 0 CR LF, 1 LF, 2 mixed, 3 one line, 4 with a NUL
    bool big;
};

// Sizes are given in bytes through shifts, so 10u << 20 is 10 MiB. The names here are the keys
// that kPlan refers to.
const std::vector<DataSet> kSets = {
    {"1MB", 1u << 20, 0, false},       {"10MB", 10u << 20, 0, false},
    {"100MB", 100u << 20, 0, true},    {"1MB-lf", 1u << 20, 1, false},
    {"1MB-mixed", 1u << 20, 2, false}, {"20MB-1line", 20u << 20, 3, false},
    {"1MB-nul", 1u << 20, 4, false},
};

// Which data each workload runs on; "+" marks the sets that need --big.
const std::vector<std::pair<QString, QStringList>> kPlan = {
    {"load", {"1MB", "10MB", "100MB", "1MB-lf", "1MB-mixed", "20MB-1line", "1MB-nul"}},
    {"paint", {"1MB", "100MB", "20MB-1line"}},
    {"lookup", {"10MB", "100MB"}},
    {"insert", {"10MB", "100MB"}},
    {"type", {"1MB", "10MB", "100MB", "20MB-1line"}},
    {"typelines", {"10MB", "100MB"}},
    {"undo", {"10MB", "100MB"}},
    {"find", {"10MB", "100MB"}},
    {"colour", {"10MB", "100MB"}},
    {"settle", {"10MB", "100MB"}},
    {"jumpend", {"100MB", "10MB"}},
    {"save", {"10MB", "100MB"}},
};

// Sets the default column order of the table; --engines replaces it.
const QStringList kAllEngines = {"ours", "qsci-core", "qsci", "qtextdoc", "qplain"};
// Lists the workloads that need a widget. qtextdoc has none and is skipped for them.
const std::set<QString> kViewWorkloads = {"paint", "type", "typelines", "jumpend", "settle"};
// Workloads whose single run gives one sample: repeated in fresh processes.
const std::set<QString> kOneShot = {"load",   "paint",  "undo",    "find",
                                    "colour", "settle", "jumpend", "save"};

QString ensureData(const QString &dir, const DataSet &s)
{
    const QString path = dir + "/" + s.name + ".htm";
    // An existing file is reused when it is more than half the target size, so the 1MB set accepts
    // anything above 512 KiB. Anything smaller is regenerated.
    if (QFileInfo(path).exists() && QFileInfo(path).size() > qint64(s.bytes / 2)) {
        // Read it once, so that the first engine to load it does not pay for the disk.
        vq::readWholeFile(path.toStdString());
        return path;
    }
    std::string text;
    switch (s.kind) {
    // Every set uses seed 1, so a regenerated file is identical each time.
    case 0: text = generateHtml(s.bytes, Breaks::CrLf, 1); break;
    case 1: text = generateHtml(s.bytes, Breaks::Lf, 1); break;
    case 2: text = generateHtml(s.bytes, Breaks::Mixed, 1); break;
    case 3: text = generateSingleLine(s.bytes, 1); break;
    case 4:
        // Replaces one byte in the middle of the CR LF text with NUL, so engines get an embedded
        // zero to load.
        text = generateHtml(s.bytes, Breaks::CrLf, 1);
        text[text.size() / 2] = '\0';
        break;
    }
    writeFile(path.toStdString(), text);
    return path;
}

// A median or p99 of -1 means there is no time, and formatMs prints it as "-". `check` is the
// child's cross-check string, or "-" when it sent none.
struct Result {
    double median = -1, p99 = -1;
    long rssKb = 0;
    QString check;
    bool timedOut = false;
    QString failure;
};

// One child run; every "R" line becomes a result under its label.
std::map<QString, Result> runChild(const QString &engine, const QString &workload,
                                   const QString &file, int timeoutS)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Children run on the offscreen platform unless the caller chose one, so the widgets need no
    // display.
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    // Starts the same executable in child mode; main dispatches on --child.
    p.start(QCoreApplication::applicationFilePath(), {"--child", engine, workload, file});
    // On timeout the child is killed and reaped, and any R lines it printed before that are still
    // parsed.
    const bool finished = p.waitForFinished(timeoutS * 1000);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    std::map<QString, Result> out;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        // Fields are split on single spaces, so labels and checks must contain none. The layout is
        // R, label, median, p99, rssKb, check.
        const QStringList f = line.split(' ');
        if (f.size() >= 6 && f[0] == "R")
            out[f[1]] = {f[2].toDouble(), f[3].toDouble(), f[4].toLong(), f[5], false, {}};
        else if (line.startsWith("E "))
            out["error"] = {-1, -1, 0, {}, false, line.mid(2)};
    }
    // A timeout entry is added next to any results, and the caller uses it to stop repeating.
    if (!finished)
        out["timeout"] = {-1, -1, 0, {}, true, {}};
    return out;
}

// Picks a unit by size: 0.0005 gives "500 ns", 0.25 gives "250.0 us" and 1500 gives "1.50 s". A
// negative value means there is no result.
QString formatMs(double ms)
{
    if (ms < 0)
        return "-";
    if (ms < 0.001)
        return QString::number(ms * 1e6, 'f', 0) + " ns";
    if (ms < 1)
        return QString::number(ms * 1000, 'f', 1) + " us";
    if (ms < 1000)
        return QString::number(ms, 'f', 1) + " ms";
    return QString::number(ms / 1000, 'f', 2) + " s";
}

} // namespace

int runParent(const QStringList &args)
{
    bool big = false;
    int reps = 3, timeoutS = 60;
    QString dataDir = QDir::tempPath() + "/velquint-bench";
    QStringList only, engines = kAllEngines;
    // A flag's value is the next argument, or empty when the flag comes last. Any unrecognised
    // argument prints the usage text and returns 2.
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == "--big")
            big = true;
        else if (a == "--reps") {
            reps = next.toInt();
            ++i;
        } else if (a == "--timeout") {
            timeoutS = next.toInt();
            ++i;
        } else if (a == "--data") {
            dataDir = next;
            ++i;
        } else if (a == "--only") {
            only = next.split(',');
            ++i;
        } else if (a == "--engines") {
            engines = next.split(',');
            ++i;
        } else {
            std::fprintf(
                stderr, "usage: editor_bench [--big] [--reps N] [--timeout S] [--data DIR] "
                        "[--only load,type,...] [--engines ours,qsci-core,qsci,qtextdoc,qplain]\n");
            return 2;
        }
    }
    QDir().mkpath(dataDir);
    std::map<QString, QString> files;
    // Only sets present in `files` run later, so the big sets are skipped unless --big is given.
    for (const DataSet &s : kSets)
        if (big || !s.big)
            files[s.name] = ensureData(dataDir, s);

    std::printf("%-22s %-11s", "workload", "data");
    for (const QString &e : engines)
        std::printf(" %-24s", qPrintable(e));
    std::printf("\n");
    std::vector<QString> mismatches;
    // Output rows are grouped by workload, then by data set, then by the labels the children
    // reported.
    for (const auto &[workload, sets] : kPlan) {
        if (!only.isEmpty() && !only.contains(workload))
            continue;
        for (const QString &set : sets) {
            if (!files.count(set))
                continue;
            // label -> engine -> result (median of the repetitions' medians)
            std::map<QString, std::map<QString, Result>> table;
            for (const QString &engine : engines) {
                if (kViewWorkloads.count(workload) && engine == "qtextdoc")
                    continue;
                // One-shot workloads are rerun `reps` times in fresh processes, except on 100MB.
                // The others take their many samples inside a single run.
                const int n = (kOneShot.count(workload) && set != "100MB") ? reps : 1;
                std::map<QString, std::vector<Result>> runs;
                for (int r = 0; r < n; ++r) {
                    auto res = runChild(engine, workload, files[set], timeoutS);
                    for (auto &[label, v] : res)
                        runs[label].push_back(v);
                    // After a timeout or an error, the remaining repetitions for this engine are
                    // skipped.
                    if (res.count("timeout") || res.count("error"))
                        break; // no point repeating a run that hangs
                }
                for (auto &[label, v] : runs) {
                    // Repetitions are sorted by median and the middle one is kept, so medians 5, 7
                    // and 6 keep the run with 6. Its p99 is then raised to the worst p99 of all
                    // repetitions.
                    std::sort(v.begin(), v.end(),
                              [](const Result &a, const Result &b) { return a.median < b.median; });
                    Result m = v[v.size() / 2];
                    for (const Result &x : v)
                        m.p99 = std::max(m.p99, x.p99);
                    table[label][engine] = m;
                }
            }
            for (auto &[label, byEngine] : table) {
                if (label == "timeout" || label == "error")
                    continue;
                std::printf("%-22s %-11s", qPrintable(label), qPrintable(set));
                // Ours' median is the numerator of every peer's ratio.
                const Result *ours = byEngine.count("ours") ? &byEngine["ours"] : nullptr;
                std::set<QString> checks;
                for (const QString &engine : engines) {
                    QString cell = "";
                    if (byEngine.count(engine)) {
                        const Result &r = byEngine[engine];
                        cell = formatMs(r.median);
                        // p99 is shown only when it is more than 5% above the median, and never
                        // for load, which has a single sample.
                        if (r.p99 > r.median * 1.05 && label != "load")
                            cell += " p99 " + formatMs(r.p99);
                        // Memory growth is shown in whole MB, and only above 1 MB.
                        if (r.rssKb > 1024)
                            cell += QString(" +%1MB").arg(r.rssKb / 1024);
                        // The ratio ours/peer is printed with two significant digits, so 2 ms
                        // against 8 ms prints x0.25.
                        if (ours && engine != "ours" && r.median > 0 && ours->median > 0)
                            cell += QString(" x%1").arg(ours->median / r.median, 0, 'g', 2);
                        // QTextDocument counts offsets differently; its answers are checked too,
                        // but only where the engines' units agree.
                        if (r.check != "-")
                            checks.insert(r.check);
                    } else if (table.count("timeout") && table["timeout"].count(engine)) {
                        cell = QString("> %1 s").arg(timeoutS);
                    } else if (table.count("error") && table["error"].count(engine)) {
                        cell = "error";
                    }
                    std::printf(" %-24s", qPrintable(cell));
                }
                std::printf("\n");
                // If the engines gave more than one distinct check string, a mismatch is recorded
                // that lists every engine's check.
                if (checks.size() > 1) {
                    QString all;
                    for (const QString &engine : engines)
                        if (byEngine.count(engine))
                            all += " " + engine + ":" + byEngine[engine].check;
                    mismatches.push_back(label + " " + set + all);
                }
            }
            // Engines that timed out or failed without any label still deserve a line.
            for (const char *bad : {"timeout", "error"}) {
                // An engine with a timeout or error but no ordinary label has no cell in any row
                // above, so it gets a line of its own here.
                if (!table.count(bad))
                    continue;
                for (auto &[engine, r] : table[bad])
                    if (std::none_of(table.begin(), table.end(), [&](auto &kv) {
                            return kv.first != "timeout" && kv.first != "error" &&
                                   kv.second.count(engine);
                        }))
                        std::printf("%-22s %-11s %s: %s\n", qPrintable(workload), qPrintable(set),
                                    qPrintable(engine),
                                    r.timedOut ? qPrintable(QString("> %1 s").arg(timeoutS))
                                               : qPrintable(r.failure));
            }
            // Flushing after each set shows the results while later children are still running.
            std::fflush(stdout);
        }
    }
    std::printf(
        "\nCells: median [p99] [memory growth] [xR = ours/peer; below 1 means ours is faster].\n");
    if (!mismatches.empty()) {
        std::printf("Cross-check differences:\n");
        for (const QString &m : mismatches)
            std::printf("  %s\n", qPrintable(m));
    } else {
        std::printf("Cross-checks: all engines agree on line counts, hits and hashes.\n");
    }
    return 0;
}
