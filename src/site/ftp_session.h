#pragma once
// An FTP connection over libcurl: log in, keep an absolute current folder, list it, and
// put, get, delete, rename and create entries in it. libcurl may reconnect between calls,
// which is why the folder is kept here as a path rather than left to the server.
#include "site/remote_entry.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vq {

struct FtpAccount {
    std::string host; // a name or an address, optionally followed by ":port"
    std::uint16_t port = 21;
    std::string login;
    std::string password;
    bool passive = true;
    bool tls = false;   // explicit FTPS (AUTH TLS) with the certificate verified
    std::string caFile; // certificates to trust; empty: the system's
    int timeoutSeconds = 30;
};

struct FtpOutcome {
    bool ok = true;
    long reply = 0;     // the server's refusing reply code; 0 when no reply came
    std::string reason; // the server's reply line, or what went wrong on the way
    bool timedOut = false;
    explicit operator bool() const { return ok; }
    static FtpOutcome failure(std::string reason, long reply = 0);
};

// "host" or "host:port" or "[v6 address]:port" into the host of a URL and a port; false when
// the text is no host name at all.
bool splitHostPort(const std::string &text, std::uint16_t defaultPort, std::string &urlHost,
                   std::uint16_t &port);

class FtpSession {
public:
    explicit FtpSession(FtpAccount account);
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    const FtpAccount &account() const { return account_; }
    // Logs in; the current folder becomes the one the server gives after login.
    FtpOutcome connect();
    // Always absolute: "/" or "/www/pages".
    const std::string &folder() const { return folder_; }
    // Continue in a folder given absolutely or relative to the current one ("..", "sub").
    void setFolder(const std::string &path) { folder_ = resolve(path); }
    FtpOutcome changeFolder(const std::string &path);
    FtpOutcome list(std::vector<RemoteEntry> &entries);

    // The local file under `remoteName` in the current folder. It travels under a hidden
    // name and gets the real one only after the server confirmed the whole file, so an
    // interrupted upload never leaves a truncated file under the real name.
    FtpOutcome put(const std::string &localPath, const std::string &remoteName);
    // The remote file into `localPath`, which is replaced only once the file arrived whole.
    FtpOutcome get(const std::string &remoteName, const QString &localPath);
    FtpOutcome removeFile(const std::string &name);
    FtpOutcome removeFolder(const std::string &name);
    FtpOutcome rename(const std::string &from, const std::string &to);
    FtpOutcome makeFolder(const std::string &name);

    // Asked while data flows; true aborts the transfer. May be asked on a worker thread.
    std::function<bool()> cancelled;

private:
    struct Request;
    FtpOutcome perform(Request &request);
    FtpOutcome command(const std::vector<std::string> &lines);
    FtpOutcome listWith(const char *verb, std::string &bytes);
    std::string resolve(const std::string &path) const;
    std::string absolute(const std::string &name) const;
    std::string folderUrl(const std::string &folder) const;

    FtpAccount account_;
    std::string urlHost_;
    std::uint16_t port_ = 21;
    std::string folder_ = "/";
    void *curl_ = nullptr;
};

} // namespace vq
