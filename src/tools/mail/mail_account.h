#pragma once
// The account the quick e-mail sends through, kept in the per-user store.
#include <QString>

namespace vq {

struct MailAccount {
    enum Security { StartTls, Tls, None };

    QString server;
    int port = 587;
    Security security = StartTls;
    QString user; // empty: no login
    QString password;
    QString senderName;
    QString senderAddress;
    QString caFile; // certificates to trust besides the system's; empty: the system's
    int timeoutSeconds = 30;

    // Enough to send: a server, a port and a valid sender address.
    bool complete() const;

    static MailAccount load();
    // Throws FileError when the store cannot be written.
    void save() const;
};

} // namespace vq
