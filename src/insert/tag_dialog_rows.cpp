/*
 * Builds field definitions, finds dialog rows by class name and turns a row's template plus field
 * texts into the text to insert. Every field builder goes through make, which sets the name, kind,
 * label and start text; the tables then refine fields with the with* setters. composeDialog picks
 * the row's own template or a choice's template, and composeTemplate fills its {holes} from a
 * FieldTexts map, which startTexts can seed. Malformed templates, unknown hole names and
 * out-of-range choices throw instead of returning partial text.
 */
#include "insert/tag_dialog_rows.h"

#include <stdexcept>

namespace vq {

// This is a linear search where the first field with the name wins; it returns nullptr when none
// has it.
const FieldDef *DialogRow::field(std::string_view name) const
{
    for (const FieldDef &f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

namespace {
// Only the name, kind, label and start text are set. Items, filter and the 0 to 100 spin range
// keep the FieldDef defaults.
FieldDef make(std::string name, FieldKind kind, std::string label, std::string start = {})
{
    FieldDef f;
    f.name = std::move(name);
    f.kind = kind;
    f.label = std::move(label);
    f.start = std::move(start);
    return f;
}
} // namespace

FieldDef edit(std::string name, std::string label)
{
    return make(std::move(name), FieldKind::Edit, std::move(label));
}

FieldDef memo(std::string name, std::string label)
{
    return make(std::move(name), FieldKind::Memo, std::move(label));
}

FieldDef combo(std::string name, std::string label, std::vector<std::string> items)
{
    FieldDef f = make(std::move(name), FieldKind::Combo, std::move(label));
    f.items = std::move(items);
    return f;
}

FieldDef autoCombo(std::string name, std::string label, std::vector<std::string> items)
{
    FieldDef f = make(std::move(name), FieldKind::AutoCombo, std::move(label));
    f.items = std::move(items);
    return f;
}

FieldDef fontCombo(std::string name, std::string label)
{
    // Starts with Arial even where no such font is installed.
    return make(std::move(name), FieldKind::FontCombo, std::move(label), "Arial");
}

FieldDef spin(std::string name, std::string label, std::string start)
{
    return make(std::move(name), FieldKind::SpinEdit, std::move(label), std::move(start));
}

FieldDef fileLookup(std::string name, std::string label, std::string filter)
{
    FieldDef f = make(std::move(name), FieldKind::FileLookup, std::move(label));
    f.filter = std::move(filter);
    return f;
}

FieldDef colorLookup(std::string name, std::string label)
{
    return make(std::move(name), FieldKind::ColorLookup, std::move(label));
}

// A file viewer has an empty label, so no label is shown.
FieldDef fileViewer(std::string name) { return make(std::move(name), FieldKind::FileViewer, {}); }

// Tag dialogs are searched before form dialogs, so a class name present in both resolves to the
// tag table's row.
const DialogRow *findDialog(std::string_view className)
{
    for (const auto *table : {&tagDialogs(), &formDialogs()})
        for (const DialogRow &d : *table)
            if (d.className == className)
                return &d;
    return nullptr;
}

// For example, `<A NAME="{a}">{b}` gives a, then b, and a name that occurs twice is listed twice.
// A '}' with no '{' before it is plain text, and "{a{b}" yields the single name "a{b".
std::vector<std::string> templateHoles(std::string_view tmpl)
{
    std::vector<std::string> holes;
    std::size_t pos = 0;
    while ((pos = tmpl.find('{', pos)) != std::string_view::npos) {
        const std::size_t end = tmpl.find('}', pos);
        if (end == std::string_view::npos)
            throw std::invalid_argument("unclosed hole in template: " + std::string(tmpl));
        holes.emplace_back(tmpl.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
    return holes;
}

// For example, `<A NAME="{Edit1}">` with Edit1 set to "top" gives `<A NAME="top">`. The reserve
// only sizes the buffer and never limits the output.
std::string composeTemplate(std::string_view tmpl, const FieldTexts &texts)
{
    std::string out;
    out.reserve(tmpl.size() + 64);
    std::size_t pos = 0;
    while (pos < tmpl.size()) {
        const std::size_t open = tmpl.find('{', pos);
        if (open == std::string_view::npos) {
            out.append(tmpl.substr(pos));
            break;
        }
        const std::size_t close = tmpl.find('}', open);
        if (close == std::string_view::npos)
            throw std::invalid_argument("unclosed hole in template: " + std::string(tmpl));
        // Text between holes is copied verbatim. On a throw, nothing is returned, even though part
        // of the text was already built.
        out.append(tmpl.substr(pos, open - pos));
        const std::string_view name = tmpl.substr(open + 1, close - open - 1);
        const auto it = texts.find(name);
        if (it == texts.end())
            throw std::out_of_range("no field named " + std::string(name));
        out.append(it->second); // field texts are never re-read as templates
        pos = close + 1;
    }
    return out;
}

std::string composeDialog(const DialogRow &row, const FieldTexts &texts, int choice)
{
    // A row without choices uses its own template and ignores choice entirely.
    if (row.choices.empty())
        return composeTemplate(row.output, texts);
    // For example, TFrameset has two choices, so choice 2 throws out_of_range naming TFrameset.
    if (choice < 0 || choice >= int(row.choices.size()))
        throw std::out_of_range("no choice " + std::to_string(choice) + " in " + row.className);
    return composeTemplate(row.choices[std::size_t(choice)].output, texts);
}

// Every field gets an entry, even with an empty start, so any hole naming a field of the row
// resolves. emplace keeps the first of two equal names.
FieldTexts startTexts(const DialogRow &row)
{
    FieldTexts texts;
    for (const FieldDef &f : row.fields)
        texts.emplace(f.name, f.start);
    return texts;
}

// For example, "" gives "X\r\n", "A" gives "A\r\nX\r\n", and "A\r\n" also gives "A\r\nX\r\n". A
// text ending in a lone "\n" still gets a CR LF added before the line.
std::string appendLine(std::string memoText, std::string_view line)
{
    if (!memoText.empty() && !memoText.ends_with("\r\n"))
        memoText += "\r\n";
    memoText += line;
    memoText += "\r\n";
    return memoText;
}

} // namespace vq
