#pragma once
// The JavaScript editor's building blocks: the tree beside the script, the block each node
// inserts, the Script menu's texts and the window.open() call builder.
#include "base/tree_text.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// The script an editor starts with, eight lines without a final break. `vbscript` ends its
// comment the VBScript way, so the script parses.
std::string initialScript(bool vbscript);

const TreeText &javaScriptTree();
// The block a tree node inserts, matched case-sensitively; nothing for categories.
std::optional<std::string> buildingBlock(std::string_view nodeText);

// An entry of the editor's Script menu. `submenu` is the path below Script ("Browser",
// "Browser/Check Version"); an entry without text opens a dialog named by `dialog`.
struct ScriptMenuEntry {
    std::string name, submenu, caption;
    std::string text;
    std::string dialog;
};
const std::vector<ScriptMenuEntry> &javaScriptMenu();

// The window.open() call: the eight features in their order; the first is always on.
struct WindowFeature {
    const char *box, *caption, *edit, *text;
};
const std::array<WindowFeature, 8> &windowFeatures();
struct WindowOpenValues {
    std::string url, title;
    std::array<std::string, 8> featureTexts; // each feature edit: its text, or empty
    std::string width = "100", height = "100";
};
std::string windowOpenCall(const WindowOpenValues &v);

} // namespace vq
