// The form control builders of Insert > Forms: the FORM container and the twelve controls.
#include "insert/tag_dialog_rows.h"

// Rows name only the members they set; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vq {

// The tables are laid out by hand, a row to a dialog.
// clang-format off

namespace {

// Each helper returns a fresh FieldDef with a fixed component name, so every dialog that uses
// name() has an Edit1 and its template can rely on {Edit1}.
FieldDef name() { return edit("Edit1", "Name"); }
FieldDef value() { return edit("Edit2", "Value"); }
// As ComboBox1, the alignment fills {ComboBox1} in every template that uses it. The FILE row also
// puts its Accept list beside it as ComboBox2, and each combo fills its own attribute.
FieldDef align()
{
    return combo("ComboBox1", "Align",
                 {"TOP", "MIDDLE", "RIGHT", "LEFT", "TEXTTOP", "BASELINE", "ABSMIDDLE", "ABSBOTTOM"});
}
// Both counters start at "20"; as Spin1 and Spin2 they feed the Size and MAXLENGTH attributes
// wherever they appear.
FieldDef size() { return spin("Spin1", "Size", "20"); }
FieldDef maxLength() { return spin("Spin2", "Max Length", "20"); }

// The INPUT dialogs that have only name, value and alignment.
DialogRow simpleInput(std::string cls, std::string caption, std::string strip, std::string menu,
                       std::string type, std::string builder)
{
    // The INPUT type is spliced into the template, so "RADIO" gives <INPUT TYPE="RADIO"
    // NAME="{Edit1}" VALUE="{Edit2}" ALIGN="{ComboBox1}">. The raw strings end with )~", so their
    // quotes need no escaping.
    return {.className = std::move(cls), .caption = std::move(caption), .strip = std::move(strip),
            .menu = std::move(menu), .fields = {name(), value(), align()},
            .output = "<INPUT TYPE=\"" + type + R"~(" NAME="{Edit1}" VALUE="{Edit2}" ALIGN="{ComboBox1}">)~",
            .builder = std::move(builder)};
}

// Thirteen rows in push order: the FORM container first, then the twelve controls.
std::vector<DialogRow> buildTable()
{
    std::vector<DialogRow> t;

    // Each brace name in output matches the component name of a field in the same row; {ComboBox2}
    // here is the EncType combo.
    t.push_back({.className = "TForm0", .caption = "Form", .strip = "Insert a Form Defination", .menu = "Form1",
        .fields = {
            edit("Edit1", "Action"),
            combo("ComboBox1", "Method", {"POST", "GET"}),
            edit("Edit2", "Target"),
            combo("ComboBox2", "EncType", {"application/x-www-form-urlencoded", "multipart/form-data"}),
        },
        .output = R"~(<FORM ACTION="{Edit1}" METHOD="{ComboBox1}" TARGET="{Edit2}" ENCTYPE="{ComboBox2}"></FORM>)~",
        .builder = "Knap_Form"});

    // The text field uses all five shared helpers, so its template reads Edit1, Edit2, ComboBox1,
    // Spin1 and Spin2.
    t.push_back({.className = "TFormText", .caption = "Form Text", .strip = "Insert a Form Text Field",
        .menu = "Text1",
        .fields = {name(), value(), align(), size(), maxLength()},
        .output = R"~(<INPUT TYPE="TEXT" NAME="{Edit1}" VALUE="{Edit2}" ALIGN="{ComboBox1}" Size="{Spin1}" MAXLENGTH="{Spin2}">)~",
        .builder = "Knap_FormText"});

    // The content goes between the opening and closing tags, not into an attribute; these counters
    // have no start text of their own.
    t.push_back({.className = "TFormTextArea", .caption = "Text Area", .strip = "Insert a Form Text Area",
        .menu = "Textarea1",
        .fields = {
            name(),
            spin("Spin1", "Cols"),
            spin("Spin2", "Rows"),
            combo("ComboBox1", "Wrap", {"OFF", "VIRTUAL", "PHYSICAL"}),
            memo("Memo1", "Content"),
        },
        .output = R"~(<TEXTAREA NAME="{Edit1}" COLS="{Spin1}" ROWS="{Spin2}" WRAP="{ComboBox1}">{Memo1}</TEXTAREA>)~",
        .builder = "Knap_TextArea"});

    // These rows, like Submit, Reset and Button, differ only in their names, builder and INPUT
    // type.
    t.push_back(simpleInput("TRadio", "Radio", "Insert a Form Radio", "Radio1", "RADIO", "Knap_Radio"));
    t.push_back(simpleInput("TCheckbox", "Checkbox", "Insert a Checkbox use with a Form", "Checkbox1",
                            "CHECKBOX", "Knap_Check"));

    // The fields and attributes are the same as the text field's; only TYPE differs.
    t.push_back({.className = "TPassword", .caption = "Password", .strip = "Insert a Form Password Field",
        .menu = "Password1",
        .fields = {name(), value(), align(), size(), maxLength()},
        .output = R"~(<INPUT TYPE="PASSWORD" NAME="{Edit1}" VALUE="{Edit2}" ALIGN="{ComboBox1}" Size="{Spin1}" MAXLENGTH="{Spin2}">)~",
        .builder = "Knap_Password"});

    // Edit2 is a file lookup with the all-files filter here, not a plain edit, and its text fills
    // SRC.
    t.push_back({.className = "TFormImage", .caption = "Form Image", .strip = "Insert a Form Image",
        .menu = "Image1",
        .fields = {
            name(),
            fileLookup("Edit2", "URL", std::string(kFilterAll)),
            align(),
            spin("Spin1", "Border"),
            spin("Spin2", "Width"),
            spin("Spin3", "Height"),
        },
        .output = R"~(<INPUT TYPE="IMAGE" NAME="{Edit1}" SRC="{Edit2}" ALIGN="{ComboBox1}" BORDER="{Spin1}" WIDTH="{Spin2}" HEIGHT="{Spin3}">)~",
        .builder = "Form_Image"});

    t.push_back(simpleInput("TSubMit", "Submit", "Insert a Form Submit Button", "Submit1", "SUBMIT",
                            "Knap_Submit"));
    t.push_back(simpleInput("TFormReset", "Reset", "Insert a Form Reset Button", "Reset1", "RESET",
                            "Knap_Reset"));
    t.push_back(simpleInput("TFormButton", "Button", "Insert a Form Button", "Button1", "BUTTON",
                            "Knap_Button"));

    // Some MIME types carry a trailing blank; the combo keeps it.
    t.push_back({.className = "TFormFile", .caption = "File", .strip = "Insert a Form File", .menu = "File3",
        .fields = {
            name(),
            value(),
            combo("ComboBox2", "Accept",
                  {"text/html", "text/plain", "application/msword", "application/msexcel",
                   "application/poscript", "application/x-zip-compressed", "application/pdf",
                   "application/rtf", "video/x-msvideo", "video/quicktime", "video/x-mpeg2",
                   "audio/x-pn/realaudio", "audio/x-mpeg", "audio/x-waw", "audio/x-aiff", "audio/basic",
                   "image/tiff", "image/jpeg", "image/gif ", "image/x-png", "image/x-photo-cd",
                   "image/x-MS-bmp", "image/x-rgb", "image/x-portable-pixmap ", "image/x-portable-greymap",
                   "image/x-portablebitmap"}),
            align(),
            size(),
            maxLength(),
        },
        .output = R"~(<INPUT TYPE="FILE" NAME="{Edit1}" VALUE="{Edit2}" ALIGN="{ComboBox1}" Size="{Spin1}" MAXLENGTH="{Spin2}" ACCEPT="{ComboBox2}">)~",
        .builder = "Knap_Formfile"});

    // A hidden input takes only a name and a value, so no alignment combo is made.
    t.push_back({.className = "TFormHidden", .caption = "Hidden", .strip = "Insert Hidden Form",
        .menu = "Hidden1",
        .fields = {name(), value()},
        .output = R"~(<INPUT TYPE="HIDDEN" NAME="{Edit1}" VALUE="{Edit2}">)~",
        .builder = "Form_Hidden"});

    // Size is a plain edit here, not a counter, so any text goes into SIZE. The memo supplies what
    // goes between the SELECT tags, and this is the only row that sets a hook.
    t.push_back({.className = "TFormCombobox", .caption = "Combobox", .strip = "Insert a Form Combobox",
        .menu = "Combobox1",
        .fields = {name(), edit("Edit2", "Size"), memo("Memo1", "Option")},
        .output = R"~(<SELECT NAME="{Edit1}" SIZE="{Edit2}">{Memo1}</SELECT>)~",
        .builder = "Knap_Combobox", .hook = DialogHook::NewOption});

    return t;
}

} // namespace

const std::vector<DialogRow> &formDialogs()
{
    // Built on first use and shared by every later call; the table is const and never changes
    // afterwards.
    static const std::vector<DialogRow> table = buildTable();
    return table;
}

// clang-format on

} // namespace vq
