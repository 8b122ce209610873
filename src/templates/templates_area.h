#pragma once

namespace vq {

class ShellPort;

// New's templates dialog (behind the hidden Start1), the shared border and theme commands of
// both File menus, and "Close Shared Border or Theme" in the document windows.
void attachTemplates(ShellPort &shell);

} // namespace vq
