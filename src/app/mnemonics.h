#pragma once
// Keyboard mnemonics ("&File") for the entries of one menu or menu bar, so every entry can be
// reached from the keyboard with a letter no other entry of the same menu uses.
#include <QStringList>

namespace vq {

// The letter an entry's caption marks with "&" (lower case), or a null QChar. "&&" is a
// literal ampersand, not a mark.
QChar mnemonicOf(const QString &caption);

// Gives each caption a mnemonic unique within the list. Marks already in the captions are kept
// in list order; a later caption whose mark is taken loses it and, like an unmarked caption,
// gets the first free letter or digit among its word starts, else among all its characters.
// Empty captions (separators) are left alone; a caption with no free character keeps none.
// Applying it twice changes nothing.
QStringList withMnemonics(const QStringList &captions);

} // namespace vq
