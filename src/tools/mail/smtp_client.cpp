/*
 * Sends a finished message with libcurl's SMTP support. sendSmtp checks the server name and the
 * recipient list, then sets up one easy handle from the account: scheme, TLS mode, CA file, login,
 * envelope sender and recipients, and time-outs. The message streams from memory through
 * readMessage, which advances an Upload cursor. Failures come back as an SmtpOutcome carrying a
 * reason.
 */
#include "tools/mail/smtp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

namespace vq {

namespace {

// Cursor into the message being uploaded; offset counts the bytes libcurl has already taken.
struct Upload {
    const std::string *message;
    std::size_t offset = 0;
};

std::size_t readMessage(char *buffer, std::size_t size, std::size_t count, void *userdata)
{
    auto *u = static_cast<Upload *>(userdata);
    // Copies at most size*count bytes. A 100-byte message read through a 64-byte buffer gives 64,
    // then 36, then 0, and the 0 ends the upload.
    const std::size_t n = std::min(size * count, u->message->size() - u->offset);
    std::memcpy(buffer, u->message->data() + u->offset, n);
    u->offset += n;
    return n;
}

// A host name or address only: anything else would change the URL we build.
bool isHostName(const std::string &host)
{
    // Letters, digits, dots, hyphens, colons and brackets only, so bracketed IPv6 literals pass
    // while "/", "@" or spaces are refused; an empty name fails.
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
               c == '[' || c == ']';
    });
}

struct SlistDeleter {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

} // namespace

SmtpOutcome sendSmtp(const MailAccount &account, const std::string &from,
                     const std::vector<std::string> &recipients, const std::string &message)
{
    static std::once_flag once;
    // libcurl's global init is not thread-safe, so it runs once per process, before any handle is
    // made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const std::string host = account.server.trimmed().toStdString();
    if (!isHostName(host))
        return {false, "\"" + host + "\" is not a server name."};
    if (recipients.empty())
        return {false, "No recipients."};

    // curl_easy_cleanup frees the handle on every return path.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return {false, "libcurl could not start."};
    CURL *h = curl.get();
    // Tls connects with implicit TLS (smtps). StartTls uses smtp with CURLUSESSL_ALL, which fails
    // rather than go on unencrypted if the upgrade is refused. Any other setting sends in the
    // clear.
    const char *scheme = account.security == MailAccount::Tls ? "smtps://" : "smtp://";
    const std::string url = scheme + host + ':' + std::to_string(account.port);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (account.security == MailAccount::StartTls)
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    const std::string caFile = account.caFile.toStdString();
    if (!caFile.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
    const std::string user = account.user.toStdString();
    const std::string password = account.password.toStdString();
    // With an empty user no credentials are set and no login is tried; a password alone is
    // ignored.
    if (!user.empty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.c_str());
    }
    const std::string mailFrom = '<' + from + '>';
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.c_str());
    std::unique_ptr<curl_slist, SlistDeleter> rcpt;
    for (const std::string &r : recipients)
        rcpt.reset(curl_slist_append(rcpt.release(), ('<' + r + '>').c_str()));
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get());

    Upload upload{&message};
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    // A timeoutSeconds below 1 becomes 1. The same value limits connecting, and through the
    // low-speed pair it aborts a transfer that moves under 1 byte per second for that long.
    const long timeout = std::max(1, account.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, timeout);
    // Stops libcurl from using signals for its time-outs.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);

    const CURLcode result = curl_easy_perform(h);
    if (result == CURLE_OK)
        return {};
    // The error buffer usually holds the detailed message; when it is empty, the generic text for
    // the result code is used.
    return {false, error[0] ? std::string(error) : std::string(curl_easy_strerror(result))};
}

} // namespace vq
