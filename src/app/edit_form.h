#pragma once
// A document window: one text document with its editor, gutter, side panel and menus.
#include "app/channel.h"
#include "app/menu_builder.h"
#include "app/shell_ports.h"
#include "editor/plus_memo.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMenu;
class QMenuBar;
class QTabWidget;
class TPlusMemoView;
class TPlusGutter;

namespace vq {

class TFrameForm;
class TFindDialog;
class TReplaceDialog;
class MemoFind;

class TEditForm : public QWidget, public DocumentPort, private MemoListener {
    Q_OBJECT
public:
    explicit TEditForm(TFrameForm *frame);
    ~TEditForm() override;

    using DocumentPort::Untitled;

    // The document.
    QString FileName = Untitled;
    TPlusMemo PlusMemo1;
    TPlusMemo PlusMemo2; // staging buffer of "Transfer to Internet"
    TPlusMemoView *PlusMemoView1 = nullptr;
    TPlusGutter *PlusGutter1 = nullptr;
    QTabWidget *Leftside = nullptr;
    QTabWidget *PageControl2 = nullptr;

    // Hidden channels other windows write.
    Channel Tag;   // inserts at the caret, then empties itself
    Channel Edit4; // becomes the file name
    Channel Fejl;  // texts that must not be inserted

    // Menus: the window's menu bar (merged into the main window's) and the editor's context menu.
    MenuActions Menus;
    MenuActions Popup;
    QList<QMenu *> menuBarMenus() const;
    QMenu *PopupMenu1 = nullptr;
    // The find and replace dialogs, once shown (null before).
    TFindDialog *findDialog() const;
    TReplaceDialog *replaceDialog() const;

    TFrameForm *frame() const { return frame_; }

    // The document port of the features.
    TPlusMemo &memo() override { return PlusMemo1; }
    QString fileName() const override { return FileName; }
    std::string encode(const QString &text) const override;
    void insertText(std::string_view bytes) override;
    void focusEditor() override;
    QFont editorFont() const override;
    MenuActions &menus() override { return Menus; }
    MenuActions &popupMenus() override { return Popup; }
    QTabWidget *sideTabs() override { return Leftside; }
    QTabWidget *pageTabs() override { return PageControl2; }
    QWidget *widget() override { return this; }
    ShellPort &shell() override;

    // Loads `path` as this window's document; the caption becomes the name without folder.
    // Throws FileError; the window then keeps its text and already carries the name.
    void OpenFile(const QString &path);
    // Loads a file dropped or opened by path: caption and file name are the full path.
    void OpenFileFullPath(const QString &path);
    void setCaption(const QString &caption);
    QString caption() const;

    // File commands. Save returns whether the document was written.
    bool Save1Click();
    bool Saveas1Click();
    // Reads the file again in `encoding` (asking first when there are unsaved changes).
    void ReopenWithEncoding(FileEncoding encoding);
    // Saves the file in `encoding` from now on.
    bool SaveWithEncoding(FileEncoding encoding);
    // The close query: true when the window may close (nothing lost).
    bool closeQuery();
    // Skip the close query (the main window already asked).
    void setQueried(bool q) { queried_ = q; }

    // Edit commands.
    void Find1Click();
    void FindNextClick();
    void Replace1Click();
    void GoToLine1Click();
    void WordWrap1Click();
    void Signature1Click();
    void AddSignatureClick();
    void refreshDateTimeCaptions();
    void TimeStamp2Click();
    void LinkToVelquintClick();

    // Applies the settings window's boxes (colouring switches and side panel).
    void applySettings();

signals:
    void caretMoved();
    void textChanged();
    void saved();                 // the document was written to its file
    void memoPropertiesChanged(); // Overwrite, word wrap...

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MemoFind *finder_ = nullptr;
    void buildMenus();
    void buildLayout();
    void wireMenus();
    void propertiesChanged() override { emit memoPropertiesChanged(); }

    TFrameForm *frame_;
    QMenuBar *menuBar_ = nullptr;
    bool queried_ = false;
    bool findDone_ = false;
    QString lastFind_;
};

} // namespace vq
