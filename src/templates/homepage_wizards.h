#pragma once
// The three homepage wizards as data: each is a list of fields on tabs, and a composer that
// turns the answers into a page body, line by line with CR LF.
#include <string>
#include <vector>

namespace vq::templates {

enum class WizardFieldKind { Line, Lines, Image };

struct WizardField {
    const char *tab;
    const char *label;
    WizardFieldKind kind;
};

// The values of a wizard's fields in field order, as typed (CR LF inside multi-line ones).
class WizardAnswers;

struct WizardForm {
    const char *entry; // in the Templates dialog's Wizards tab
    const char *className;
    const char *caption;
    std::vector<WizardField> fields;
    std::string (*compose)(const WizardAnswers &);
};

class WizardAnswers {
public:
    WizardAnswers(const WizardForm &form, std::vector<std::string> values);
    // The `nth` field (from 0) labelled `label` on `tab`; throws std::invalid_argument on a
    // field the form does not have.
    const std::string &operator()(const char *tab, const char *label, int nth = 0) const;

private:
    const WizardForm &form_;
    std::vector<std::string> values_;
};

// "Homepage Index", "Personal Homepage", "Company Homepage", in the Wizards tab's order.
const std::vector<const WizardForm *> &homepageWizards();
const WizardForm &homepageIndexWizard();
const WizardForm &personalHomepageWizard();
const WizardForm &companyWizard();

} // namespace vq::templates
