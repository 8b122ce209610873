#pragma once
// One program per user and display: a later start hands its files to the running program,
// which opens them and comes to the front, and then ends.
#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

class QLocalServer;

namespace vq {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name = serverName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // The channel for this user and display, in the user's runtime folder.
    static QString serverName();

    // Hands `files` to the program listening on the channel and waits for its answer; false
    // when none answers (none runs, or a stale channel was left by a crash).
    bool handOver(const QStringList &files, int timeoutMs = 5000) const;

    // Answers later starts; each hands its list of files (maybe empty) to `open`.
    bool listen(std::function<void(const QStringList &files)> open);

private:
    static constexpr qsizetype MaxMessage = 1 << 20; // a megabyte of file names is plenty
    QString name_;
    QLocalServer *server_ = nullptr;
    QHash<QObject *, QByteArray> pending_; // what each connection sent so far
    std::function<void(const QStringList &)> open_;
};

} // namespace vq
