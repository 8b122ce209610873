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
    struct Shown {
        QString kind, text, caption;
    };

    ScriptedUi() { setUiServices(this); }
    ~ScriptedUi() override { setUiServices(nullptr); }

    // --- the script
    void expectMessage() { steps_.push_back({"message", {}}); }
    void expectAnswer(Answer a) { steps_.push_back({"ask", a}); }
    void expectSaveFile(std::optional<QString> path) { steps_.push_back({"save", path}); }
    void expectOpenFiles(QStringList paths) { steps_.push_back({"open", paths}); }
    void expectInput(std::optional<QString> text) { steps_.push_back({"input", text}); }
    void expectExec(std::function<int(QDialog *)> run) { steps_.push_back({"exec", run}); }
    void expectError() { steps_.push_back({"error", {}}); }

    // --- what happened
    QList<Shown> shown;
    QList<FileDialogRequest> fileRequests;
    QList<QUrl> opened;
    bool done() const { return steps_.empty(); }
    QString unexpected; // the first question nobody expected

    void message(const QString &text, const QString &caption, MessageKind) override
    {
        take("message");
        shown.append({"message", text, caption});
    }
    Answer askYesNoCancel(const QString &text, const QString &caption) override
    {
        shown.append({"ask", text, caption});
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
        take("folder");
        return std::nullopt;
    }
    std::optional<QColor> color(const QColor &) override
    {
        take("color");
        return std::nullopt;
    }
    std::optional<QFont> font(const QFont &) override
    {
        take("font");
        return std::nullopt;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::get<std::optional<QString>>(take("input", std::optional<QString>{}));
    }
    int exec(QDialog *dialog) override
    {
        auto run = std::get<std::function<int(QDialog *)>>(
            take("exec", std::function<int(QDialog *)>([](QDialog *) { return 0; })));
        return run(dialog);
    }
    void showError(const QString &message, const QString &details) override
    {
        take("error");
        shown.append({"error", message, details});
    }
    void openUrl(const QUrl &url) override { opened.append(url); }

private:
    using Value = std::variant<std::monostate, Answer, std::optional<QString>, QStringList,
                               std::function<int(QDialog *)>>;
    struct Step {
        QString kind;
        Value value;
    };
    Value take(const QString &kind, Value fallback = {})
    {
        if (steps_.empty() || steps_.front().kind != kind) {
            if (unexpected.isEmpty())
                unexpected = kind + (steps_.empty() ? " (script empty)" : " (expected " + steps_.front().kind + ")");
            return fallback;
        }
        Value v = steps_.front().value;
        steps_.pop_front();
        return std::holds_alternative<std::monostate>(v) ? fallback : v;
    }
    std::deque<Step> steps_;
};

} // namespace vq::test

// Fails the test when the script was not played exactly.
#define VQ_VERIFY_SCRIPT(ui)                                                                     \
    do {                                                                                         \
        QVERIFY2((ui).unexpected.isEmpty(), qPrintable("unexpected question: " + (ui).unexpected)); \
        QVERIFY2((ui).done(), "not every scripted answer was used");                            \
    } while (0)
