#include "editor/system_clipboard.h"

#include "base/text_codec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vq {

std::optional<std::string> SystemClipboard::text()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return textToBytes(data->text());
}

void SystemClipboard::setText(const std::string &text)
{
    QGuiApplication::clipboard()->setText(bytesToText(text));
}

} // namespace vq
