#pragma once
// The FTP commands of a document window: the FTP window, the FTP settings and "Transfer to
// Internet", which sends the document's text as "upload.htm" with the stored account.
class QWidget;

namespace vq {

class DocumentPort;
class TFTPSettings;

void attachTransferCommands(DocumentPort &doc, TFTPSettings *settings);
// "Transfer to Internet" of one document.
void transferToInternet(DocumentPort &doc, TFTPSettings &settings);

} // namespace vq
