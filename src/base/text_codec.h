#pragma once
// Document bytes <-> display text. Documents are 8-bit text; bytes are shown as Windows-1252
// characters, and a character that code page cannot hold is written as an HTML numeric
// entity, so typing never loses what the user meant.
#include <QString>
#include <string>
#include <string_view>

namespace vq {

QString bytesToText(std::string_view bytes);
std::string textToBytes(const QString &text);

} // namespace vq
