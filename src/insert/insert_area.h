#pragma once

namespace vq {
class ShellPort;
// The insertion commands of every document window and the builders behind the dialogs' OK.
void attachInsert(ShellPort &shell);
} // namespace vq
