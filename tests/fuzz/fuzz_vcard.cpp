// The vCard reader on any bytes: every field stays within the limits, also after the card is
// written and read again, and nothing reads or writes out of bounds (the sanitizers). A round
// trip is not required to be stable: the stored format's read rules keep blanks after a colon
// and read a property without a value, which the writer leaves out.
//
// Input: the file's bytes.
#include "fuzz_check.h"
#include "tools/vcard/vcard_format.h"

#include <cstdint>
#include <string>

using namespace vq;

namespace {

bool withinLimits(const TmsVCard &c)
{
    const TmsNameRec &n = c.Identification.Name;
    const TmsAddressRec &a = c.DeliveryInfo.Address1;
    for (const QString *s :
         {&n.FamilyName, &n.Suffix, &c.Identification.FormattedName, &a.Street, &a.Country,
          &c.TelecomInfo.Email2.Address, &c.BusinessInfo.Company.AUnit, &c.ExplanatoryInfo.URL2})
        if (s->size() > VCardMaxPart)
            return false;
    qsizetype note = 0;
    for (const QString &line : c.ExplanatoryInfo.Comment)
        note += line.size() + 1;
    return note <= VCardMaxPart + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    TmsVCard first;
    readVCard(bytes, first);
    FUZZ_CHECK(withinLimits(first), "a field beyond the limits from %s",
               fuzz::printable(bytes).c_str());

    TmsVCard second;
    readVCard(writeVCard(first), second);
    FUZZ_CHECK(withinLimits(second), "a field beyond the limits after a round trip of %s",
               fuzz::printable(bytes).c_str());
    return 0;
}
