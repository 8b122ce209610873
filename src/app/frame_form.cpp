/*
 * The main window: an MDI area of document windows, a configurable speed bar above it, a
 * fixed-height status row below, and a menu bar that swaps in the active document's menus. Other
 * windows talk to it through named Channel objects, whose onChange handlers insert text into or
 * act on the active document. A file system watcher notices a plugin.vql file in the home folder
 * and feeds it through Memo1. Every document comes from createDocument, which wires its signals to
 * mergeMenus, updateAvailability and updateStatus, the three refreshes run whenever the set or
 * choice of documents changes.
 */
#include "app/frame_form.h"

#include "app/areas.h"
#include "app/edit_form.h"
#include "app/error_dialog.h"
#include "app/recent_files_menu.h"
#include "app/settings_form.h"
#include "app/signature_form.h"
#include "app/speed_bar_items.h"
#include "app/startup_form.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "base/program_folders.h"
#include "editor/plus_memo_view.h"
#include "widgets/speed_bar.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace vq {

namespace {
// Only dropped files with one of these suffixes open; the constructor copies the list into Memo4,
// which dropFiles checks without regard to case.
const char *const kDropExtensions[] = {
    ".txt",  ".ini", ".log", ".inf",  ".asa",   ".asp",  ".cdf", ".cfm",
    ".cfml", ".cgi", ".css", ".dbm",  ".hdm",   ".hdml", ".htm", ".html",
    ".java", ".js",  ".pl",  ".shtm", ".shtml", ".vtm",  ".xml",
};

// A label of fixed size (at least `width`, and wide enough for `widest`): its text changes on
// every keystroke, and a label that may change size makes the whole window lay itself out again.
QLabel *statusLabel(const QString &text, const char *name, int width = 0,
                    const QString &widest = {})
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    if (width) {
        // The width is max(width, advance of widest + 6); for LblOffset that is 60, or the width
        // of "000000000" plus 6 if that is more. With width 0 the label keeps a free size, as
        // LblProgress does.
        const int needed = l->fontMetrics().horizontalAdvance(widest.isEmpty() ? text : widest) + 6;
        l->setFixedSize(std::max(width, needed), l->sizeHint().height());
    }
    return l;
}
} // namespace

TFrameForm::TFrameForm()
{
    setObjectName("FrameForm");
    setWindowTitle(QStringLiteral("Velquint 5"));
    setAcceptDrops(true);
    for (const char *ext : kDropExtensions)
        Memo4 << QString::fromLatin1(ext);

    MdiArea = new QMdiArea;
    MdiArea->setObjectName("ClientArea");
    MdiArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MdiArea->setLineWidth(2);
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(MdiArea, &QMdiArea::subWindowActivated, this, &TFrameForm::documentActivated);

    buildSpeedBar();
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(SpeedBar1);
    layout->addWidget(MdiArea, 1);
    setCentralWidget(central);
    buildStatusPanel();
    buildMenus();

    // Until usePreferenceStorage replaces it, preferences live only in memory, so recent files and
    // settings start empty.
    preferences_ = std::make_unique<MemoryPreferenceStorage>();
    Settings = new TSettings(this);
    connect(Settings, &TSettings::changed, this, &TFrameForm::settingsChanged);
    Signature = new TSignature(this);
    Signature->insert = [this](const QString &text) {
        // The text is encoded with the active document's codec (or a default one) before it goes
        // into Memo1.
        Memo1.setText(encodeForActive(text));
        Memo1.clear();
    };

    wireChannels();

    pluginTimer_ = new QTimer(this);
    pluginTimer_->setSingleShot(true);
    pluginTimer_->setInterval(50); // let the writer finish before the file is read
    connect(pluginTimer_, &QTimer::timeout, this,
            [this] { guarded([this] { checkPluginFile(); }); });
    // The watcher restarts the single-shot timer both on changes to the home folder and, once
    // checkPluginFile adds it, on changes to plugin.vql itself; a burst of events leads to one
    // read 50 ms after the last.
    pluginWatcher_ = new QFileSystemWatcher(this);
    pluginWatcher_->addPath(ProgramFolders::home());
    connect(pluginWatcher_, &QFileSystemWatcher::directoryChanged, pluginTimer_,
            qOverload<>(&QTimer::start));
    connect(pluginWatcher_, &QFileSystemWatcher::fileChanged, pluginTimer_,
            qOverload<>(&QTimer::start));

    startTimer_ = new QTimer(this);
    startTimer_->setSingleShot(true);
    // The welcome window appears one second after start unless cancelStartup stops this timer
    // first.
    startTimer_->setInterval(1000);
    connect(startTimer_, &QTimer::timeout, this, &TFrameForm::showStartup);
    startTimer_->start();

    // First start (a stored size replaces this): wide enough for the speed bar's items on one
    // row where the screen allows, centred.
    const QRect screenArea = screen()->availableGeometry();
    const int width =
        std::min(std::max(847, SpeedBar1->sizeHint().width() + 8), screenArea.width());
    resize(width, 482 + 33 + 21 + menuBar()->sizeHint().height());
    // Moves the window's own centre onto the centre of the screen's available area.
    move(screenArea.center() - rect().center());
    attachAreas(*this);
    updateAvailability();
    updateStatus();
    // A first check picks up a plugin file left from before start, though checkPluginFile holds it
    // until a document is active.
    pluginTimer_->start();
}

TFrameForm::~TFrameForm()
{
    // The children die after this object; they must not call back into it.
    MdiArea->disconnect(this);
    // Each subwindow and its document are disconnected too, so signals they emit while being torn
    // down do not reach this half-destroyed window.
    for (QMdiSubWindow *w : MdiArea->subWindowList()) {
        w->disconnect(this);
        if (w->widget())
            w->widget()->disconnect(this);
    }
}

void TFrameForm::buildSpeedBar()
{
    SpeedBar1 = new SpeedBar;
    SpeedBar1->setObjectName("SpeedBar1");
    QList<SpeedBarItem> items;
    for (const SpeedItemSpec &s : speedBarItems())
        items.append({s.name, s.section, s.caption, s.buttonText, s.shown});
    SpeedBar1->setItems(items);
    SpeedBar1->execDialog = [](QDialog *d) { return ui().exec(d); };
    // The saved arrangement is read from velquint5.ini under the TFrameFormSpeedBar1 section;
    // closeEvent writes it back under the same name.
    SpeedBar1->restoreLayout(speedBarIniPath(), QStringLiteral("TFrameFormSpeedBar1"));
    connect(SpeedBar1, &SpeedBar::itemClicked, this,
            [this](const QString &name) { guarded([&] { speedItemClicked(name); }); });
}

QString TFrameForm::speedBarIniPath() const { return ProgramFolders::configFile("velquint5.ini"); }

void TFrameForm::buildStatusPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName("PanStatus");
    panel->setFixedHeight(21);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    // Each label is sized for its widest expected text, such as "OVERWRITE" for LblOverwrite, so
    // changing numbers never resize it.
    LblOffset = statusLabel("0", "LblOffset", 60, "000000000");
    LblPar = statusLabel("0", "LblPar", 40, "0000000");
    LblLine = statusLabel("0", "LblLine", 40, "0000000");
    LblCol = statusLabel("0", "LblCol", 40, "0000000");
    LblProgress = statusLabel("formatting 75%", "LblProgress");
    LblProgress->hide();
    LblOverwrite = statusLabel("INSERT", "LblOverwrite", 80, "OVERWRITE");
    LblOverwrite->setAlignment(Qt::AlignCenter);
    LblOverwrite->setFrameShape(QFrame::StyledPanel);
    LblOverwrite->setCursor(Qt::PointingHandCursor);
    // The label acts as a button: eventFilter turns a mouse release on it into LblOverwriteClick.
    LblOverwrite->installEventFilter(this);
    LblEncoding = statusLabel("", "LblEncoding", 90, "Windows-1252");
    LblEncoding->setAlignment(Qt::AlignCenter);
    LblBreaks = statusLabel("", "LblBreaks", 50, "CR LF");
    LblBreaks->setAlignment(Qt::AlignCenter);
    LblBreaks->setToolTip(QStringLiteral("Line breaks the file is saved with (Edit, Line Breaks)"));
    Hint_Label = new QLabel; // stretches: its width is what the window has left
    Hint_Label->setObjectName("Hint_Label");
    Hint_Label->setMinimumWidth(300);
    // Widgets added through field go into documentStatus_ and are hidden together when no document
    // is active; LblProgress and Hint_Label are added directly and keep their own visibility.
    auto field = [&](QWidget *w) {
        row->addWidget(w);
        documentStatus_ << w;
    };
    field(new QLabel("offset:"));
    field(LblOffset);
    row->addWidget(LblProgress);
    field(new QLabel("parag:"));
    field(LblPar);
    field(new QLabel("line:"));
    field(LblLine);
    field(new QLabel("col:"));
    field(LblCol);
    field(LblOverwrite);
    field(LblEncoding);
    field(LblBreaks);
    row->addWidget(Hint_Label, 1);
    auto *bar = new QWidget;
    auto *barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(panel);
    // Relies on the QVBoxLayout the constructor set on the central widget, so this must run after
    // setCentralWidget.
    static_cast<QVBoxLayout *>(centralWidget()->layout())->addWidget(bar);
}

void TFrameForm::buildMenus()
{
    // The hidden bar only holds this window's menus; mergeMenus moves single menus from it into
    // the visible menu bar.
    ownMenus_ = new QMenuBar(this);
    ownMenus_->hide();
    Menus = buildMenuBar(ownMenus_, loadMenuTable(":/menus/frame_form.menu"), this);
    Menus.on("New1", [this] { New1Click(); });
    Menus.on("Open1", [this] { Open1Click(); });
    // Writing "0" makes New run Start1Click (see New1Click).
    Menus.on("CloseSharedBorderorTheme1", [this] { Start_Edit.setText("0"); });
    Menus.on("Exit1", [this] { close(); });
    Menus.on("Tile1", [this] { MdiArea->tileSubWindows(); });
    Menus.on("Cascade1", [this] { MdiArea->cascadeSubWindows(); });
    Menus.on("Arrangeicons1", [this] {
        // Minimised windows line up along the bottom edge.
        int x = 0;
        for (QMdiSubWindow *w : MdiArea->subWindowList())
            if (w->isMinimized()) {
                w->move(x, MdiArea->viewport()->height() - w->height());
                x += w->width();
            }
    });
    Menus.on("MinimizeAll1", [this] {
        const QList<QMdiSubWindow *> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
        // Minimises in reverse creation order, newest first.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            (*it)->showMinimized();
    });
    // The window list is rebuilt each time the menu opens, so it matches the subwindows of that
    // moment.
    connect(Menus.menu("Window1"), &QMenu::aboutToShow, this, &TFrameForm::fillWindowMenu);
    keepRecentFilesMenu(
        Menus.menu("Reopen1"), Menus.action("ReopenEmpty1"), [this] { return recent_.paths(); },
        [this](const QString &path) { openRecent(path); });
    mergeMenus();
}

void TFrameForm::mergeMenus()
{
    QMenuBar *bar = menuBar();
    // clear removes the menus' entries from the bar; the menus themselves are added again below.
    bar->clear();
    TEditForm *doc = activeDocument();
    if (doc) {
        // With a document active its own menus come first; without one only this window's File
        // menu shows; Window is always last.
        for (QMenu *m : doc->menuBarMenus())
            bar->addMenu(m);
    } else {
        bar->addMenu(Menus.menu("File1"));
    }
    bar->addMenu(Menus.menu("Window1"));
    giveMnemonics(bar);
}

void TFrameForm::fillWindowMenu()
{
    QMenu *menu = Menus.menu("Window1");
    // Entries from the last opening carry the windowList property and are deleted, leaving the
    // menu's fixed entries.
    for (QAction *a : menu->actions())
        if (a->property("windowList").toBool())
            delete a;
    const QList<QMdiSubWindow *> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    QAction *sep = menu->addSeparator();
    sep->setProperty("windowList", true);
    int n = 0;
    for (QMdiSubWindow *w : windows) {
        // Numbered from 1 with an ampersand mnemonic: the second window, titled "a.htm", reads "&2
        // a.htm".
        QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
        a->setProperty("windowList", true);
        a->setCheckable(true);
        a->setChecked(w == MdiArea->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { MdiArea->setActiveSubWindow(w); });
    }
}

void TFrameForm::wireChannels()
{
    auto insertAndEmpty = [this](Channel &c) {
        // The text is copied before clear, so the insertion never sees an emptied channel; Memo1,
        // Tag, Tag1 and Tag2 each insert a write once, then empty themselves.
        const std::string text = c.text();
        insertIntoActive(text);
        c.clear();
    };
    Memo1.onChange = insertAndEmpty;
    Tag.onChange = insertAndEmpty;
    Tag1.onChange = insertAndEmpty;
    Tag2.onChange = insertAndEmpty;
    // ASP_Memo and DHTML_Memo keep their text after inserting it.
    ASP_Memo.onChange = [this](Channel &c) { insertIntoActive(c.text()); };
    DHTML_Memo.onChange = [this](Channel &c) { insertIntoActive(c.text()); };
    // TempMemo replaces the whole text of the active document and leaves it marked unmodified.
    TempMemo.onChange = [this](Channel &c) {
        if (TEditForm *doc = activeDocument()) {
            doc->PlusMemo1.SetText({});
            doc->PlusMemo1.InsertText(c.text());
            doc->PlusMemo1.SetModified(false);
        }
    };
    Go.onChange = [this](Channel &c) {
        if (c.text().empty())
            return;
        bool ok = false;
        const long long n = QString::fromStdString(c.text()).trimmed().toLongLong(&ok);
        if (!ok)
            throw std::runtime_error("'" + c.text() + "' is not a valid integer value");
        if (TEditForm *doc = activeDocument()) {
            doc->PlusMemo1.GoToLine(n);
            doc->PlusMemo1.ScrollToCaret();
            doc->PlusMemoView1->setFocus();
        }
    };
}

TEditForm *TFrameForm::activeDocument() const
{
    QMdiSubWindow *w = MdiArea->activeSubWindow();
    // activeSubWindow is null while the main window itself is inactive; currentSubWindow still
    // names the last document, so menus and status keep following it.
    if (!w)
        w = MdiArea->currentSubWindow();
    // qobject_cast gives null for a subwindow holding anything but a TEditForm.
    return w ? qobject_cast<TEditForm *>(w->widget()) : nullptr;
}

QList<TEditForm *> TFrameForm::documents() const
{
    QList<TEditForm *> docs;
    for (QMdiSubWindow *w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *doc = qobject_cast<TEditForm *>(w->widget()))
            docs << doc;
    return docs;
}

TEditForm *TFrameForm::createDocument()
{
    auto *doc = new TEditForm(this);
    if (Settings && Settings->preferences().newDocumentsLf) {
        TPlusMemo &m = doc->PlusMemo1;
        // The line-break choice does not count as an edit: the modified flag is saved first and
        // restored afterwards.
        const bool modified = m.Modified();
        m.SetLineBreak(LineBreak::Lf);
        m.SetModified(modified);
    }
    QMdiSubWindow *window = MdiArea->addSubWindow(doc);
    // Closing the subwindow destroys it with its document, which fires the destroyed handler
    // below.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The window's own Close also answers Ctrl+W, which made the menu's Ctrl+W ambiguous (and
    // so dead); the menu entry closes the same window, Ctrl+F4 stays here.
    for (QAction *a : window->systemMenu()->actions()) {
        QList<QKeySequence> keys = a->shortcuts();
        // removeAll returns how many it removed, so only actions that had Ctrl+W get new
        // shortcuts.
        if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)))
            a->setShortcuts(keys);
    }
    connect(doc, &TEditForm::caretMoved, this, [this, doc] {
        // Background documents' signals are ignored; the status row shows only the active one.
        if (doc == activeDocument())
            updateStatus();
    });
    connect(doc, &TEditForm::memoPropertiesChanged, this, [this, doc] {
        if (doc == activeDocument())
            updateStatus();
    });
    connect(window, &QObject::destroyed, this, [this] {
        // Deferred to the next event-loop turn, so the refreshes run after the subwindow has gone
        // from the area.
        QTimer::singleShot(0, this, [this] {
            mergeMenus();
            updateAvailability();
            updateStatus();
        });
    });
    window->showMaximized();
    MdiArea->setActiveSubWindow(window);
    // Focus goes to the editor view, so typing starts in the new document.
    doc->PlusMemoView1->setFocus();
    mergeMenus();
    updateAvailability();
    updateStatus();
    // A plugin file that was waiting for a document is read now that one exists.
    if (QFileInfo::exists(ProgramFolders::homeFile("plugin.vql")))
        pluginTimer_->start();
    emit documentCreated(doc);
    return doc;
}

void TFrameForm::documentActivated(QMdiSubWindow *)
{
    mergeMenus();
    updateAvailability();
    updateStatus();
}

void TFrameForm::updateStatus()
{
    TEditForm *doc = activeDocument();
    // No document, no caret: nothing to show (not zeros, nor the last document's numbers).
    for (QWidget *w : std::as_const(documentStatus_))
        w->setVisible(doc);
    if (!doc) {
        for (QLabel *l : {LblOffset, LblPar, LblLine, LblCol})
            l->clear();
        LblProgress->hide();
        return;
    }
    const TPlusMemo &m = doc->PlusMemo1;
    LblProgress->hide();
    LblOffset->setText(QString::number(m.SelStart()));
    LblPar->setText(QString::number(m.CaretParagraph() + 1));
    LblLine->setText(QString::number(m.CaretLine() + 1));
    LblCol->setText(QString::number(m.CaretColumn() + 1));
    LblOverwrite->setText(m.Overwrite() ? QStringLiteral("OVERWRITE") : QStringLiteral("INSERT"));
    LblEncoding->setText(QString::fromLatin1(encodingName(m.fileEncoding())));
    LblBreaks->setText(QString::fromLatin1(breakName(m.lineBreak())));
}

void TFrameForm::updateAvailability()
{
    const bool haveDocs = !MdiArea->subWindowList().isEmpty();
    TEditForm *doc = activeDocument();
    for (const SpeedItemSpec &s : speedBarItems()) {
        const QString target = QString::fromLatin1(s.target);
        bool enabled;
        // "@New" and "@Open" are always enabled and "@Paragraph" needs any document; any other
        // target mirrors the active document's action of that name, and a missing action means
        // disabled.
        if (target == "@New" || target == "@Open")
            enabled = true;
        else if (target == "@Paragraph")
            enabled = haveDocs;
        else
            enabled = haveDocs && doc && doc->Menus.contains(target) &&
                      doc->Menus.action(target)->isEnabled();
        SpeedBar1->setItemEnabled(QString::fromLatin1(s.name), enabled);
    }
    for (const char *name :
         {"Tile1", "Cascade1", "Arrangeicons1", "MinimizeAll1", "CloseSharedBorderorTheme1"})
        Menus.action(name)->setEnabled(haveDocs);
}

void TFrameForm::speedItemClicked(const QString &name)
{
    // Matches by item name; the first match handles the click and ends the loop, and an unknown
    // name does nothing.
    for (const SpeedItemSpec &s : speedBarItems()) {
        if (name != QLatin1String(s.name))
            continue;
        const QString target = QString::fromLatin1(s.target);
        if (target == "@New") {
            createDocument();
        } else if (target == "@Open") {
            Open1Click();
        } else if (target == "@Paragraph") {
            insertIntoActive("<P>");
        } else if (TEditForm *doc = activeDocument()) {
            // Absent or disabled actions are skipped, so the click then does nothing.
            QAction *a = doc->Menus.contains(target) ? doc->Menus.action(target) : nullptr;
            if (a && a->isEnabled())
                a->trigger();
        }
        return;
    }
}

void TFrameForm::insertIntoActive(std::string_view text)
{
    if (TEditForm *doc = activeDocument())
        doc->PlusMemo1.InsertText(text);
}

std::string TFrameForm::encodeForActive(const QString &text) const
{
    if (TEditForm *doc = activeDocument())
        return doc->PlusMemo1.codec().encode(text);
    // With no document a default DocumentCodec encodes the text.
    return DocumentCodec().encode(text);
}

DocumentPort *TFrameForm::currentDocument() { return activeDocument(); }

DocumentPort &TFrameForm::newDocument() { return *createDocument(); }

DocumentPort &TFrameForm::openInNewDocument(const QString &path, Caption caption)
{
    TEditForm *doc = createDocument();
    // Caption::FileName shows the name without folder; any other value shows the full path.
    if (caption == Caption::FileName)
        doc->OpenFile(path);
    else
        doc->OpenFileFullPath(path);
    return *doc;
}

QWidget *TFrameForm::settingsWindow() { return Settings; }

void TFrameForm::onEveryDocument(DocumentFeature feature)
{
    // Kept per main window, apart from the global list of features.h, and run by the member
    // attachDocumentFeatures.
    documentFeatures_.push_back(std::move(feature));
}

void TFrameForm::attachDocumentFeatures(TEditForm &doc)
{
    for (const auto &feature : documentFeatures_)
        feature(doc);
}

Channel &TFrameForm::channel(ShellChannel which)
{
    switch (which) {
    case ShellChannel::Memo1: return Memo1;
    case ShellChannel::Tag: return Tag;
    case ShellChannel::Tag1: return Tag1;
    case ShellChannel::Tag2: return Tag2;
    case ShellChannel::ASP_Memo: return ASP_Memo;
    case ShellChannel::DHTML_Memo: return DHTML_Memo;
    case ShellChannel::TempMemo: return TempMemo;
    case ShellChannel::Go: return Go;
    case ShellChannel::Edit2: return Edit2;
    case ShellChannel::Memo_Project1: return Memo_Project1;
    case ShellChannel::Start_Edit: return Start_Edit;
    }
    // Reached only for a value outside the named cases, since each case returns.
    throw std::invalid_argument("no such channel");
}

void TFrameForm::New1Click()
{
    // Start_Edit chooses how New begins: "0" runs Start1Click, "1" runs Start2Click, any other
    // text does nothing.
    if (Start_Edit.text() == "0")
        Start1Click();
    else if (Start_Edit.text() == "1")
        Start2Click();
}

void TFrameForm::Start1Click()
{
    // The templates area puts the new document and its dialog behind the hidden Start1.
    if (Builder *start = builders_.find(QStringLiteral("Start1")))
        start->click();
    else
        createDocument();
}

void TFrameForm::Start2Click()
{
    TEditForm *doc = createDocument();
    // Selecting all before inserting replaces any starting text with Memo_Project1's; the cleared
    // flag makes it count as unchanged.
    doc->PlusMemo1.SelectAll();
    doc->PlusMemo1.InsertText(Memo_Project1.text());
    doc->PlusMemo1.SetModified(false);
}

void TFrameForm::Open1Click()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    request.filter = documentOpenFilter();
    request.defaultSuffix = QStringLiteral("htm");
    const QStringList chosen = ui().openFiles(request);
    // Only the first chosen file opens.
    const QString path = chosen.isEmpty() ? QString() : chosen.first();
    // Edit2 is written even when the path is empty, so a cancelled dialog leaves it empty for
    // Search_StartClick.
    Edit2.setText(path.toStdString());
    if (path.isEmpty())
        return;
    TEditForm *doc = createDocument();
    doc->OpenFile(path);
}

void TFrameForm::openCommandLineFiles(const QStringList &paths)
{
    // Files to work on: no welcome window asking how to begin.
    if (!paths.isEmpty())
        cancelStartup();
    // Relative paths are resolved against the current working directory.
    for (const QString &path : paths)
        openInOwnWindow(QFileInfo(path).absoluteFilePath());
}

bool TFrameForm::openInOwnWindow(const QString &path)
{
    // The window exists before loading, so a failure has to close it again.
    TEditForm *doc = createDocument();
    try {
        doc->OpenFile(path);
        return true;
    } catch (const std::exception &e) {
        // Still the unmodified default page: it closes without a question.
        if (auto *window = qobject_cast<QMdiSubWindow *>(doc->parentWidget()))
            window->close();
        // The error is shown here and false returned, so openRecent can react without catching.
        reportError(e);
        return false;
    }
}

void TFrameForm::openRecent(const QString &path)
{
    if (openInOwnWindow(path))
        return;
    // A recent file that fails to open is dropped from the list, and the list is stored at once.
    recent_.remove(path);
    recent_.write(*preferences_);
}

void TFrameForm::rememberFile(const QString &path)
{
    recent_.add(path);
    recent_.write(*preferences_);
}

void TFrameForm::usePreferenceStorage(std::unique_ptr<PreferenceStorage> storage)
{
    preferences_ = std::move(storage);
    recent_.read(*preferences_);
    // Order matters: the storage is replaced first, then recent files and preferences are read
    // from it, handed to the settings window and applied to every open document.
    storedPreferences_ = EditorPreferences::read(*preferences_);
    Settings->setPreferences(storedPreferences_);
    for (TEditForm *doc : documents())
        doc->applySettings();
}

void TFrameForm::settingsChanged()
{
    const EditorPreferences now = Settings->preferences();
    // Writes only when something changed, but re-applies to every document either way.
    if (now != storedPreferences_) {
        storedPreferences_ = now;
        now.write(*preferences_);
    }
    for (TEditForm *doc : documents())
        doc->applySettings();
}

void TFrameForm::Search_StartClick()
{
    TEditForm *doc = createDocument();
    // Opens the path last left in Edit2, as by Open1Click.
    doc->OpenFile(QString::fromStdString(Edit2.text()));
}

void TFrameForm::Button_CloseAllClick()
{
    const QList<QMdiSubWindow *> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
    // Closes in reverse creation order, newest first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
}

void TFrameForm::LblOverwriteClick()
{
    TEditForm *doc = activeDocument();
    if (!doc)
        return;
    doc->PlusMemo1.SetOverwrite(!doc->PlusMemo1.Overwrite());
    updateStatus();
}

void TFrameForm::dropFiles(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QString suffix = QFileInfo(path).suffix();
        // "Page.HTML" gives ".HTML", which matches ".html" without regard to case and opens;
        // "notes" (no suffix) and "a.png" are skipped without a message.
        if (suffix.isEmpty() || !Memo4.contains('.' + suffix, Qt::CaseInsensitive))
            continue;
        TEditForm *doc = createDocument();
        doc->OpenFileFullPath(QFileInfo(path).absoluteFilePath());
    }
}

void TFrameForm::checkPluginFile()
{
    const QString path = ProgramFolders::homeFile("plugin.vql");
    const QFileInfo info(path);
    if (!info.exists()) {
        pluginFailureStamp_.clear();
        return;
    }
    // The file is watched once it exists, so rewrites of it restart the timer too.
    if (!pluginWatcher_->files().contains(path))
        pluginWatcher_->addPath(path);
    if (!activeDocument())
        return; // kept until a document can take it
    // The stamp joins size and modification time in ms, such as "1024@" and a time for a 1024-byte
    // file; after a failure the same stamp is skipped, so the error shows once until the file
    // changes.
    const QString stamp = QString::number(info.size()) + '@' +
                          QString::number(info.lastModified().toMSecsSinceEpoch());
    if (stamp == pluginFailureStamp_)
        return; // reported once already; wait until the file changes
    std::string bytes;
    try {
        bytes = readWholeFile(path.toStdString());
        Memo1.setText(normaliseBreaks(bytes));
        Memo1.clear();
        // The delete comes after the text is handed on; if it fails, the stamp recorded below
        // stops the unchanged file from being inserted again.
        if (!QFile::remove(path))
            throw FileError("Cannot delete file \"" + path.toStdString() + "\".");
        pluginFailureStamp_.clear();
    } catch (...) {
        pluginFailureStamp_ = stamp;
        // Rethrown to the guarded timer handler, which shows the error dialog.
        throw;
    }
}

void TFrameForm::showStartup()
{
    // Built on first showing only; later calls show, centre and raise the same window.
    if (!Startup) {
        Startup = new TStartup(this);
        Startup->setAction(TStartup::BlankDocument, [this] { createDocument(); });
        Startup->setAction(TStartup::OpenFile, [this] { guarded([this] { Open1Click(); }); });
        // The page start dialog belongs to the insertion area, which puts it behind the
        // document's "HTML Start..." entry.
        Startup->setAction(TStartup::QuickStart, [this] {
            guarded([this] {
                QAction *start = createDocument()->Menus.action(QStringLiteral("HTMLStart1"));
                // The new document's HTMLStart1 entry runs only when enabled.
                if (start->isEnabled())
                    start->trigger();
            });
        });
        Startup->setAction(TStartup::Templates, [this] { guarded([this] { New1Click(); }); });
        // The shared border and theme dialogs belong to the templates area, behind the menu.
        for (auto [choice, entry] : {std::pair{TStartup::SharedBorder, "SharedBorder1"},
                                     std::pair{TStartup::Theme, "Theme1"}})
            Startup->setAction(choice, [this, entry = QString::fromLatin1(entry)] {
                guarded([this, entry] {
                    if (Menus.action(entry)->isEnabled())
                        Menus.action(entry)->trigger();
                });
            });
    }
    Startup->show();
    // Centred on the main window.
    Startup->move(geometry().center() - Startup->rect().center());
    Startup->raise();
}

void TFrameForm::cancelStartup()
{
    startTimer_->stop();
    // Shown already (after the recovery question, say): files to work on close it.
    if (Startup)
        Startup->close();
}

void TFrameForm::closeEvent(QCloseEvent *event)
{
    const QList<TEditForm *> docs = documents();
    for (TEditForm *doc : docs) {
        // The first document that refuses stops the whole close, leaving every window open.
        if (!doc->closeQuery()) {
            event->ignore();
            return;
        }
    }
    for (TEditForm *doc : docs)
        doc->setQueried(true);
    guarded([this] {
        // A failure to save the layout is reported but does not stop the close.
        SpeedBar1->saveLayout(speedBarIniPath(), QStringLiteral("TFrameFormSpeedBar1"));
    });
    if (Startup)
        Startup->close();
    startTimer_->stop();
    event->accept();
}

void TFrameForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag carrying URLs is accepted; local files and suffixes are sorted out on drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFrameForm::dropEvent(QDropEvent *event)
{
    QStringList paths;
    // Non-local URLs are left out without a message.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    guarded([&] { dropFiles(paths); });
}

bool TFrameForm::event(QEvent *event)
{
    // Status tips from menus and widgets show in Hint_Label.
    if (event->type() == QEvent::StatusTip)
        Hint_Label->setText(static_cast<QStatusTipEvent *>(event)->tip());
    return QMainWindow::event(event);
}

bool TFrameForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LblOverwrite && event->type() == QEvent::MouseButtonRelease) {
        LblOverwriteClick();
        // Consumes the release, so the label gets no further handling.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vq
