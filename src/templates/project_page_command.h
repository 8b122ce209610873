#pragma once
// A shared border or theme made: every new document starts with its page from now on, and
// a first one opens at once.
#include <string>

namespace vq {

class ShellPort;

void useProjectPage(ShellPort &shell, const std::string &page);

} // namespace vq
