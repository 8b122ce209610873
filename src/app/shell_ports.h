#pragma once
// The seams through which an area reaches the shell. An area's attach functions get these
// ports, never the main window or a document window, so everything a feature may touch is
// listed here. The UI services (app/ui_services.h), the error dialog (app/error_dialog.h) and
// the program folders (base/program_folders.h) are the other services an area may use.
#include "app/channel.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QTabWidget;
class QWidget;

namespace vq {

class Builders;
class MenuActions;
class PreferenceStorage;
class ShellPort;
class TPlusMemo;

// One document window as a feature sees it.
class DocumentPort {
public:
    static inline const QString Untitled = QStringLiteral("Untitled");

    // The document's model and the file it was loaded from or saved to.
    virtual TPlusMemo &memo() = 0;
    virtual QString fileName() const = 0;
    bool untitled() const { return fileName() == Untitled; }
    // Text as bytes of this document's encoding.
    virtual std::string encode(const QString &text) const = 0;
    // Inserts at the caret as one undo step.
    virtual void insertText(std::string_view bytes) = 0;
    virtual void focusEditor() = 0;
    virtual QFont editorFont() const = 0;

    // The window's menu entries by name; the speed bar's items click the same names, so an
    // entry enabled here works from the speed bar too.
    virtual MenuActions &menus() = 0;
    // The editor's context menu entries by name.
    virtual MenuActions &popupMenus() = 0;
    // The side panel's tabs and the tabs beside the editor (Editor, Preview...).
    virtual QTabWidget *sideTabs() = 0;
    virtual QTabWidget *pageTabs() = 0;
    // Parent and lifetime of the feature's widgets and connections.
    virtual QWidget *widget() = 0;

    virtual ShellPort &shell() = 0;

protected:
    ~DocumentPort() = default;
};

// What an area does on each new document window.
using DocumentFeature = std::function<void(DocumentPort &)>;

// The hidden channels of the main window, by the names other parts write them.
enum class ShellChannel {
    Memo1,
    Tag,
    Tag1,
    Tag2,
    ASP_Memo,
    DHTML_Memo,
    TempMemo,
    Go,
    Edit2,
    Memo_Project1,
    Start_Edit
};

// The main window as a feature sees it.
class ShellPort {
public:
    // Inserts into the active document; nothing happens without one.
    virtual void insertIntoActive(std::string_view bytes) = 0;
    // Dialog text as bytes of the active document's encoding (UTF-8 without a document).
    virtual std::string encodeForActive(const QString &text) const = 0;
    // The active document, or null.
    virtual DocumentPort *currentDocument() = 0;
    // A new active document window with the default page.
    virtual DocumentPort &newDocument() = 0;
    // A new active document window with the file at `path`, captioned with the full path or
    // with the file's name alone. Throws FileError; the new window then stays untitled with its
    // default page.
    enum class Caption { FullPath, FileName };
    virtual DocumentPort &openInNewDocument(const QString &path,
                                            Caption caption = Caption::FullPath) = 0;

    // Runs `feature` at the end of the creation of every later document window, in the order
    // added: how an area puts its commands, tabs and panes into the document windows.
    virtual void onEveryDocument(DocumentFeature feature) = 0;

    virtual Channel &channel(ShellChannel which) = 0;
    // The main window's own menu entries by name (its File menu while no document is open).
    virtual MenuActions &menus() = 0;
    // The builders behind the dialogs' OK buttons, by name.
    virtual Builders &builders() = 0;

    // Parent of the dialogs and of the long-lived windows.
    virtual QWidget *widget() = 0;
    // The settings window, which carries its own store (null before it exists).
    virtual QWidget *settingsWindow() = 0;
    // Where the editor's settings and the recent files are kept from now on (they live in
    // memory until this is called); they are read from it at once.
    virtual void usePreferenceStorage(std::unique_ptr<PreferenceStorage> storage) = 0;

protected:
    ~ShellPort() = default;
};

} // namespace vq
