/*
 * Gives the editor the desktop clipboard's plain text and sets it; no clipboard data, or data that
 * is not text, yields no value rather than an empty string.
 */
#include "editor/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vq {

std::optional<std::string> SystemClipboard::text()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text().toStdString();
}

void SystemClipboard::setText(const std::string &text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

} // namespace vq
