#pragma once
// The Link and Email tabs of the side panel: four remembered links and four remembered e-mail
// addresses, shared by every document window through the settings store.
#include <QString>

class QWidget;

namespace vq {

class ControlStore;
class TEditForm;

// The description of the first e-mail slot until the user types another.
QString feedbackInvitation();

QWidget *createLinkTab(TEditForm &doc, ControlStore *store);
QWidget *createEmailTab(TEditForm &doc, ControlStore *store);

} // namespace vq
