#pragma once
// The "Preview" tab of a document window: a browser tool bar, an address box and the browser,
// which is made only when the tab is first shown, so opening documents costs no engine.
#include <QWidget>

class QToolButton;

namespace vq {

class AddressCombo;
class DocumentPort;
class TPreviewHTML;

class TPreviewPane : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewPane(DocumentPort &doc);

    static QString defaultHomepage();
    static QString defaultSearchpage();
    // "preview.htm" in the program folder, shared by every untitled document.
    static QString previewFile();

    // Navigation bookkeeping of this window.
    int BackCount = 0;
    int ForwardCount = 0;
    bool TypedAddress = false; // the next completed navigation files its address

    QWidget *Panel;
    QToolButton *SpeedButton3, *SpeedButton4, *BackBtn, *ForwardBtn, *SpeedButton12, *SpeedButton13,
        *SpeedButton14, *SpeedButton15, *SpeedButton5, *SpeedButton11, *SpeedButton7;
    AddressCombo *URLs;
    // Null until the tab is first shown (or a command needs the browser).
    TPreviewHTML *PreviewHTML1 = nullptr;
    TPreviewHTML *browser();

    void PageControl2Change();
    void SpeedButton3Click(); // Open
    void SpeedButton4Click(); // Reload
    void BackBtnClick();
    void ForwardBtnClick();
    void SpeedButton12Click(); // Stop
    void SpeedButton13Click(); // Search
    void SpeedButton14Click(); // Home
    void SpeedButton15Click(); // Font size
    void SpeedButton5Click();  // View Source
    void SpeedButton11Click(); // Email
    void SpeedButton7Click();  // Go to...
    void URLsClick();
    void PreviewHTML1AfterNavigate();

signals:
    // After the bookkeeping of a completed navigation.
    void afterNavigate();

private:
    QToolButton *addButton(const char *name, const QString &hint, int row, int left, int glyph,
                           void (TPreviewPane::*handler)());
    void writeDocumentTo(const QString &path);
    void followQuickEmail();

    DocumentPort &doc_;
    QWidget *browserArea_;
};

// The preview of a document window (null when the window has none).
TPreviewPane *previewPaneOf(DocumentPort &doc);

void attachPreview(DocumentPort &);

} // namespace vq
