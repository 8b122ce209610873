#pragma once
// The main window: the frame of the document windows, with the speed bar, the status panel,
// the hidden channels through which dialogs and tools insert text, and the start-up windows.
#include "app/builders.h"
#include "app/channel.h"
#include "app/menu_builder.h"
#include "app/preferences.h"
#include "app/shell_ports.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QFileSystemWatcher;
class QTimer;

namespace vq {

class TEditForm;
class TSettings;
class TSignature;
class TStartup;
class SpeedBar;

class TFrameForm : public QMainWindow, public ShellPort {
    Q_OBJECT
public:
    TFrameForm();
    ~TFrameForm() override;

    // Long-lived windows, created once.
    TSettings *Settings = nullptr;
    TSignature *Signature = nullptr;
    TStartup *Startup = nullptr;

    // The document windows.
    QMdiArea *MdiArea = nullptr;
    TEditForm *activeDocument() const;
    QList<TEditForm *> documents() const; // in child (creation) order
    TEditForm *createDocument();          // a new active window with the default page
    // Files named on the command line, each in its own window; a file that cannot be opened
    // is reported and leaves no window behind.
    void openCommandLineFiles(const QStringList &paths);

    // Channels.
    Channel Memo1, Tag, Tag1, Tag2, ASP_Memo, DHTML_Memo, TempMemo, Go, Edit2, Memo_Project1;
    Channel Start_Edit{"0"};
    QStringList Memo4; // extensions a drop accepts

    // The shell port of the features.
    void insertIntoActive(std::string_view text) override;
    std::string encodeForActive(const QString &text) const override;
    DocumentPort *currentDocument() override;
    DocumentPort &newDocument() override;
    DocumentPort &openInNewDocument(const QString &path, Caption caption) override;
    Channel &channel(ShellChannel which) override;
    MenuActions &menus() override { return Menus; }
    void onEveryDocument(DocumentFeature feature) override;
    // Runs the areas' document features on a new document window.
    void attachDocumentFeatures(TEditForm &doc);
    Builders &builders() override { return builders_; }
    QWidget *widget() override { return this; }
    QWidget *settingsWindow() override;
    void usePreferenceStorage(std::unique_ptr<PreferenceStorage> storage) override;

    // Recent files (File › Reopen): a file opened or saved goes to the top.
    const RecentFiles &recentFiles() const { return recent_; }
    void rememberFile(const QString &path);
    void openRecent(const QString &path);

    // Commands.
    void New1Click();
    void Start1Click();
    void Start2Click();
    void Open1Click();
    void Search_StartClick();
    void Button_CloseAllClick();
    void LblOverwriteClick();
    void dropFiles(const QStringList &paths);
    void checkPluginFile();
    void showStartup();
    // The welcome window does not come, or goes (documents came back, files were given).
    void cancelStartup();

    // Status panel.
    QLabel *LblOffset, *LblPar, *LblLine, *LblCol, *LblProgress, *LblOverwrite, *Hint_Label;
    QLabel *LblEncoding, *LblBreaks; // the file's encoding and line breaks
    // The caret's numbers with their captions and the overwrite label: shown with a document.
    QList<QWidget *> documentStatus_;
    SpeedBar *SpeedBar1 = nullptr;
    MenuActions Menus;

    QString speedBarIniPath() const;
    void updateAvailability();

signals:
    void documentCreated(vq::TEditForm *doc);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStatusPanel();
    void buildSpeedBar();
    void buildMenus();
    void wireChannels();
    void mergeMenus();
    void fillWindowMenu();
    void updateStatus();
    void speedItemClicked(const QString &name);
    void documentActivated(QMdiSubWindow *window);
    // A new window holding the file; when it cannot be opened, the error is shown and no
    // window stays.
    bool openInOwnWindow(const QString &path);
    void settingsChanged();

    Builders builders_;
    std::vector<DocumentFeature> documentFeatures_;
    QMenuBar *ownMenus_ = nullptr;
    QFileSystemWatcher *pluginWatcher_ = nullptr;
    QTimer *pluginTimer_ = nullptr;
    QString pluginFailureStamp_; // the failing file's state, reported once
    QTimer *startTimer_ = nullptr;
    std::unique_ptr<PreferenceStorage> preferences_;
    EditorPreferences storedPreferences_;
    RecentFiles recent_;
};

} // namespace vq
