#pragma once
// The desktop's clipboard as the editor model sees it: plain text, carried as document bytes
// through the same Windows-1252 mapping the view paints with.
#include "editor/plus_memo.h"

namespace vq {

class SystemClipboard : public ClipboardPort {
public:
    std::optional<std::string> text() override;
    void setText(const std::string &text) override;
};

} // namespace vq
