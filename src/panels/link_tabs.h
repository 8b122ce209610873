#pragma once
// The Link and Email tabs of the side panel: four remembered links and four remembered e-mail
// addresses, shared by every document window through the settings store.
#include <QString>

class QWidget;

namespace vq {

class ControlStore;
class DocumentPort;

// The description of the first e-mail slot until the user types another.
QString feedbackInvitation();

QWidget *createLinkTab(DocumentPort &doc, ControlStore *store);
QWidget *createEmailTab(DocumentPort &doc, ControlStore *store);

} // namespace vq
