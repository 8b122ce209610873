/*
 * Runs FTP operations over one libcurl easy handle. Each operation fills a Request and hands it to
 * perform(). perform resets the handle's options, applies the account and the request, and turns
 * the result into an FtpOutcome. connect() must come first: it fills urlHost_, port_ and folder_,
 * which every later URL and command uses. The current folder lives only in folder_, normalized by
 * resolve(). folderUrl() makes it absolute with "%2F", and absolute() joins names to it for raw
 * commands.
 */
#include "site/ftp_session.h"

#include "site/ftp_listing.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>

namespace vq {

namespace {

// A listing larger than this is no listing we can show.
constexpr std::size_t MaxListingBytes = 64u << 20;

// curl_ is kept as void* so the header needs no libcurl types.
CURL *handle(void *p) { return static_cast<CURL *>(p); }

// Owns a curl_slist for the life of the object. With no lines the list stays null, and perform
// then sets no quote option.
struct SList {
    curl_slist *list = nullptr;
    explicit SList(const std::vector<std::string> &lines)
    {
        for (const std::string &l : lines)
            list = curl_slist_append(list, l.c_str());
    }
    ~SList() { curl_slist_free_all(list); }
};

// The deleter for unique_ptr. unique_ptr never calls it for a null FILE.
struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// Percent-encodes every byte but letters, digits and "-._~", including '/', so one name stays one
// URL segment.
std::string encodeSegment(const std::string &segment)
{
    return QUrl::toPercentEncoding(QByteArray::fromStdString(segment)).toStdString();
}

// Only ASCII letters, digits, '-', '.' and '_'.
bool hostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

// At most five digits, so the value cannot overflow. It must then be 1 to 65535: "2121" passes,
// while "0" and "70000" fail.
bool parsePort(const std::string &digits, std::uint16_t &port)
{
    if (digits.empty() || digits.size() > 5)
        return false;
    unsigned value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + unsigned(c - '0');
    }
    if (value == 0 || value > 65535)
        return false;
    port = std::uint16_t(value);
    return true;
}

} // namespace

FtpOutcome FtpOutcome::failure(std::string reason, long reply)
{
    FtpOutcome o;
    o.ok = false;
    o.reply = reply;
    o.reason = std::move(reason);
    return o;
}

// Example: "[::1]:2121" gives urlHost "[::1]" and port 2121, "fe80::1" gives "[fe80::1]" with the
// default port, and "host:2121" gives "host" and 2121. "[]", ":21" and anything after ']' other
// than ":port" are refused.
bool splitHostPort(const std::string &text, std::uint16_t defaultPort, std::string &urlHost,
                   std::uint16_t &port)
{
    port = defaultPort;
    std::string name = text;
    if (!name.empty() && name.front() == '[') {
        const auto close = name.find(']');
        if (close == std::string::npos)
            return false;
        const std::string rest = name.substr(close + 1);
        if (!rest.empty() && (rest.front() != ':' || !parsePort(rest.substr(1), port)))
            return false;
        urlHost = name.substr(0, close + 1);
        for (char c : urlHost.substr(1, urlHost.size() - 2))
            if (!(hostCharacter(c) || c == ':'))
                return false;
        return urlHost.size() > 2;
    }
    const auto colon = name.find(':');
    if (colon != std::string::npos && name.find(':', colon + 1) != std::string::npos) {
        // A bare IPv6 address: no port can follow it.
        for (char c : name)
            if (!(hostCharacter(c) || c == ':'))
                return false;
        urlHost = '[' + name + ']';
        return true;
    }
    if (colon != std::string::npos) {
        if (!parsePort(name.substr(colon + 1), port))
            return false;
        name.resize(colon);
    }
    if (name.empty())
        return false;
    for (char c : name)
        if (!hostCharacter(c))
            return false;
    urlHost = name;
    return true;
}

// The per-call settings for perform(). `sink` receives body bytes, and returning false aborts the
// transfer. lastReply and lastReplyLine are written by the header callback while the request runs.
struct FtpSession::Request {
    std::string url;
    bool nobody = false;
    const char *customRequest = nullptr;
    std::vector<std::string> quote, postQuote;
    std::FILE *upload = nullptr;
    curl_off_t uploadSize = 0;
    std::function<bool(const char *, std::size_t)> sink;

    // What the server said last.
    long lastReply = 0;
    std::string lastReplyLine;
};

// curl_global_init runs once per process, before the first easy handle. curl_easy_init may return
// null, and perform() reports that.
FtpSession::FtpSession(FtpAccount account) : account_(std::move(account))
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
}

FtpSession::~FtpSession() { curl_easy_cleanup(handle(curl_)); }

std::string FtpSession::folderUrl(const std::string &folder) const
{
    // "%2F" makes the path absolute rather than relative to the login folder.
    std::string url = "ftp://" + urlHost_ + ':' + std::to_string(port_) + "/%2F";
    std::size_t start = 1;
    while (start < folder.size()) {
        const auto slash = folder.find('/', start);
        const auto end = slash == std::string::npos ? folder.size() : slash;
        url += encodeSegment(folder.substr(start, end - start)) + '/';
        start = end + 1;
    }
    if (url.back() != '/')
        url += '/';
    return url;
}

// Example: folder_ "/www/pages" and path "../img/./a" give "/www/img/a". Empty parts and "." are
// dropped, and ".." stops at the root. The `<=` bound lets the last part after the final slash be
// read.
std::string FtpSession::resolve(const std::string &path) const
{
    const std::string joined = !path.empty() && path.front() == '/' ? path : folder_ + '/' + path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const auto slash = joined.find('/', start);
        const auto end = slash == std::string::npos ? joined.size() : slash;
        const std::string part = joined.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string &p : parts)
        result += '/' + p;
    return result.empty() ? "/" : result;
}

// At the root this avoids "//name".
std::string FtpSession::absolute(const std::string &name) const
{
    return folder_ == "/" ? '/' + name : folder_ + '/' + name;
}

FtpOutcome FtpSession::perform(Request &r)
{
    CURL *h = handle(curl_);
    if (!h)
        return FtpOutcome::failure("libcurl could not start");
    // Keeps the live connection; only the options go.
    curl_easy_reset(h);
    // The error buffer lives on this stack frame. libcurl writes to it only during
    // curl_easy_perform below.
    char error[CURL_ERROR_SIZE] = {};
    const auto timeout = long(account_.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, account_.login.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, account_.password.c_str());
    // No signals are used for timeouts, since `cancelled` says transfers may run on a worker
    // thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // A transfer slower than 1 byte a second for `timeout` seconds is aborted, so stalls end like
    // timeouts.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, timeout);
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    // Active mode: "-" lets libcurl pick the local address for the data connection.
    if (!account_.passive)
        curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
    if (account_.tls) {
        // Control and data connections must both use TLS. A server that refuses it fails the
        // request.
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        if (!account_.caFile.empty())
            curl_easy_setopt(h, CURLOPT_CAINFO, account_.caFile.c_str());
    }
    using HeaderFn = size_t (*)(char *, size_t, size_t, void *);
    // A lambda without captures converts to the plain function pointer libcurl's C interface
    // takes. Only lines starting with three digits update the code, so the last coded reply wins.
    HeaderFn onReply = [](char *data, size_t, size_t n, void *user) -> size_t {
        auto *req = static_cast<Request *>(user);
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
            std::isdigit(static_cast<unsigned char>(line[1])) &&
            std::isdigit(static_cast<unsigned char>(line[2]))) {
            req->lastReply = std::stol(line.substr(0, 3));
            req->lastReplyLine = line;
        }
        // Returning anything other than n would make libcurl abort the request.
        return n;
    };
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onReply);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &r);
    using ProgressFn = int (*)(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    // An empty `cancelled` never aborts. A nonzero return makes libcurl stop the transfer.
    ProgressFn onProgress = [](void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
        auto *s = static_cast<FtpSession *>(self);
        return s->cancelled && s->cancelled() ? 1 : 0;
    };
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);

    // Both lists outlive curl_easy_perform, as libcurl reads them during the call.
    SList quote(r.quote), postQuote(r.postQuote);
    if (quote.list)
        curl_easy_setopt(h, CURLOPT_QUOTE, quote.list);
    if (postQuote.list)
        curl_easy_setopt(h, CURLOPT_POSTQUOTE, postQuote.list);
    if (r.nobody)
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    if (r.customRequest)
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, r.customRequest);
    // With no read callback set, libcurl reads the upload from the FILE with fread.
    if (r.upload) {
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READDATA, r.upload);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, r.uploadSize);
    }
    using WriteFn = size_t (*)(char *, size_t, size_t, void *);
    // A request without a sink fails if any body data arrives, since returning 0 aborts the write.
    WriteFn onData = [](char *data, size_t, size_t n, void *user) -> size_t {
        auto *req = static_cast<Request *>(user);
        return req->sink && req->sink(data, n) ? n : 0;
    };
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &r);

    const CURLcode code = curl_easy_perform(h);
    if (code == CURLE_OK)
        return {};
    FtpOutcome out;
    out.ok = false;
    out.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    // A preliminary reply (1xx-3xx) is not what refused the request.
    if (r.lastReply >= 400) {
        out.reply = r.lastReply;
        out.reason = r.lastReplyLine;
    } else {
        out.reason = error[0] ? error : curl_easy_strerror(code);
    }
    return out;
}

// Logs in without a transfer. The entry path the server reported becomes the folder. If there is
// none, or it is not absolute, the folder is "/".
FtpOutcome FtpSession::connect()
{
    if (!splitHostPort(account_.host, account_.port, urlHost_, port_))
        return FtpOutcome::failure("not a host name");
    Request r;
    r.url = "ftp://" + urlHost_ + ':' + std::to_string(port_) + '/';
    r.nobody = true;
    FtpOutcome out = perform(r);
    if (!out)
        return out;
    char *entry = nullptr;
    curl_easy_getinfo(handle(curl_), CURLINFO_FTP_ENTRY_PATH, &entry);
    folder_ = entry && entry[0] == '/' ? resolve(entry) : "/";
    return out;
}

// The server is asked for the target folder. folder_ changes only if that succeeds, unlike
// setFolder, which checks nothing.
FtpOutcome FtpSession::changeFolder(const std::string &path)
{
    const std::string target = resolve(path);
    Request r;
    r.url = folderUrl(target);
    r.nobody = true;
    FtpOutcome out = perform(r);
    if (out)
        folder_ = target;
    return out;
}

// `verb` replaces libcurl's listing command. The sink refuses data past MaxListingBytes, which
// aborts the listing. `bytes` is cleared first, so a LIST retry starts empty.
FtpOutcome FtpSession::listWith(const char *verb, std::string &bytes)
{
    bytes.clear();
    Request r;
    r.url = folderUrl(folder_);
    r.customRequest = verb;
    r.sink = [&bytes](const char *data, std::size_t n) {
        if (bytes.size() + n > MaxListingBytes)
            return false;
        bytes.append(data, n);
        return true;
    };
    return perform(r);
}

// Only replies 500 to 504 lead to the LIST retry. Other failures, including reply 0 for no answer,
// return at once, and `entries` is untouched on any failure.
FtpOutcome FtpSession::list(std::vector<RemoteEntry> &entries)
{
    std::string bytes;
    FtpOutcome out = listWith("MLSD", bytes);
    if (out) {
        entries = parseMlsd(bytes);
        return out;
    }
    // Servers that do not know MLSD say so with 500 to 504; they still know LIST.
    if (out.reply < 500 || out.reply > 504)
        return out;
    out = listWith("LIST", bytes);
    if (out)
        entries = parseList(bytes);
    return out;
}

FtpOutcome FtpSession::put(const std::string &localPath, const std::string &remoteName)
{
    // fstat runs on the opened file itself, and only regular files are sent.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(localPath.c_str(), "rb"));
    struct stat st {};
    if (!file || ::fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode))
        return FtpOutcome::failure("not a readable file");
    if (!acceptableRemoteName(remoteName))
        return FtpOutcome::failure("not a name for a remote file");
    // Example: "index.htm" travels as ".index.htm.part".
    const std::string partial = '.' + remoteName + ".part";
    Request r;
    r.url = folderUrl(folder_) + encodeSegment(partial);
    r.upload = file.get();
    r.uploadSize = curl_off_t(st.st_size);
    // Runs only after the server's 226 for the whole file.
    r.postQuote = {"RNFR " + absolute(partial), "RNTO " + absolute(remoteName)};
    FtpOutcome out = perform(r);
    // Reply 0 means no server answer, such as a timeout or a local abort, and then no cleanup is
    // tried. The leading '*' makes libcurl ignore a failing DELE. The cleanup's result is dropped,
    // and the upload's outcome is returned.
    if (!out && out.reply != 0) {
        // The server still answers: leave no half file behind.
        Request cleanup;
        cleanup.url = "ftp://" + urlHost_ + ':' + std::to_string(port_) + '/';
        cleanup.nobody = true;
        cleanup.quote = {"*DELE " + absolute(partial)};
        perform(cleanup);
    }
    return out;
}

FtpOutcome FtpSession::get(const std::string &remoteName, const QString &localPath)
{
    // QSaveFile writes to a temporary file. commit() puts it in place, and cancelWriting()
    // discards it, leaving any old file at localPath as it was.
    QSaveFile target(localPath);
    if (!target.open(QIODevice::WriteOnly))
        return FtpOutcome::failure(target.errorString().toStdString());
    Request r;
    r.url = folderUrl(folder_) + encodeSegment(remoteName);
    r.sink = [&target](const char *data, std::size_t n) {
        return target.write(data, qint64(n)) == qint64(n);
    };
    FtpOutcome out = perform(r);
    if (!out) {
        target.cancelWriting();
        return out;
    }
    if (!target.commit())
        return FtpOutcome::failure(target.errorString().toStdString());
    return out;
}

// Every line is checked for line breaks before anything is sent. The lines go as raw commands
// ahead of a bodiless request on the root URL, so names are joined with absolute() and not
// percent-encoded.
FtpOutcome FtpSession::command(const std::vector<std::string> &lines)
{
    for (const std::string &line : lines)
        if (breaksCommandLine(line))
            return FtpOutcome::failure("a name with a line break");
    Request r;
    r.url = "ftp://" + urlHost_ + ':' + std::to_string(port_) + '/';
    r.nobody = true;
    r.quote = lines;
    return perform(r);
}

FtpOutcome FtpSession::removeFile(const std::string &name)
{
    return command({"DELE " + absolute(name)});
}

FtpOutcome FtpSession::removeFolder(const std::string &name)
{
    return command({"RMD " + absolute(name)});
}

// Both names are joined to the current folder, and RNFR then RNTO go in one request.
FtpOutcome FtpSession::rename(const std::string &from, const std::string &to)
{
    return command({"RNFR " + absolute(from), "RNTO " + absolute(to)});
}

FtpOutcome FtpSession::makeFolder(const std::string &name)
{
    return command({"MKD " + absolute(name)});
}

} // namespace vq
