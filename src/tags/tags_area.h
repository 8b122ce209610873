#pragma once

namespace vq {
class ShellPort;
// The Tags tab of every document window, the Tag Chooser, the custom tag lists and XML Text.
void attachTags(ShellPort &shell);
} // namespace vq
