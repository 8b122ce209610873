#pragma once

namespace vq {
class ShellPort;
// The FTP settings and the account upload, the FTP window, "Transfer to Internet", the
// Project Manager and the file list.
void attachSite(ShellPort &shell);
} // namespace vq
