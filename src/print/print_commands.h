#pragma once

namespace vq {
class DocumentPort;
// "&Print", "&Print - Syntax Color" and "Printer setup..." of a document window.
void attachPrinting(DocumentPort &);
void Print1Click(DocumentPort &form);
void Print2Click(DocumentPort &form);
void Printersetup1Click(DocumentPort &form);
} // namespace vq
