/*
 * Converts a card record to vCard 1.2 text and back. Writing emits one line for each filled field.
 * Each value piece goes through escapePiece, pieces are joined with ";", and the lines are joined
 * with CR LF and encoded as UTF-8. Reading decodes the bytes with DocumentCodec and hands the
 * lines to PropertyLines. Each field reader takes from it the first property of its name not yet
 * taken, together with that property's continuation lines. Repeated properties such as ADR, TEL,
 * EMAIL and URL therefore fill the card's slots in file order, and each part of the card is
 * cleared before its properties are read.
 */
#include "tools/vcard/vcard_format.h"

#include "editor/document_codec.h"

#include <QStringView>

#include <optional>
#include <vector>

namespace vq {

namespace {

const QLatin1Char Sep(';');
const QLatin1Char Escape('\\');

// ";" -> "\;"; a backslash before ";", before another backslash or at the end of the piece
// (where a ";" follows) is doubled so that it reads back as itself.
QString escapePiece(const QString &piece)
{
    QString out;
    // The extra room covers a few escapes without a reallocation; more escapes just grow the
    // string.
    out.reserve(piece.size() + 8);
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const QChar c = piece[i];
        if (c == Sep) {
            out += Escape;
        } else if (c == Escape) {
            // Example: the piece "a\" is written "a\\", so the joined "a\\;b" splits back into
            // "a\" and "b" rather than reading as "a;b". A backslash before any other character,
            // as in "a\x", is left single, because splitPieces keeps such a backslash as it is.
            const bool last = i + 1 == piece.size();
            if (last || piece[i + 1] == Sep || piece[i + 1] == Escape)
                out += Escape;
        }
        // A break inside a value would start a line of its own.
        out += (c == QLatin1Char('\r') || c == QLatin1Char('\n')) ? QLatin1Char(' ') : c;
    }
    return out;
}

// Keeps every position, including the empty ones, so a reader can map pieces to fields by index:
// family "Doe" and given "John" with three empty fields give "Doe;John;;;".
QString joinPieces(std::initializer_list<const QString *> pieces)
{
    QString out;
    bool first = true;
    for (const QString *p : pieces) {
        if (!first)
            out += Sep;
        out += escapePiece(*p);
        first = false;
    }
    return out;
}

// Used to skip a whole property when none of its pieces holds text.
bool anyFilled(std::initializer_list<const QString *> pieces)
{
    for (const QString *p : pieces)
        if (!p->isEmpty())
            return true;
    return false;
}

// Adds ";NAME" for each set bit t, in bit order. With no bit set it returns an empty string, so
// the property is written with no parameters.
template <class Types, class NameOf>
QString typeList(const Types &types, NameOf nameOf)
{
    QString out;
    for (std::size_t t = 0; t < types.size(); ++t)
        if (types.test(t))
            out += Sep + QLatin1String(nameOf(t));
    return out;
}

// The order here must match the fields array in readAddress, which assigns pieces back by the same
// positions.
QStringList addressPieces(const TmsAddressRec &a)
{
    return {a.POAddress, a.ExtendedAddress, a.Street, a.Locality,
            a.Region,    a.PostalCode,      a.Country};
}

// The lines of the text, without their breaks (CR LF, LF or CR).
std::vector<QStringView> splitLines(QStringView text)
{
    // Example: "a\r\nb\rc\n" gives "a", "b", "c". "a\n\nb" gives "a", "", "b", and a text that
    // ends in a break adds no empty last line.
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.push_back(text.sliced(start, i - start));
        // CR LF counts as one break; without this skip it would yield an extra empty line between
        // the CR and the LF.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A last line without a break of its own still counts.
    if (start < text.size())
        lines.push_back(text.sliced(start));
    return lines;
}

// Blanks and control characters off both ends.
QStringView trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    // Every code unit up to U+0020 counts, so tabs and other control characters are trimmed along
    // with blanks.
    while (b < e && s[b].unicode() <= ' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= ' ')
        --e;
    return s.sliced(b, e - b);
}

// Splits at every ";" that is not escaped, turning "\;" and "\\" back into ";" and "\".
QStringList splitPieces(QStringView s)
{
    QStringList pieces;
    QString piece;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Only "\;" and "\\" are escapes. A backslash before anything else, or at the very end, is
        // kept as an ordinary character.
        if (c == Escape && i + 1 < s.size() && (s[i + 1] == Sep || s[i + 1] == Escape)) {
            piece += s[++i];
        } else if (c == Sep) {
            // Each piece is cut to VCardMaxPart characters.
            pieces << piece.left(VCardMaxPart);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece is always added, so "" yields one empty piece and "a;" yields "a" and "".
    pieces << piece.left(VCardMaxPart);
    return pieces;
}

struct Property {
    QStringList names;  // the name and its parameters
    QStringList values; // the value's pieces
    // Out-of-range indexes give an empty string, so a value with fewer pieces than the record has
    // fields leaves the rest empty.
    QString piece(qsizetype i) const { return i < values.size() ? values[i] : QString(); }
};

// The file as a list from which each read takes its property's lines.
class PropertyLines {
public:
    // The views point into `text`, so that string must outlive this object. taken_ runs parallel
    // to lines_ and starts all false.
    explicit PropertyLines(QStringView text) : lines_(splitLines(text)), taken_(lines_.size()) {}

    // The first line left of property `name` with its continuation lines, taken out of the
    // list; nothing when there is none.
    std::optional<Property> take(QLatin1String name)
    {
        // Each call scans from the top and skips lines taken by earlier calls, so the order of the
        // calls decides which occurrence each reader gets.
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (taken_[i] || !isProperty(lines_[i], name))
                continue;
            QString joined;
            append(joined, lines_[i], false);
            taken_[i] = true;
            for (std::size_t j = i + 1; j < lines_.size(); ++j) {
                if (taken_[j])
                    continue;
                // A continuation line starts with a blank or tab. An empty line or any other line
                // ends the property, while already-taken lines in between are passed over.
                if (lines_[j].isEmpty() ||
                    (lines_[j][0] != QLatin1Char(' ') && lines_[j][0] != QLatin1Char('\t')))
                    break;
                append(joined, lines_[j], true);
                taken_[j] = true;
            }
            return parse(joined);
        }
        return std::nullopt;
    }

private:
    static bool isProperty(QStringView line, QLatin1String name)
    {
        // The name must be followed at once by ":" or ";", compared case-insensitively. So "N"
        // matches "n;x:..." but not "NOTE:" or "NAME:". The size check keeps the index after the
        // name in range.
        return line.size() > name.size() && line.startsWith(name, Qt::CaseInsensitive) &&
               (line[name.size()] == QLatin1Char(':') || line[name.size()] == Sep);
    }
    // Joined with one blank, never beyond the line limit however many lines follow.
    static void append(QString &joined, QStringView line, bool continuation)
    {
        // Once the joined text reaches VCardMaxLine, any further continuation lines are dropped.
        if (joined.size() >= VCardMaxLine)
            return;
        // The first line is trimmed too. A continuation loses its leading fold blanks and gets
        // exactly one blank in their place.
        const QStringView text = trimmed(line);
        // An empty continuation adds nothing, not even the blank (it would come back as a
        // trailing blank the next read trims away).
        if (continuation && text.isEmpty())
            return;
        if (continuation)
            joined += QLatin1Char(' ');
        // Only as much text is added as still fits under VCardMaxLine.
        joined += text.left(VCardMaxLine - joined.size());
    }
    static Property parse(QStringView line)
    {
        // Only the first colon separates the names from the value, so a value such as a URL may
        // contain colons. A line with no colon gets an empty value, which reads as one empty
        // piece.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QStringView names = colon < 0 ? line : line.first(colon);
        const QStringView value = colon < 0 ? QStringView() : line.sliced(colon + 1);
        return {splitPieces(names.left(VCardMaxPart)), splitPieces(value.left(VCardMaxPart))};
    }

    std::vector<QStringView> lines_;
    std::vector<bool> taken_;
};

template <class Types, class NameOf>
Types typesAmong(const QStringList &names, std::size_t count, NameOf nameOf)
{
    // Sets bit t when any entry of `names` equals the t-th type name, ignoring case. Entries that
    // match no type are ignored.
    Types types;
    for (std::size_t t = 0; t < count; ++t)
        for (const QString &n : names)
            if (n.compare(QLatin1String(nameOf(t)), Qt::CaseInsensitive) == 0)
                types.set(t);
    return types;
}

void readAddress(PropertyLines &lines, TmsAddressRec &a)
{
    const auto p = lines.take(QLatin1String("ADR"));
    if (!p)
        return;
    a.Attributes = typesAmong<TmsAddressTypes>(p->names, AddressTypeCount, [](std::size_t t) {
        return addressTypeName(TmsAddressType(t));
    });
    QString *fields[] = {&a.POAddress, &a.ExtendedAddress, &a.Street, &a.Locality,
                         &a.Region,    &a.PostalCode,      &a.Country};
    // Seven pieces for the seven fields above, in the same order as addressPieces writes them.
    for (int i = 0; i < 7; ++i)
        *fields[i] = p->piece(i);
}

void readPhone(PropertyLines &lines, TmsPhoneRec &phone)
{
    const auto p = lines.take(QLatin1String("TEL"));
    if (!p)
        return;
    // Only the first piece is the number; any further pieces are ignored.
    phone.Attributes = typesAmong<TmsPhoneTypes>(
        p->names, PhoneTypeCount, [](std::size_t t) { return phoneTypeName(TmsPhoneType(t)); });
    phone.Number = p->piece(0);
}

void readEmail(PropertyLines &lines, TmsEmailRec &email)
{
    const auto p = lines.take(QLatin1String("EMAIL"));
    if (!p)
        return;
    // The last type of the table that is named after the property's name.
    for (std::size_t t = 0; t < EmailTypeCount; ++t)
        for (qsizetype i = 1; i < p->names.size(); ++i)
            if (p->names[i].compare(QLatin1String(emailTypeName(TmsEmailType(t))),
                                    Qt::CaseInsensitive) == 0)
                email.EmailType = TmsEmailType(t);
    email.Address = p->piece(0);
}

// Returns an empty string when the property is missing.
QString firstPiece(PropertyLines &lines, const char *name)
{
    const auto p = lines.take(QLatin1String(name));
    return p ? p->piece(0) : QString();
}

} // namespace

std::string writeVCard(const TmsVCard &card)
{
    // The BEGIN, VERSION and END lines are always written, even for an empty card.
    QStringList out{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:1.2")};
    const TmsIdentification &id = card.Identification;
    if (!id.FormattedName.isEmpty())
        out << QStringLiteral("FN:") + escapePiece(id.FormattedName);
    const TmsNameRec &n = id.Name;
    const auto name = {&n.FamilyName, &n.GivenName, &n.AdditionalNames, &n.Prefix, &n.Suffix};
    // N is written only when some part is filled, and then with all five positions.
    if (anyFilled(name))
        out << QStringLiteral("N:") + joinPieces(name);
    for (const TmsAddressRec *a : {&card.DeliveryInfo.Address1, &card.DeliveryInfo.Address2}) {
        const QStringList pieces = addressPieces(*a);
        // An address is skipped only when all seven pieces are empty. Its types are not written
        // without it.
        if (pieces.join(QString()).isEmpty())
            continue;
        QStringList escaped;
        for (const QString &p : pieces)
            escaped << escapePiece(p);
        // Gives "ADR", then ";" and a name for each set type, then ":" and the seven escaped
        // pieces joined by ";".
        out << QStringLiteral("ADR") +
                   typeList(a->Attributes,
                            [](std::size_t t) { return addressTypeName(TmsAddressType(t)); }) +
                   QLatin1Char(':') + escaped.join(Sep);
    }
    const TmsTelecomInfo &tel = card.TelecomInfo;
    // A phone without a number is dropped together with its types.
    for (const TmsPhoneRec *p : {&tel.Phone1, &tel.Phone2, &tel.Phone3})
        if (!p->Number.isEmpty())
            out << QStringLiteral("TEL") +
                       typeList(p->Attributes,
                                [](std::size_t t) { return phoneTypeName(TmsPhoneType(t)); }) +
                       QLatin1Char(':') + escapePiece(p->Number);
    // EMAIL always carries its one type parameter, which readEmail matches against the type table.
    for (const TmsEmailRec *e : {&tel.Email1, &tel.Email2})
        if (!e->Address.isEmpty())
            out << QStringLiteral("EMAIL;") + QLatin1String(emailTypeName(e->EmailType)) +
                       QLatin1Char(':') + escapePiece(e->Address);
    const TmsBusinessInfo &work = card.BusinessInfo;
    if (anyFilled({&work.Company.Name, &work.Company.AUnit}))
        out << QStringLiteral("ORG:") + joinPieces({&work.Company.Name, &work.Company.AUnit});
    if (!work.Title.isEmpty())
        out << QStringLiteral("TITLE:") + escapePiece(work.Title);
    if (!work.Role.isEmpty())
        out << QStringLiteral("ROLE:") + escapePiece(work.Role);
    const TmsExplanatoryInfo &other = card.ExplanatoryInfo;
    // The first comment line follows "NOTE:" and each further one starts with two blanks, making
    // it a continuation line. On reading they are joined with single blanks and then split only at
    // unescaped ";". Empty further lines add nothing.
    for (qsizetype i = 0; i < other.Comment.size(); ++i)
        out << (i == 0 ? QStringLiteral("NOTE:") : QStringLiteral("  ")) +
                   escapePiece(other.Comment[i]);
    for (const QString *url : {&other.URL1, &other.URL2})
        if (!url->isEmpty())
            out << QStringLiteral("URL:") + escapePiece(*url);
    out << QStringLiteral("END:VCARD");
    // Plain UTF-8: a stray byte kept from a Windows-1252 file must not make the file read
    // back as Windows-1252.
    const QByteArray bytes = (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    return bytes.toStdString();
}

void readVCard(std::string_view bytes, TmsVCard &card)
{
    // detect chooses the encoding from the bytes themselves.
    QString text = DocumentCodec(DocumentCodec::detect(bytes)).decode(bytes);
    // A leading byte order mark would otherwise sit in front of the first line's property name and
    // stop isProperty from matching it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    PropertyLines lines(text);

    card.Identification.Clear();
    if (const auto n = lines.take(QLatin1String("N"))) {
        TmsNameRec &name = card.Identification.Name;
        QString *fields[] = {&name.FamilyName, &name.GivenName, &name.AdditionalNames, &name.Prefix,
                             &name.Suffix};
        for (int i = 0; i < 5; ++i)
            *fields[i] = n->piece(i);
    }
    card.Identification.FormattedName = firstPiece(lines, "FN");

    card.DeliveryInfo.Clear();
    // The first two ADR properties in file order fill the two addresses; any further ones are not
    // read.
    readAddress(lines, card.DeliveryInfo.Address1);
    readAddress(lines, card.DeliveryInfo.Address2);

    TmsTelecomInfo &tel = card.TelecomInfo;
    tel.Clear();
    // Each call takes the next TEL property, so phones fill in file order and slots without a
    // property stay cleared.
    for (TmsPhoneRec *p : {&tel.Phone1, &tel.Phone2, &tel.Phone3})
        readPhone(lines, *p);
    readEmail(lines, tel.Email1);
    readEmail(lines, tel.Email2);

    TmsBusinessInfo &work = card.BusinessInfo;
    work.Clear();
    if (const auto org = lines.take(QLatin1String("ORG"))) {
        work.Company.Name = org->piece(0);
        work.Company.AUnit = org->piece(1);
    }
    work.Title = firstPiece(lines, "TITLE");
    work.Role = firstPiece(lines, "ROLE");

    TmsExplanatoryInfo &other = card.ExplanatoryInfo;
    other.Clear();
    // Every piece of the value goes into the comment list, one entry per unescaped ";".
    if (const auto note = lines.take(QLatin1String("NOTE")))
        other.Comment = note->values;
    // The second call finds the next URL property, because the first one is already taken.
    other.URL1 = firstPiece(lines, "URL");
    other.URL2 = firstPiece(lines, "URL");
}

} // namespace vq
