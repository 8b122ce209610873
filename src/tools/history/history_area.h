#pragma once

namespace vq {
class ShellPort;
// Tools › IE History -> HTML in every document window.
void attachHistory(ShellPort &shell);
} // namespace vq
