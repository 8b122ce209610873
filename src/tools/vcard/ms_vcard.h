#pragma once
// An electronic business card: five parts, each cleared and copied as a whole, and the card
// read from and written to a ".vcf" file.
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstddef>

namespace vq {

enum TmsAddressType { msaDomestic, msaInternational, msaPostal, msaParcel, msaHome, msaWork };
enum TmsPhoneType {
    mstPreferred,
    mstWork,
    mstHome,
    mstVoice,
    mstFax,
    mstMessaging,
    mstCellular,
    mstPager,
    mstBBS,
    mstModem,
    mstCar,
    mstISDN,
    mstVideo
};
enum TmsEmailType {
    mseDefault,
    mseAOL,
    mseAppleLink,
    mseATTMail,
    mseCompuserve,
    mseeWorld,
    mseInternet,
    mseIBM,
    mseMCI,
    msePowerShare,
    mseProdigy,
    mseTelex,
    mseX400
};

inline constexpr std::size_t AddressTypeCount = 6;
inline constexpr std::size_t PhoneTypeCount = 13;
inline constexpr std::size_t EmailTypeCount = 13;
using TmsAddressTypes = std::bitset<AddressTypeCount>;
using TmsPhoneTypes = std::bitset<PhoneTypeCount>;

// The names the file uses for the types, in enumeration order ("" for mseDefault).
const char *addressTypeName(TmsAddressType type);
const char *phoneTypeName(TmsPhoneType type);
const char *emailTypeName(TmsEmailType type);

// Every part can be cleared and assigned from another of its kind.
template <class Part>
struct TmsPart {
    void Clear() { static_cast<Part &>(*this) = Part{}; }
    void Assign(const Part &other) { static_cast<Part &>(*this) = other; }
    bool operator==(const TmsPart &) const = default;
};

struct TmsNameRec {
    QString FamilyName, GivenName, AdditionalNames, Prefix, Suffix;
    bool operator==(const TmsNameRec &) const = default;
};

struct TmsIdentification : TmsPart<TmsIdentification> {
    TmsNameRec Name;
    QString FormattedName;
    bool operator==(const TmsIdentification &) const = default;
};

struct TmsAddressRec {
    TmsAddressTypes Attributes;
    QString POAddress, ExtendedAddress, Street, Locality, Region, PostalCode, Country;
    bool operator==(const TmsAddressRec &) const = default;
};

struct TmsDeliveryInfo : TmsPart<TmsDeliveryInfo> {
    TmsAddressRec Address1, Address2;
    bool operator==(const TmsDeliveryInfo &) const = default;
};

struct TmsPhoneRec {
    TmsPhoneTypes Attributes;
    QString Number;
    bool operator==(const TmsPhoneRec &) const = default;
};

struct TmsEmailRec {
    TmsEmailType EmailType = mseDefault;
    QString Address;
    bool operator==(const TmsEmailRec &) const = default;
};

struct TmsTelecomInfo : TmsPart<TmsTelecomInfo> {
    TmsPhoneRec Phone1, Phone2, Phone3;
    TmsEmailRec Email1, Email2;
    bool operator==(const TmsTelecomInfo &) const = default;
};

struct TmsCompanyRec {
    QString Name, AUnit;
    bool operator==(const TmsCompanyRec &) const = default;
};

struct TmsBusinessInfo : TmsPart<TmsBusinessInfo> {
    TmsCompanyRec Company;
    QString Title, Role;
    bool operator==(const TmsBusinessInfo &) const = default;
};

struct TmsExplanatoryInfo : TmsPart<TmsExplanatoryInfo> {
    QStringList Comment;
    QString URL1, URL2;
    bool operator==(const TmsExplanatoryInfo &) const = default;
};

class TmsVCard {
public:
    TmsIdentification Identification;
    TmsDeliveryInfo DeliveryInfo;
    TmsTelecomInfo TelecomInfo;
    TmsBusinessInfo BusinessInfo;
    TmsExplanatoryInfo ExplanatoryInfo;

    void Clear() { *this = TmsVCard{}; }
    void Assign(const TmsVCard &other) { *this = other; }
    bool operator==(const TmsVCard &) const = default;

    // Throw FileError; the card is unchanged when the file cannot be read. Saving replaces
    // the file atomically.
    void LoadFromFile(const QString &path);
    void SaveToFile(const QString &path) const;
};

} // namespace vq
