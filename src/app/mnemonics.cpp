#include "app/mnemonics.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace vq {

namespace {

// Index of the marking "&" in caption, or -1.
qsizetype markIndex(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i; // a literal ampersand
            continue;
        }
        return i;
    }
    return -1;
}

QString withoutMark(const QString &caption)
{
    const qsizetype at = markIndex(caption);
    return at < 0 ? caption : QString(caption).remove(at, 1);
}

bool markable(QChar c) { return c.isLetterOrNumber(); }

// Positions in caption (no mark in it) a mark may go before, best first: word starts, then
// every other letter or digit. Literal "&&" pairs are skipped.
QList<qsizetype> candidates(const QString &caption)
{
    QList<qsizetype> starts;
    QList<qsizetype> others;
    bool wordStart = true;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c == u'&' && i + 1 < caption.size() && caption[i + 1] == u'&') {
            ++i;
            wordStart = true;
            continue;
        }
        if (markable(c))
            (wordStart ? starts : others).append(i);
        wordStart = !c.isLetterOrNumber();
    }
    return starts + others;
}

} // namespace

QChar mnemonicOf(const QString &caption)
{
    const qsizetype at = markIndex(caption);
    return at < 0 ? QChar() : caption[at + 1].toLower();
}

QStringList withMnemonics(const QStringList &captions)
{
    QStringList result = captions;
    QHash<QChar, qsizetype> owner; // letter -> entry holding it
    QList<qsizetype> unmarked;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (result[i].isEmpty())
            continue;
        const QChar mark = mnemonicOf(result[i]);
        if (!mark.isNull() && markable(mark) && !owner.contains(mark)) {
            owner.insert(mark, i);
        } else {
            result[i] = withoutMark(result[i]);
            unmarked.append(i);
        }
    }
    const QSet<QChar> fixed(owner.keyBegin(), owner.keyEnd());

    // Best free letter for each entry in turn; an entry left without one may take a letter from
    // an earlier entry that can move to another of its own (augmenting paths), so that as many
    // entries as possible get a letter.
    QHash<qsizetype, qsizetype> chosen; // entry -> position of its mark
    std::function<bool(qsizetype, QSet<QChar> &)> place = [&](qsizetype entry,
                                                              QSet<QChar> &visited) {
        const QList<qsizetype> positions = candidates(result[entry]);
        for (qsizetype at : positions) {
            const QChar c = result[entry][at].toLower();
            if (!owner.contains(c) && !visited.contains(c)) {
                owner.insert(c, entry);
                chosen.insert(entry, at);
                return true;
            }
        }
        for (qsizetype at : positions) {
            const QChar c = result[entry][at].toLower();
            if (fixed.contains(c) || visited.contains(c))
                continue;
            visited.insert(c);
            const qsizetype holder = owner.value(c);
            owner.remove(c);
            if (place(holder, visited)) {
                owner.insert(c, entry);
                chosen.insert(entry, at);
                return true;
            }
            owner.insert(c, holder);
        }
        return false;
    };
    for (qsizetype i : unmarked) {
        QSet<QChar> visited;
        place(i, visited);
    }
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        result[it.key()].insert(it.value(), u'&');
    return result;
}

} // namespace vq
