#pragma once
// Runs a script in a browser page and waits for its result, for tests of pages in the
// preview's engine.
#include <QDeadlineTimer>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

namespace vq::test {

// The script's value; an invalid QVariant when it gives none within `timeoutMs`.
inline QVariant runPageScript(QWebEnginePage *page, const QString &code, int timeoutMs = 15000)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(code, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    QDeadlineTimer deadline(timeoutMs);
    while (!done && !deadline.hasExpired())
        QTest::qWait(10);
    return result;
}

} // namespace vq::test
