#include "tools/history/text_shortening.h"

namespace vq {

QString shortenedToFit(const QString &text, int available,
                       const std::function<int(const QString &)> &width)
{
    if (width(text) <= available)
        return text;
    const QString ellipsis = QStringLiteral("...");
    // The longest start that fits lies in [low, high): the whole text did not fit.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (high - low > 1) {
        const qsizetype mid = low + (high - low) / 2;
        if (width(text.left(mid) + ellipsis) <= available)
            low = mid;
        else
            high = mid;
    }
    // Never half a surrogate pair.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    return text.left(low) + ellipsis;
}

} // namespace vq
