#pragma once
// The Document Weight tab: size of the saved file and its download time over four lines.
#include <QWidget>

class QLabel;
class QToolButton;

namespace vq {

class DocumentPort;

class DocumentWeightTab : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWeightTab(DocumentPort &doc);

    QLabel *Dsize, *DocKB, *Dsize0, *Dsize1, *Dsize2, *Label28;
    QToolButton *SpeedButton69;

    // Throws FileError when the saved file cannot be opened; the results then stay.
    void SpeedButton69Click();

private:
    DocumentPort &doc_;
};

} // namespace vq
