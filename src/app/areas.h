#pragma once
// Areas attach themselves to every main window through this list, so the shell names none of
// them. An area's one attach function gets the main window's port, and reaches the document
// windows through it (ShellPort::onEveryDocument).
#include <functional>

namespace vq {

class ShellPort;

using AreaAttach = std::function<void(ShellPort &)>;

// Runs `attach` at the end of the creation of every main window, in the order added.
void addArea(AreaAttach attach);
void attachAreas(ShellPort &shell);

} // namespace vq
