#pragma once
// A file's bytes, read and written as they are, for tests that compare files byte for byte.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <string>

#include <sys/stat.h>

namespace vq::test {

// Empty when the file cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fails the calling test when the file cannot be written.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The same for tests of the std::string file API.
inline std::string readFile(const std::string &path)
{
    return readFile(QString::fromStdString(path)).toStdString();
}

inline void writeFile(const std::string &path, const std::string &bytes)
{
    writeFile(QString::fromStdString(path), QByteArray::fromStdString(bytes));
}

// A file of `size` bytes that starts with `head`; the rest is a hole, so a large file costs
// neither time nor disk.
inline void writeSparseFile(const QString &path, const QByteArray &head, qint64 size)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(head), head.size());
    QVERIFY(f.resize(size));
}

// A FIFO: opening it for reading waits for a writer.
inline void makeFifo(const QString &path)
{
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

} // namespace vq::test
