#pragma once

namespace vq {
class TEditForm;
// "&Print", "&Print - Syntax Color" and "Printer setup..." of a document window.
void attachPrinting(TEditForm &);
void Print1Click(TEditForm &form);
void Print2Click(TEditForm &form);
void Printersetup1Click(TEditForm &form);
} // namespace vq
