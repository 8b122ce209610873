// The editor benchmark: every workload runs in a fresh child process per engine; the parent
// generates the data, cross-checks the engines' answers and prints medians, p99, memory and
// the ratio ours/peer. Usage: editor_bench [--big] [--reps N] [--timeout S] [--data DIR]
//                                          [--only W1,W2] [--engines E1,E2]
#include "base/file_error.h"
#include "bench_data.h"
#include "bench_engines.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace bench;

namespace {

// ---------------------------------------------------------------- child side

struct Samples {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    // Sorts the samples in place and takes index q * size, clamped to the last sample. With 10
    // samples, 0.5 picks index 5 and 0.99 picks index 9. An empty set gives 0.
    double quantile(double q)
    {
        if (ms.empty())
            return 0;
        std::sort(ms.begin(), ms.end());
        return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size())))];
    }
};

// Samples are taken by value, so sorting leaves the caller's copy alone. The line matches the
// parent's parser: six space-separated fields, with an empty check sent as "-".
void report(const std::string &label, Samples s, long rssKb, const std::string &check)
{
    std::printf("R %s %.6f %.6f %ld %s\n", label.c_str(), s.quantile(0.5), s.quantile(0.99), rssKb,
                check.empty() ? "-" : check.c_str());
    std::fflush(stdout);
}

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Shows the widget at 1000 x 700 and processes events so it is laid out before any timing. The
// engine must have a view.
void showView(Engine &e)
{
    QAbstractScrollArea *v = e.view();
    v->resize(1000, 700);
    v->show();
    QCoreApplication::processEvents();
}

// Every other key is Return when `lines` is set: splitting paragraphs is the costly edit
// for a line index.
void typeKeys(Engine &e, const std::string &label, std::int64_t pos, int keys, bool lines = false)
{
    QAbstractScrollArea *v = e.view();
    // The caret move and a first repaint happen before any timing, so each sample holds exactly
    // one key.
    e.setCaret(pos);
    QCoreApplication::processEvents();
    v->viewport()->repaint();
    const std::int64_t before = e.length(), linesBefore = e.lines();
    Samples s;
    for (int i = 0; i < keys; ++i) {
        QElapsedTimer t;
        t.start();
        // With `lines` set, the odd-numbered keys are Return, so 300 keys give 150 breaks and the
        // check reads newlines=150.
        const bool enter = lines && i % 2 == 1;
        const auto key = enter ? Qt::Key_Return : Qt::Key_X;
        const QString text = enter ? QStringLiteral("\r") : QStringLiteral("x");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Each sample spans the press, the release and a synchronous repaint, which is the cost of
        // one typed key seen on screen.
        QApplication::sendEvent(v, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(v, &release);
        v->viewport()->repaint();
        s.add(msSince(t));
    }
    // Engines count a break in different units, but agree on lines.
    report(label, s, 0,
           lines ? "newlines=" + std::to_string(e.lines() - linesBefore)
                 : "added=" + std::to_string(e.length() - before));
}

int runChild(const std::string &engineName, const std::string &workload, const std::string &file)
{
    // Resident size is read before and after load, so "load" reports the memory the document took.
    std::unique_ptr<Engine> e = makeEngine(engineName);
    const long rss0 = residentKb();
    QElapsedTimer t;
    t.start();
    e->load(file);
    Samples loadTime;
    loadTime.add(msSince(t));
    const long rssLoaded = residentKb();

    if (workload == "load") {
        report("load", loadTime, rssLoaded - rss0,
               "lines=" + std::to_string(e->lines()) + ",hash=" + std::to_string(e->hash()));
    } else if (workload == "paint") {
        // The no-wrap pass runs first and includes showing the widget. The wrap pass then times
        // the relayout of an already shown view.
        for (bool wrap : {false, true}) {
            QElapsedTimer p;
            p.start();
            e->setWrap(wrap);
            if (!wrap)
                showView(*e);
            e->view()->viewport()->repaint();
            QCoreApplication::processEvents();
            Samples s;
            s.add(msSince(p));
            report(wrap ? "paint-wrap" : "paint-nowrap", s, 0, "");
        }
    } else if (workload == "lookup") {
        std::mt19937_64 rng(7);
        const std::int64_t lines = e->lines();
        std::vector<std::pair<std::int64_t, std::int64_t>> probes(1000000);
        for (auto &p : probes) {
            p.first = std::int64_t(rng() % std::uint64_t(lines > 1 ? lines - 1 : 1));
            p.second = e->lineStart(p.first) + 3;
        }
        Samples s;
        std::int64_t bad = 0;
        // Runs ten batches of 100000 lookups. Each sample is one batch's time divided by 100000,
        // in ms per lookup. `bad` counts answers that differ from the probed line.
        for (std::size_t b = 0; b < probes.size(); b += 100000) {
            QElapsedTimer lt;
            lt.start();
            for (std::size_t i = b; i < b + 100000; ++i)
                bad += e->lineOf(probes[i].second) != probes[i].first;
            s.add(double(lt.nsecsElapsed()) / 100000.0 / 1e6); // ms per lookup
        }
        report("lookup", s, 0, "bad=" + std::to_string(bad));
    } else if (workload == "insert") {
        e->enableUndo();
        const std::int64_t before = e->length();
        // The end pass uses -1 to ask for the length at that moment, after the mid pass has
        // already added 10000 characters.
        for (auto [label, pos] :
             {std::pair<std::string, std::int64_t>{"mid", before / 2}, {"end", -1}}) {
            e->setCaret(pos < 0 ? e->length() : pos);
            // The first insert at each place is timed apart from the other 9999.
            Samples first, rest;
            for (int i = 0; i < 10000; ++i) {
                QElapsedTimer it;
                it.start();
                e->insertAtCaret("x");
                (i == 0 ? first : rest).add(msSince(it));
            }
            report("insert-first-" + label, first, 0, "");
            report("insert-" + label, rest, 0, "");
        }
        // The two passes should give added=20000. The memory delta is measured from after the
        // load.
        report("insert-total", Samples{}, residentKb() - rssLoaded,
               "added=" + std::to_string(e->length() - before));
    } else if (workload == "type") {
        // Wrapping is on only for the single-line file.
        e->setWrap(file.find("1line") != std::string::npos);
        showView(*e);
        const std::int64_t len = e->length();
        typeKeys(*e, "type-start", 0, 300);
        // The middle comes from the length measured before the start pass added 300 characters.
        typeKeys(*e, "type-mid", len / 2, 300);
        typeKeys(*e, "type-end", e->length(), 300);
    } else if (workload == "typelines") {
        showView(*e);
        typeKeys(*e, "typelines-start", 0, 300, true);
        typeKeys(*e, "typelines-mid", e->length() / 2, 300, true);
        typeKeys(*e, "typelines-end", e->length(), 300, true);
    } else if (workload == "undo") {
        // The hash taken before any edit is compared after undoing, giving restored=1 when the
        // text is back.
        const std::uint64_t original = e->hash();
        e->enableUndo();
        e->setCaret(e->length() / 2);
        for (int i = 0; i < 10000; ++i)
            e->insertAtCaret("x");
        QElapsedTimer ut;
        ut.start();
        int steps = 0;
        // Undo is called until the engine reports nothing left, however many steps it groups the
        // 10000 inserts into.
        while (e->undo())
            ++steps;
        Samples s;
        s.add(msSince(ut));
        report("undo", s, 0, "restored=" + std::to_string(e->hash() == original));
    } else if (workload == "find") {
        QElapsedTimer ft;
        ft.start();
        const std::int64_t hits = e->findAll("class");
        Samples s;
        s.add(msSince(ft));
        report("find", s, 0, "hits=" + std::to_string(hits));
        if (engineName == "ours") {
            // The floor: memchr-speed substring scan of the same bytes with the same
            // whole-word rule, no editor around it.
            const std::string text = vq::readWholeFile(file);
            QElapsedTimer mt;
            mt.start();
            std::int64_t n = 0;
            const std::string_view all(text);
            auto sep = [](char c) {
                return c == ' ' || c == '\t' || c == ',' || c == '.' || c == ':' || c == ';' ||
                       c == '\r' || c == '\n';
            };
            // Counts "class" where the bytes on both sides are separators or the edge of the text.
            // The "#" line printed below is ignored by the parent, which reads only R and E lines.
            for (std::size_t at = all.find("class"); at != std::string_view::npos;
                 at = all.find("class", at + 1))
                n += (at == 0 || sep(all[at - 1])) && (at + 5 == all.size() || sep(all[at + 5]));
            Samples f;
            f.add(msSince(mt));
            report("find-floor", f, 0, "");
            std::printf("# floor hits %lld\n", static_cast<long long>(n));
        }
    } else if (workload == "colour") {
        // Returning 3 with no R line leaves this engine's cells empty in the parent's table.
        if (!e->canColour())
            return 3;
        QElapsedTimer ct;
        // One timer covers both steps, so "colour" includes the state learning and "colour-states"
        // is its first part.
        ct.start();
        const bool states = e->learnColourStates();
        Samples st;
        st.add(msSince(ct));
        e->colourAll();
        Samples s;
        s.add(msSince(ct));
        report("colour", s, residentKb() - rssLoaded, "");
        if (states)
            report("colour-states", st, 0, "");
    } else if (workload == "settle") {
        // Open -> idle as a document window sees it: load, show wrapped, then let the idle
        // catch-up run until line counts and colour states are all known.
        if (!e->hasCatchUp())
            return 3;
        e->setWrap(true);
        showView(*e);
        // Events are processed until the engine reports settled, with no limit of its own; the
        // parent's timeout bounds it.
        while (!e->settled())
            QCoreApplication::processEvents();
        Samples s;
        // `t` started before load, so settle includes loading, and the memory is measured from
        // before the load too.
        s.add(msSince(t));
        report("settle", s, residentKb() - rss0, "lines=" + std::to_string(e->lines()));
    } else if (workload == "jumpend") {
        // Show the end of the document as a user who pressed Ctrl+End would see it.
        showView(*e);
        QElapsedTimer jt;
        jt.start();
        // The caret and the scrollbar both move to the end before one synchronous repaint.
        e->setCaret(e->length());
        QScrollBar *bar = e->view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        e->view()->viewport()->repaint();
        Samples s;
        s.add(msSince(jt));
        report("jumpend-paint", s, 0, "");
    } else if (workload == "save") {
        const std::string out = file + "." + engineName + ".saved";
        QElapsedTimer st;
        st.start();
        e->save(out);
        Samples s;
        s.add(msSince(st));
        // The saved file is read back and hashed with break normalisation, so engines that save
        // different breaks for the same text still agree. The file is removed afterwards.
        const std::uint64_t h = textHash(vq::readWholeFile(out));
        std::filesystem::remove(out);
        report("save", s, 0, "hash=" + std::to_string(h));
    } else {
        return 2;
    }
    return 0;
}

} // namespace

// bench_parent.cpp
int runParent(const QStringList &args);

int main(int argc, char **argv)
{
    // Child mode needs the engine, workload and file after --child. QApplication is used because
    // the views are widgets.
    if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        try {
            return runChild(argv[2], argv[3], argv[4]);
        } catch (const std::exception &ex) {
            // An exception becomes an "E" line, which the parent shows as an error.
            std::printf("E %s\n", ex.what());
            return 1;
        }
    }
    QCoreApplication app(argc, argv);
    // The parent only starts processes, so a QCoreApplication is enough. The arguments passed on
    // skip the program name.
    return runParent(app.arguments().mid(1));
}
