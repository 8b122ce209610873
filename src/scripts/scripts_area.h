#pragma once
namespace vq {
class ShellPort;
// The script generators: the JavaScript and VBScript editors, the sample windows, the
// cookie scripts and the DHTML assistants, with their builder buttons.
void attachScripts(ShellPort &shell);
} // namespace vq
