/*
 * Reads resources built into the program, and rewrites text so every line, the last included, ends
 * in CR LF; a resource that will not open throws std::logic_error.
 */
#include "base/embedded_text.h"

#include <QFile>

#include <stdexcept>

namespace vq {

std::string embeddedText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::logic_error("missing built-in text " + path.toStdString());
    return f.readAll().toStdString();
}

std::string asMemoLines(std::string_view text)
{
    std::string out;
    // Room for the text plus one added CR per sixteen bytes, enough for lines of sixteen bytes or
    // more without regrowth.
    out.reserve(text.size() + text.size() / 16 + 2);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // A CR already before the LF is dropped and written back once: "a\r\nb" becomes
        // "a\r\nb\r\n".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out += line;
        out += "\r\n";
        pos = end + 1;
    }
    return out;
}

} // namespace vq
