#pragma once

namespace vq {
class ShellPort;
// Tools › Quick Email... and Help › Comments... in every document window.
void attachMail(ShellPort &shell);
} // namespace vq
