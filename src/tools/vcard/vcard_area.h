#pragma once

namespace vq {
class ShellPort;
// Tools › VCard... in every document window.
void attachVCard(ShellPort &shell);
} // namespace vq
