/*
 * Maps the card's type enumerations to the names a card file uses, and loads or saves a whole card
 * through the vCard format code. Loading reads the file whole, limited to MaxCardFile bytes, and
 * parses it into this card; saving serializes the card and writes it in one step.
 */
#include "tools/vcard/ms_vcard.h"

#include "base/file_error.h"
#include "tools/vcard/vcard_format.h"

namespace vq {

namespace {
// A card is a few hundred bytes; anything this large is not one, and reading it whole would
// only hold the window up.
constexpr std::int64_t MaxCardFile = 16 * 1024 * 1024;
} // namespace

const char *addressTypeName(TmsAddressType type)
{
    // Indexed by the enumerator, so the type must be one of the enumeration's values.
    static const char *const names[AddressTypeCount] = {"DOM",    "INTL", "POSTAL",
                                                        "PARCEL", "HOME", "WORK"};
    return names[type];
}

const char *phoneTypeName(TmsPhoneType type)
{
    static const char *const names[PhoneTypeCount] = {"PREF", "WORK", "HOME",  "VOICE", "FAX",
                                                      "MSG",  "CELL", "PAGER", "BBS",   "MODEM",
                                                      "CAR",  "ISDN", "VIDEO"};
    return names[type];
}

const char *emailTypeName(TmsEmailType type)
{
    static const char *const names[EmailTypeCount] = {
        "",        "AOL",     "APPLELINK",  "ATTMAIL", "CIS", "EWORLD", "INTERNET",
        "IBMMAIL", "MCIMAIL", "POWERSHARE", "PRODIGY", "TLX", "X400"};
    return names[type];
}

void TmsVCard::LoadFromFile(const QString &path)
{
    ReadOptions options;
    options.maxBytes = MaxCardFile;
    // The whole file is read before any parsing starts.
    const std::string bytes = readWholeFile(path.toStdString(), options);
    readVCard(bytes, *this);
}

void TmsVCard::SaveToFile(const QString &path) const
{
    writeFileAtomically(path.toStdString(), writeVCard(*this));
}

} // namespace vq
