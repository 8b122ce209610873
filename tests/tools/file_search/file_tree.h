#pragma once
// A small folder tree for the search tests: names in mixed case, a hidden file, a folder
// whose name matches "*.htm", a linked file and a link back to the top (a loop).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace vq::test {

inline void makeSearchTree(const QString &root)
{
    QDir dir(root);
    for (const char *folder : {"match.htm", "sub/deep", "Sub2"})
        QVERIFY(dir.mkpath(folder));
    for (const char *file : {"b.htm", "A.HTM", ".hidden.htm", "c.txt", "match.htm/inner.htm",
                             "sub/z.htm", "sub/deep/y.htm", "Sub2/x.htm"}) {
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<p>x</p>");
    }
    QVERIFY(QFile::link(dir.filePath("b.htm"), dir.filePath("link.htm")));
    QVERIFY(QFile::link(root, dir.filePath("loop")));
}

} // namespace vq::test
