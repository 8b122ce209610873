#include "scripts/script_templates.h"

#include "base/embedded_text.h"

// Resources of a static library are only linked when something refers to them.
static void initScriptTemplates() { Q_INIT_RESOURCE(templates); }

namespace vq {

std::string scriptTemplate(std::string_view name)
{
    initScriptTemplates();
    return asMemoLines(embeddedText(QStringLiteral(":/scripts/") +
                                    QString::fromUtf8(name.data(), qsizetype(name.size())) +
                                    QStringLiteral(".txt")));
}

} // namespace vq
