/*
 * Runs the upload off the GUI thread: one session connects, moves to the folder and puts each file
 * under its base name, recording one failure per file that fails. An interruption request stops
 * the loop before the next file and is also the session's cancel check.
 */
#include "site/upload_thread.h"

#include <QFile>
#include <QFileInfo>

namespace vq {

TUploadThread::TUploadThread(FtpAccount account, std::string folder, QStringList paths,
                             QObject *parent)
    : QThread(parent), account_(std::move(account)), folder_(std::move(folder)),
      paths_(std::move(paths))
{}

void TUploadThread::run()
{
    FtpSession session(account_);
    session.cancelled = [this] { return isInterruptionRequested(); };
    FtpOutcome connected = session.connect();
    session.setFolder(folder_);
    for (const QString &path : paths_) {
        if (isInterruptionRequested())
            break;
        const QString name = QFileInfo(path).fileName();
        emit status(QStringLiteral("Uploading \"%1\"").arg(name));
        // If the connection failed, each file records that same failure reason.
        const FtpOutcome out =
            connected ? session.put(QFile::encodeName(path).toStdString(), name.toStdString())
                      : connected;
        if (!out)
            failures_.push_back({name, QString::fromStdString(out.reason)});
    }
}

} // namespace vq
