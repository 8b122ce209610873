#pragma once
// The GIF pictures shipped in the program folder's "Clipart" folder, one sub-folder per
// category.
#include <QString>
#include <QStringList>

namespace vq {

// "Arrows", "Balls", "Boxes", "Buttons", "Lines", "Mix".
const QStringList &clipartCategories();
// The program folder's category folder when it has one, else the shipped one.
QString clipartFolder(const QString &category);
// The category's "*.gif" files (extension in any case) by their real names, sorted ignoring
// case; empty for a missing folder.
QStringList clipartFiles(const QString &category);

} // namespace vq
