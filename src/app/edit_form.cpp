/*
 * Builds a document window around a TPlusMemo: the memo's view with a gutter sits on a
 * bottom-tabbed page, beside a side panel of vertical tabs. Menu actions come from resource
 * tables, go into a hidden menu bar and a context popup, and are wired by name to handlers that
 * edit the memo, open, save or reopen files, and open help links. Text reaches the memo either
 * directly or through the Tag channel, whose handler inserts the bytes and then clears the
 * channel. FileName holds a path or Untitled, and every save path ends in Save1Click, which clears
 * the modified flag only when the write does not throw.
 */
#include "app/edit_form.h"

#include "app/date_time_format.h"
#include "app/error_dialog.h"
#include "app/find_dialogs.h"
#include "app/frame_form.h"
#include "app/memo_find.h"
#include "app/product.h"
#include "app/recent_files_menu.h"
#include "app/settings_form.h"
#include "app/signature_form.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "base/program_folders.h"
#include "base/text_codec.h"
#include "editor/plus_gutter.h"
#include "editor/plus_memo_view.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

namespace vq {

namespace {
// Help and the web links open in the desktop's browser, which may be missing.
void openInBrowser(const QUrl &url)
{
    // Only a false return from openUrl is reported; the message shows the URL in its display form.
    if (!ui().openUrl(url))
        ui().message(QStringLiteral("No program could be started to show %1.\nThe desktop names "
                                    "none for it (xdg-open).")
                         .arg(url.toDisplayString()),
                     QString::fromLatin1(product::name), MessageKind::Warning);
}
} // namespace

TEditForm::TEditForm(TFrameForm *frame) : QWidget(nullptr), frame_(frame)
{
    setObjectName("EditForm");
    // Closing deletes the form, which runs the destructor that detaches it from the memo.
    setAttribute(Qt::WA_DeleteOnClose);
    PlusMemo1.SetText(product::defaultPage());
    // The order matters: buildMenus connects to PlusMemoView1, which buildLayout creates, and
    // wireMenus needs both menu sets that buildMenus loads.
    buildLayout();
    buildMenus();
    wireMenus();

    // The text is copied before clear() replaces the channel's buffer. clear() then re-enters this
    // handler once with empty text, and the inner clear() finds nothing to change, so the chain
    // stops.
    Tag.onChange = [this](Channel &c) {
        const std::string text = c.text();
        insertText(text);
        c.clear();
    };
    // The handler runs only when Edit4's text changes, which is why OpenFileFullPath also assigns
    // FileName itself.
    Edit4.onChange = [this](Channel &c) { FileName = QString::fromStdString(c.text()); };

    PlusMemo1.addListener(this);
    PlusMemo1.OnSelMove = [this] { emit caretMoved(); };
    PlusMemo1.OnChange = [this] { emit textChanged(); };

    // Other features attach to this window here, after menus and channels exist and before
    // settings, the name and the signature are applied.
    frame_->attachDocumentFeatures(*this);

    // Creation, in order: colouring and side panel from the settings, name, date captions,
    // stored signature.
    applySettings();
    FileName = Untitled;
    // Clearing the flag after the default page and the settings are in place means an untouched
    // new window closes without asking to save.
    PlusMemo1.SetModified(false);
    setCaption(Untitled);
    refreshDateTimeCaptions();
    if (TSignature *signature = frame_->Signature)
        guarded([signature] { signature->loadStored(); });
}

TEditForm::~TEditForm()
{
    // The view listens to the memo, a member that dies before the child widgets do.
    delete PlusMemoView1;
    // Clearing the callbacks stops later memo events from reaching a form that is being destroyed.
    PlusMemo1.removeListener(this);
    PlusMemo1.OnSelMove = nullptr;
    PlusMemo1.OnChange = nullptr;
}

void TEditForm::buildLayout()
{
    resize(706, 457);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);

    Leftside = new QTabWidget;
    Leftside->setObjectName("Leftside");
    // A vertical tab list down the panel's outer edge: at the bottom, five tabs needed twice the
    // panel's width and hid behind scroll arrows.
    Leftside->setTabPosition(QTabWidget::West);
    // Without eliding, vertical tab captions show in full.
    Leftside->tabBar()->setElideMode(Qt::ElideNone);
    Leftside->setMinimumWidth(60);

    PlusMemo1.SetRuleSet(ruleSetA());
    PlusMemoView1 = new TPlusMemoView(PlusMemo1);
    PlusMemoView1->setObjectName("PlusMemo1");
    PlusMemoView1->setContextMenuPolicy(Qt::CustomContextMenu);
    PlusGutter1 = new TPlusGutter;
    PlusGutter1->setObjectName("PlusGutter1");
    PlusGutter1->setPlusMemo(PlusMemoView1);

    auto *editorPage = new QWidget;
    auto *editorLayout = new QHBoxLayout(editorPage);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    editorLayout->addWidget(PlusGutter1);
    editorLayout->addWidget(PlusMemoView1, 1);

    PageControl2 = new QTabWidget;
    PageControl2->setObjectName("PageControl2");
    PageControl2->setTabPosition(QTabWidget::South);
    PageControl2->addTab(editorPage, QStringLiteral("Editor"));

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setHandleWidth(3);
    splitter->addWidget(Leftside);
    splitter->addWidget(PageControl2);
    splitter->setStretchFactor(1, 1);
    // Only the editor side stretches, so resizing the window keeps the panel's width; 161 plus 545
    // equals the form's initial width of 706.
    splitter->setSizes({161, 545});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // Focus given to the form passes on to the editor view.
    setFocusProxy(PlusMemoView1);

    // Nodes of the side panel's tag trees dragged onto the editor insert at the caret the text
    // the tree offers for them ("dropText"; empty for a heading).
    PlusMemoView1->acceptDragFrom = [](QObject *source) {
        // Any source that has a dropText property may drop, even an empty one; an empty text is
        // then ignored below.
        return source->property("dropText").isValid();
    };
    connect(PlusMemoView1, &TPlusMemoView::dragDropRequested, this, [this](QObject *source) {
        const QString text = source->property("dropText").toString();
        // The dropped QString is encoded with the memo's codec, because insertText takes bytes.
        if (!text.isEmpty())
            insertText(PlusMemo1.codec().encode(text));
    });
}

void TEditForm::buildMenus()
{
    menuBar_ = new QMenuBar(this);
    // The bar is never shown; its menus exist for their actions and are handed out through
    // menuBarMenus.
    menuBar_->setNativeMenuBar(false);
    menuBar_->hide();
    Menus = buildMenuBar(menuBar_, loadMenuTable(":/menus/edit_form.menu"), this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Popup = buildMenu(PopupMenu1, loadMenuTable(":/menus/edit_form_popup.menu"), this);
    connect(PlusMemoView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // pos arrives in viewport coordinates, so it is mapped from the viewport and not from the
        // view.
        PopupMenu1->popup(PlusMemoView1->viewport()->mapToGlobal(pos));
    });
    // Captions are rebuilt each time the date submenu opens, so each entry shows the current
    // moment in its format.
    if (QMenu *dates = Popup.menu("InsertDateTime1"))
        connect(dates, &QMenu::aboutToShow, this, &TEditForm::refreshDateTimeCaptions);
}

QList<QMenu *> TEditForm::menuBarMenus() const
{
    QList<QMenu *> menus;
    // Only top-level entries that carry a submenu are collected; plain actions are skipped.
    for (QAction *a : menuBar_->actions())
        if (a->menu())
            menus << a->menu();
    return menus;
}

void TEditForm::wireMenus()
{
    // Connects one handler to an entry of the bar and an entry of the popup; an empty name skips
    // that side.
    auto both = [this](const QString &menuName, const QString &popupName, std::function<void()> f) {
        if (!menuName.isEmpty())
            Menus.on(menuName, f);
        if (!popupName.isEmpty())
            Popup.on(popupName, f);
    };
    TPlusMemo &m = PlusMemo1;
    // File
    Menus.on("New1", [this] { frame_->New1Click(); });
    Menus.on("Open1", [this] { frame_->Open1Click(); });
    Menus.on("Save1", [this] { Save1Click(); });
    Menus.on("Saveas1", [this] { Saveas1Click(); });
    keepRecentFilesMenu(
        Menus.menu("Reopen1"), Menus.action("ReopenEmpty1"),
        [this] { return frame_->recentFiles().paths(); },
        [this](const QString &path) { frame_->openRecent(path); });
    // Each encoding gets a save entry and a reopen entry, named by a prefix plus the encoding's
    // key.
    for (FileEncoding e : fileEncodings()) {
        const QString key = QString::fromLatin1(encodingKey(e));
        Menus.on("SaveIn" + key, [this, e] { SaveWithEncoding(e); });
        Menus.on("ReopenIn" + key, [this, e] { ReopenWithEncoding(e); });
    }
    // Both lists tick the file's encoding; only a file on disk can be read again.
    struct EncodingMenu {
        const char *menu, *prefix;
        bool needsFile;
    };
    for (const EncodingMenu m : {EncodingMenu{"SaveWithEncoding1", "SaveIn", false},
                                 EncodingMenu{"ReopenWithEncoding1", "ReopenIn", true}}) {
        connect(Menus.menu(m.menu), &QMenu::aboutToShow, this, [this, m] {
            for (FileEncoding e : fileEncodings()) {
                QAction *a = Menus.action(m.prefix + QString::fromLatin1(encodingKey(e)));
                a->setChecked(PlusMemo1.fileEncoding() == e);
                if (m.needsFile)
                    a->setEnabled(FileName != Untitled);
            }
        });
    }
    both("Close1", "CloseDocument1",
         [this] { parentWidget() ? parentWidget()->close() : close(); });
    Menus.on("CloseAll1", [this] { frame_->Button_CloseAllClick(); });
    Menus.on("Exit1", [this] { frame_->close(); });
    // Edit
    both("Undo1", "Undo1", [&m] { m.Undo(); });
    both("Redo1", "Redo1", [&m] { m.Redo(); });
    finder_ = new MemoFind(PlusMemo1, this);
    // Find Next starts disabled and is enabled by the first successful find, which also returns
    // focus to the editor.
    finder_->onFound = [this] {
        PlusMemoView1->setFocus();
        Menus.action("FindNext1")->setEnabled(true);
    };
    Menus.on("Find1", [this] { Find1Click(); });
    Menus.on("FindNext1", [this] { FindNextClick(); });
    Menus.action("FindNext1")->setEnabled(false);
    Menus.on("Replace1", [this] { Replace1Click(); });
    Menus.on("GoToLine1", [this] { GoToLine1Click(); });
    both("Cut1", "Cut1", [&m] { m.CutToClipboard(); });
    both("Copy1", "Copy1", [&m] { m.CopyToClipboard(); });
    both("Paste1", "Paste1", [&m] { m.PasteFromClipboard(); });
    Menus.on("Delete1", [&m] { m.ClearSelection(); });
    Menus.on("Selectall1", [&m] { m.SelectAll(); });
    Menus.on("Wordwrap1", [this] { WordWrap1Click(); });
    // The breaks the file is saved with; the menu ticks the document's own.
    const std::pair<const char *, LineBreak> breakStyles[] = {{"BreaksCrLf1", LineBreak::CrLf},
                                                              {"BreaksLf1", LineBreak::Lf},
                                                              {"BreaksCr1", LineBreak::Cr}};
    for (const auto &[name, style] : breakStyles)
        Menus.on(name, [&m, style = style] { m.SetLineBreak(style); });
    // breakStyles is captured by value because the local array ends with wireMenus, while the
    // handler lives on.
    connect(Menus.menu("LineBreaks1"), &QMenu::aboutToShow, this, [this, breakStyles] {
        for (const auto &[name, style] : breakStyles)
            Menus.action(name)->setChecked(PlusMemo1.lineBreak() == style);
    });
    // Insert
    Menus.on("LinktoVelquint1", [this] { LinkToVelquintClick(); });
    Popup.on("LinkToVelquint2", [this] { LinkToVelquintClick(); });
    Menus.on("TimeStamp2", [this] { TimeStamp2Click(); });
    Menus.on("Signature1", [this] { Signature1Click(); });
    Popup.on("EditSignature1", [this] { Signature1Click(); });
    Popup.on("AddSignature1", [this] { AddSignatureClick(); });
    // Eleven popup entries, one per entry format; choosing one sends its current caption, encoded,
    // through Tag, whose handler inserts it at the caret.
    for (int i = 1; i <= 11; ++i) {
        const QString name = QStringLiteral("Mydate%1").arg(i);
        Popup.on(name, [this, name] {
            Tag.setText(PlusMemo1.codec().encode(Popup.action(name)->text()));
        });
    }
    // Settings and Help
    Menus.on("Settings2", [this] { ui().exec(frame_->Settings); });
    Menus.on("Content1", [] {
        // The help ships read-only: a program folder of the user's own may not hold it.
        const QString help = ProgramFolders::dataFile(QStringLiteral("Help/index.htm"));
        // An empty path means the file was found in neither place.
        if (help.isEmpty())
            ui().message(QStringLiteral("The help file \"Help/index.htm\" was not found in %1 "
                                        "nor among the program's installed files.")
                             .arg(ProgramFolders::home()),
                         QString::fromLatin1(product::name), MessageKind::Warning);
        else
            openInBrowser(QUrl::fromLocalFile(help));
    });
    Menus.on("Homepage1", [] { openInBrowser(QUrl(product::homePage())); });
    int count = 0;
    // usefulLinks returns the array and reports its length through count; a link whose menu name
    // the table lacks is left unwired.
    const product::HelpLink *links = product::usefulLinks(&count);
    for (int i = 0; i < count; ++i) {
        const QString url = QString::fromLatin1(links[i].url);
        if (Menus.contains(links[i].menuName))
            Menus.on(links[i].menuName, [url] { openInBrowser(QUrl(url)); });
    }
    Menus.on("About1", [] {
        ui().message(QStringLiteral("Velquint 5\nAn editor for hand-written web pages.\n\n") +
                         product::homePage(),
                     QStringLiteral("About Velquint 5"));
    });
}

// The bytes must already be in the memo's encoding; callers with a QString go through encode.
void TEditForm::insertText(std::string_view bytes) { PlusMemo1.InsertText(bytes); }

std::string TEditForm::encode(const QString &text) const { return PlusMemo1.codec().encode(text); }

void TEditForm::focusEditor() { PlusMemoView1->setFocus(); }

QFont TEditForm::editorFont() const { return PlusMemoView1->font(); }

ShellPort &TEditForm::shell() { return *frame_; }

void TEditForm::setCaption(const QString &caption) { setWindowTitle(caption); }
QString TEditForm::caption() const { return windowTitle(); }

// The name is taken only once the file is loaded: a window whose load failed must not carry
// the name, or Save would overwrite the file with whatever the window holds.
void TEditForm::OpenFile(const QString &path)
{
    PlusMemo1.LoadFromFile(path.toStdString());
    FileName = path;
    setCaption(QFileInfo(path).fileName());
    // The caret goes to the start, and clearing Modified after the load keeps closeQuery from
    // asking about an untouched file.
    PlusMemo1.SetSelStart(0);
    PlusMemo1.SetModified(false);
    frame_->rememberFile(path);
}

void TEditForm::OpenFileFullPath(const QString &path)
{
    // Unlike OpenFile, this shows the full path as the caption, also passes the path through
    // Edit4, and leaves the caret where the load put it.
    PlusMemo1.LoadFromFile(path.toStdString());
    Edit4.setText(path.toStdString());
    FileName = path; // also when Edit4 already held this path
    PlusMemo1.SetModified(false);
    setCaption(path);
    frame_->rememberFile(path);
}

void TEditForm::ReopenWithEncoding(FileEncoding encoding)
{
    // An untitled window has no file to read again.
    if (FileName == Untitled)
        return;
    // Only a modified text asks first; any answer but Yes, Cancel included, leaves the window
    // unchanged.
    if (PlusMemo1.Modified() &&
        ui().askYesNoCancel(QStringLiteral("Discard the changes to %1 and read it again as %2?")
                                .arg(FileName, QString::fromLatin1(encodingName(encoding))),
                            QStringLiteral("Velquint 5")) != Answer::Yes)
        return;
    PlusMemo1.LoadFromFile(FileName.toStdString(), encoding);
    PlusMemo1.SetSelStart(0);
    PlusMemo1.SetModified(false);
}

bool TEditForm::SaveWithEncoding(FileEncoding encoding)
{
    // The encoding is set before the save so the write uses it; it stays set even when a Save As
    // dialog is cancelled.
    PlusMemo1.SetFileEncoding(encoding);
    return Save1Click();
}

bool TEditForm::Save1Click()
{
    // An untitled window asks for a name; Saveas1Click then returns here with the chosen name.
    if (FileName == Untitled)
        return Saveas1Click();
    try {
        PlusMemo1.SaveToFile(FileName.toStdString());
    } catch (const std::exception &e) {
        // After a failed write the text stays marked modified, so closing still asks about saving.
        reportError(e);
        return false;
    }
    PlusMemo1.SetModified(false);
    frame_->rememberFile(FileName);
    emit saved();
    return true;
}

bool TEditForm::Saveas1Click()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Save As");
    request.fileName = FileName;
    request.filter =
        QStringLiteral("HTML Files|*.htm;*.html|ASP Files|*.asp|HTX Files|*.htx|All Files|*.*");
    request.defaultSuffix = QStringLiteral("htm");
    // Without a chosen name, FileName and the caption stay as they were.
    const std::optional<QString> chosen = ui().saveFile(request);
    if (!chosen)
        return false;
    // FileName and the caption change before the write, so they keep the new name even if the
    // write then fails.
    FileName = withDefaultSuffix(*chosen, request.defaultSuffix);
    setCaption(QFileInfo(FileName).fileName());
    return Save1Click();
}

bool TEditForm::closeQuery()
{
    // An unmodified text closes without asking, and so does any form whose queried_ is set.
    if (queried_ || !PlusMemo1.Modified())
        return true;
    switch (ui().askYesNoCancel(QStringLiteral("Save changes to %1?").arg(FileName),
                                QStringLiteral("Velquint 5"))) {
    case Answer::Cancel: return false;
    case Answer::No: return true;
    // Save1Click may itself ask for a name; when that is cancelled or the write throws, false
    // keeps the window open.
    case Answer::Yes:
        // Keep the window, and the text, when the save did not happen.
        return Save1Click();
    }
    // Reached only by an answer outside the three cases, and it keeps the window.
    return false;
}

void TEditForm::closeEvent(QCloseEvent *event)
{
    if (closeQuery())
        event->accept();
    else
        event->ignore();
}

void TEditForm::Find1Click() { finder_->find(); }
void TEditForm::FindNextClick() { finder_->findNext(); }
void TEditForm::Replace1Click() { finder_->replace(); }
TFindDialog *TEditForm::findDialog() const { return finder_->findDialog(); }
TReplaceDialog *TEditForm::replaceDialog() const { return finder_->replaceDialog(); }

void TEditForm::GoToLine1Click()
{
    // The suggested value is the caret's line counted from 1.
    const std::optional<QString> line =
        ui().input(QStringLiteral("Go To Line"), QStringLiteral("Line number:"),
                   QString::number(PlusMemo1.CaretLine() + 1));
    // Cancel or blank input does nothing.
    if (!line || line->trimmed().isEmpty())
        return;
    bool ok = false;
    const long long n = line->trimmed().toLongLong(&ok);
    // The Go channel counts display lines from 0; people count from 1.
    frame_->Go.clear();
    frame_->Go.setText(ok ? std::to_string(std::max(0LL, n - 1)) : line->toStdString());
}

void TEditForm::WordWrap1Click()
{
    // With wrapping on, only a vertical scroll bar is needed.
    const bool on = !PlusMemo1.WordWrap();
    PlusMemo1.SetWordWrap(on);
    PlusMemo1.SetScrollBars(on ? TScrollStyle::ssVertical : TScrollStyle::ssBoth);
    Menus.action("Wordwrap1")->setChecked(on);
}

void TEditForm::Signature1Click() { ui().exec(frame_->Signature); }

// Runs the signature dialog's OK without showing the dialog.
void TEditForm::AddSignatureClick() { frame_->Signature->OkClick(); }

void TEditForm::refreshDateTimeCaptions()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QStringList &formats = dateTimeEntryFormats();
    for (int i = 0; i < formats.size(); ++i) {
        const QString name = QStringLiteral("Mydate%1").arg(i + 1);
        if (Popup.contains(name))
            Popup.action(name)->setText(formatDateTime(formats[i], now));
    }
}

void TEditForm::TimeStamp2Click()
{
    // The prefix goes in as plain bytes; only the date part goes through the memo's codec.
    insertText("Last updated " +
               PlusMemo1.codec().encode(formatDateTime("ddddd", QDateTime::currentDateTime())));
}

// The footer is followed by a CR LF line break.
void TEditForm::LinkToVelquintClick() { insertText(product::generatedByFooter() + "\r\n"); }

void TEditForm::applySettings()
{
    TSettings *s = frame_->Settings;
    // Without a settings form, the memo keeps its defaults.
    if (!s)
        return;
    // The keyword setting switches on both keyword colouring and start/stop key colouring.
    PlusMemo1.SetApplyKeyWords(s->keyword());
    PlusMemo1.SetApplyStartStopKeys(s->keyword());
    Leftside->setVisible(s->leftPanel());
    const EditorPreferences p = s->preferences();
    const QFont font = editorFontFor(p);
    // The font is set only when it differs from the view's current one.
    if (PlusMemoView1->font() != font)
        PlusMemoView1->setFont(font);
    PlusMemoView1->setTabWidth(p.tabWidth);
    PlusMemoView1->setKeepIndentation(p.keepIndentation);
}

} // namespace vq
