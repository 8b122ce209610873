/*
 * Loads and saves the clipbook text. The file's CR LF line ends become LF in memory and go back to
 * CR LF on save, so a load after a save returns the same text.
 */
#include "tools/clipbook/clipbook_file.h"

#include "base/file_error.h"
#include "base/program_folders.h"
#include "editor/document_codec.h"

#include <QFileInfo>
#include <QStringList>

namespace vq {

QString clipbookPath() { return ProgramFolders::homeFile(QStringLiteral("clipbook.vql")); }

QString loadClipbook(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QString();
    ReadOptions options;
    options.maxBytes = 64 * 1024 * 1024;
    const std::string bytes = readWholeFile(path.toStdString(), options);
    QString text = DocumentCodec(DocumentCodec::detect(bytes)).decode(bytes);
    // Only CR LF pairs become LF; a lone CR stays as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The lines were each written with a break.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

void saveClipbook(const QString &text, const QString &path)
{
    QString normal = text;
    // Line ends that are already CR LF are made LF first, so they don't become CR CR LF.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString out;
    // Each line gets CR LF after it: "a\nb" is written as "a\r\nb\r\n" and reads back as "a\nb".
    // Empty text writes an empty file, so it also loads back empty.
    if (!normal.isEmpty())
        out = normal.split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    writeFileAtomically(path.toStdString(), out.toUtf8().toStdString());
}

} // namespace vq
