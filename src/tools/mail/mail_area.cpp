/*
 * Adds two menu handlers to every document. Both open the quick mail window over the shell's
 * widget, and Comments opens it with the product's feedback address preset.
 */
#include "tools/mail/mail_area.h"

#include "app/menu_builder.h"
#include "app/product.h"
#include "app/shell_ports.h"
#include "tools/mail/mail_form.h"

namespace vq {

void attachMail(ShellPort &shell)
{
    shell.onEveryDocument([](DocumentPort &doc) {
        doc.menus().on("QuickEmail1", [&doc] { QuickEmail1Click(doc.shell().widget()); });
        doc.menus().on("Comments1", [&doc] {
            QuickEmail1Click(doc.shell().widget(), product::feedbackAddress());
        });
    });
}

} // namespace vq
