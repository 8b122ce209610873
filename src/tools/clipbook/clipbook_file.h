#pragma once
// The clipbook's text in "clipbook.vql" in the program folder: written as UTF-8 with CR LF line
// ends, read as UTF-8 when valid, else as Windows-1252.
#include <QString>

namespace vq {

QString clipbookPath();
// Empty when there is no file yet. Throws FileError when it is there but cannot be read.
QString loadClipbook(const QString &path = clipbookPath());
// Atomic: a failed save leaves the last saved text whole. Throws FileError.
void saveClipbook(const QString &text, const QString &path = clipbookPath());

} // namespace vq
