/*
 * Parses the three built-in tag trees from Qt resources once and decides what a node inserts.
 * Script trees treat their top-level names as headings that insert nothing, while every HTML node
 * inserts its own text.
 */
#include "tags/tag_trees.h"

#include "base/embedded_text.h"

#include <algorithm>
#include <array>
#include <stdexcept>

// Resources of a static library are only linked when something refers to them.
static void initTagTreeResources() { Q_INIT_RESOURCE(trees); }

namespace vq {

std::string builtInText(const char *name)
{
    initTagTreeResources();
    return embeddedText(QStringLiteral(":/tags/") + QLatin1String(name));
}

TreeText builtInTree(const char *name)
{
    TreeTextRead read = parseTreeText(builtInText(name));
    if (!read.complete())
        throw std::logic_error(std::string("Broken tag data ") + name + ": " + read.error);
    return std::move(read.items);
}

const TreeText &tagTreeContents(TagTree tree)
{
    // Built on first use, in the TagTree enum order Html, JavaScript, VbScript; a broken resource
    // throws from here.
    static const std::array<TreeText, 3> trees{
        builtInTree("html_tags.vql"), builtInTree("javascript.vql"), builtInTree("vbscript.vql")};
    return trees[std::size_t(tree)];
}

bool isScriptCategory(TagTree tree, std::string_view text)
{
    // The HTML tree is not searched, since all its nodes insert.
    if (tree == TagTree::Html)
        return false;
    const TreeText &items = tagTreeContents(tree);
    return std::any_of(items.begin(), items.end(), [text](const TreeTextItem &item) {
        return item.level == 0 && item.text == text;
    });
}

std::optional<std::string> tagTreeInsertion(TagTree tree, std::string_view nodeText)
{
    if (isScriptCategory(tree, nodeText))
        return std::nullopt;
    return std::string(nodeText);
}

} // namespace vq
