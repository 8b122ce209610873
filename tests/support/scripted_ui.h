/*
 * Stands in for the program's UI services for as long as it lives: the constructor installs it and
 * the destructor sets the services back to nullptr. A test queues the questions it expects as
 * steps, in order. Each overridden service takes the front step, which must be of the same kind,
 * and returns that step's value, or a fallback when the step carries none. A question that does
 * not match is recorded in `unexpected` (only the first) and answered with the fallback, so the
 * code under test keeps running; VQ_VERIFY_SCRIPT then checks that nothing was unexpected and no
 * step is left. Print dialogs keep their answers in a second queue that is popped together with
 * their steps.
 */
#pragma once
// UI services for tests: every question is answered from a script queued by the test, and a
// question the script did not expect fails the test.
#include "app/ui_services.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTest>

#include <deque>
#include <functional>
#include <variant>

namespace vq::test {

class ScriptedUi : public UiServices {
public:
    // One record per message, question or error shown; for an error, `caption` holds the details
    // passed to showError.
    struct Shown {
        QString kind, text, caption;
    };

    ScriptedUi() { setUiServices(this); }
    // The destructor sets nullptr even if another object was installed after this one.
    ~ScriptedUi() override { setUiServices(nullptr); }

    // --- the script
    void expectMessage() { steps_.push_back({"message", {}}); }
    void expectAnswer(Answer a) { steps_.push_back({"ask", a}); }
    void expectSaveFile(std::optional<QString> path) { steps_.push_back({"save", path}); }
    void expectOpenFiles(QStringList paths) { steps_.push_back({"open", paths}); }
    void expectInput(std::optional<QString> text) { steps_.push_back({"input", text}); }
    // The folder browser's answer; nullopt is a cancel.
    void expectFolder(std::optional<QString> path) { steps_.push_back({"folder", path}); }
    void expectExec(std::function<int(QDialog *)> run) { steps_.push_back({"exec", run}); }
    void expectError() { steps_.push_back({"error", {}}); }
    // The print and printer setup dialogs: `choose` may set the printer up as a user would
    // (for instance to print to a PDF file); `accept` false is a cancel.
    void expectPrintDialog(bool accept, std::function<void(QPrinter &)> choose = {})
    {
        // The step only fixes the order. The answer goes to printAnswers_, which takePrint pops
        // only when the step matched, so the two queues stay aligned.
        steps_.push_back({"print", {}});
        printAnswers_.push_back({accept, std::move(choose)});
    }
    void expectPrinterSetup(bool accept, std::function<void(QPrinter &)> choose = {})
    {
        steps_.push_back({"printer setup", {}});
        printAnswers_.push_back({accept, std::move(choose)});
    }
    // The colour dialog's answer; nullopt is a cancel.
    void expectColor(std::optional<QColor> c) { steps_.push_back({"color", c}); }

    // --- what happened
    QList<Shown> shown;
    QList<FileDialogRequest> fileRequests;
    QList<QUrl> opened;
    bool openUrlWorks = true; // what openUrl answers
    bool done() const { return steps_.empty(); }
    QString unexpected; // the first question nobody expected

    void message(const QString &text, const QString &caption, MessageKind) override
    {
        // The step is taken before the message is recorded, so the message is recorded even when
        // it was not expected.
        take("message");
        shown.append({"message", text, caption});
    }
    Answer askYesNoCancel(const QString &text, const QString &caption) override
    {
        shown.append({"ask", text, caption});
        // An "ask" step always holds an Answer, because only expectAnswer pushes one. With an
        // empty script this records "ask (script empty)" and returns Cancel.
        return std::get<Answer>(take("ask", Answer::Cancel));
    }
    QStringList openFiles(const FileDialogRequest &r) override
    {
        fileRequests.append(r);
        return std::get<QStringList>(take("open", QStringList{}));
    }
    std::optional<QString> saveFile(const FileDialogRequest &r) override
    {
        fileRequests.append(r);
        return std::get<std::optional<QString>>(take("save", std::optional<QString>{}));
    }
    std::optional<QString> folder(const QString &, const QString &) override
    {
        return std::get<std::optional<QString>>(take("folder", std::optional<QString>{}));
    }
    std::optional<QColor> color(const QColor &) override
    {
        return std::get<std::optional<QColor>>(take("color", std::optional<QColor>{}));
    }
    std::optional<QFont> font(const QFont &) override
    {
        // No expect method queues a "font" step, so every font request is recorded in `unexpected`
        // and answered with nullopt.
        take("font");
        return std::nullopt;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::get<std::optional<QString>>(take("input", std::optional<QString>{}));
    }
    int exec(QDialog *dialog) override
    {
        // Without a matching step the dialog is never run, and 0 is returned as its result.
        auto run = std::get<std::function<int(QDialog *)>>(
            take("exec", std::function<int(QDialog *)>([](QDialog *) { return 0; })));
        return run(dialog);
    }
    void showError(const QString &message, const QString &details) override
    {
        take("error");
        shown.append({"error", message, details});
    }
    // Not scripted: no step is taken, the URL is recorded and the answer comes from openUrlWorks.
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return openUrlWorks;
    }
    bool printDialog(QPrinter &printer) override { return takePrint("print", printer); }
    bool printerSetup(QPrinter &printer) override { return takePrint("printer setup", printer); }

private:
    using Value = std::variant<std::monostate, Answer, std::optional<QString>, QStringList,
                               std::function<int(QDialog *)>, std::optional<QColor>>;
    struct Step {
        QString kind;
        Value value;
    };
    // A mismatch leaves the front step in place, so a later question of the right kind can still
    // take it. Steps queued by expectMessage, expectError or the print expects hold monostate and
    // so yield the fallback. expectSaveFile(nullopt) instead stores an empty optional, which is
    // returned as it is.
    Value take(const QString &kind, Value fallback = {})
    {
        if (steps_.empty() || steps_.front().kind != kind) {
            if (unexpected.isEmpty())
                unexpected = kind + (steps_.empty() ? " (script empty)"
                                                    : " (expected " + steps_.front().kind + ")");
            return fallback;
        }
        Value v = steps_.front().value;
        steps_.pop_front();
        return std::holds_alternative<std::monostate>(v) ? fallback : v;
    }
    std::deque<Step> steps_;
    struct PrintAnswer {
        bool accept;
        std::function<void(QPrinter &)> choose;
    };
    std::deque<PrintAnswer> printAnswers_;
    bool takePrint(const QString &kind, QPrinter &printer)
    {
        // Checked before take, which pops the step; on a mismatch printAnswers_ is left alone and
        // the dialog counts as cancelled.
        const bool expected = !steps_.empty() && steps_.front().kind == kind;
        take(kind);
        if (!expected)
            return false;
        PrintAnswer a = printAnswers_.front();
        printAnswers_.pop_front();
        // `choose` runs before the answer is returned, so its printer settings stay in place even
        // when `accept` is false.
        if (a.choose)
            a.choose(printer);
        return a.accept;
    }
};

} // namespace vq::test

// Fails the test when the script was not played exactly.
#define VQ_VERIFY_SCRIPT(ui)                                                                       \
    do {                                                                                           \
        QVERIFY2((ui).unexpected.isEmpty(),                                                        \
                 qPrintable("unexpected question: " + (ui).unexpected));                           \
        QVERIFY2((ui).done(), "not every scripted answer was used");                               \
    } while (0)
