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
    // The pictures ship read-only: a program folder of the user's own may not hold them.
    const QString relative = QStringLiteral("Clipart/") + category;
    const QString shipped = ProgramFolders::dataFile(relative);
    return shipped.isEmpty() ? ProgramFolders::homeFile(relative) : shipped;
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
