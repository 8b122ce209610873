#include "tools/clipbook/clipart_library.h"

#include "base/program_folders.h"

#include <QDir>

namespace vq {

const QStringList &clipartCategories()
{
    static const QStringList names{QStringLiteral("Arrows"), QStringLiteral("Balls"),
                                   QStringLiteral("Boxes"),  QStringLiteral("Buttons"),
                                   QStringLiteral("Lines"),  QStringLiteral("Mix")};
    return names;
}

QString clipartFolder(const QString &category)
{
    return ProgramFolders::homeFile(QStringLiteral("Clipart/") + category);
}

QStringList clipartFiles(const QString &category)
{
    QDir dir(clipartFolder(category));
    dir.setNameFilters({QStringLiteral("*.gif")});
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList(); // name filters ignore case
}

} // namespace vq
