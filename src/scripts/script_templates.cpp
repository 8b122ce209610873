#include "scripts/script_templates.h"

#include <QFile>

#include <stdexcept>

// Resources of a static library are only linked when something refers to them.
static void initScriptTemplates() { Q_INIT_RESOURCE(templates); }

namespace vq {

std::string scriptTemplate(std::string_view name)
{
    initScriptTemplates();
    QFile f(QStringLiteral(":/scripts/") + QString::fromUtf8(name.data(), qsizetype(name.size())) +
            QStringLiteral(".txt"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::out_of_range("no script template " + std::string(name));
    const QByteArray bytes = f.readAll();
    std::string out;
    out.reserve(std::size_t(bytes.size()) + std::size_t(bytes.count('\n')));
    for (char c : bytes) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += '\r';
        out += c;
    }
    // The last line ends with a break even where the file does not.
    if (!out.empty() && !out.ends_with("\r\n"))
        out += "\r\n";
    return out;
}

} // namespace vq
