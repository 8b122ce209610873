#pragma once
// The upload worker: puts a list of local files, in order, into one remote folder over a
// connection of its own, and tells which files did not arrive.
#include "site/ftp_session.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <vector>

namespace vq {

struct UploadFailure {
    QString name; // the file name without folder
    QString reason;
};

class TUploadThread : public QThread {
    Q_OBJECT
public:
    TUploadThread(FtpAccount account, std::string folder, QStringList paths,
                  QObject *parent = nullptr);
    // Complete once the thread has finished.
    const std::vector<UploadFailure> &failures() const { return failures_; }

signals:
    // `Uploading "name"`, before each file.
    void status(const QString &text);

protected:
    void run() override;

private:
    FtpAccount account_;
    std::string folder_;
    QStringList paths_;
    std::vector<UploadFailure> failures_;
};

} // namespace vq
