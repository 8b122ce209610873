#pragma once

namespace vq {
class ShellPort;
// The FTP settings and the account upload, the FTP window and "Transfer to Internet".
void attachSite(ShellPort &shell);
} // namespace vq
