/*
 * Describes the two lists' columns: their header names, the text each cell shows and how rows sort
 * by each column. Both record kinds share columns 0 to 21, read through SharedCellText, and
 * CellText adds the tag-info, lyrics, picture and status columns. Each column has a sort rule of
 * up to three keys, and SortKeys trims the unused ones. CompareRecords applies the keys in turn,
 * taking text through TextOf and numbers through NumberOf, until one tells the rows apart.
 */
#include "model/Columns.h"

#include "model/CErrorStatus.h"

#include <algorithm>
#include <array>

namespace {

const QStringList kV1Names = {
    QStringLiteral("FileName"), QStringLiteral("Title"), QStringLiteral("Artist"),
    QStringLiteral("Album"), QStringLiteral("Year"), QStringLiteral("Comment"),
    QStringLiteral("Track"), QStringLiteral("Genre"), QStringLiteral("FilePath"),
    QStringLiteral("TagInfo"), QStringLiteral("FileSize"), QStringLiteral("HeaderPosition"),
    QStringLiteral("Length"), QStringLiteral("MPEGVersion"), QStringLiteral("Bitrate"),
    QStringLiteral("Frequency"), QStringLiteral("Mode"), QStringLiteral("Frames"),
    QStringLiteral("CRC"), QStringLiteral("Copyright"), QStringLiteral("Original"),
    QStringLiteral("Emphasis"), QStringLiteral("Status")};

const QStringList kV2Names = [] {
    // The ID3v2.x names are the first 22 ID3v1.1 names, through Emphasis, followed by Lyrics,
    // Picture and Status: 25 names against 23.
    QStringList names = kV1Names.mid(0, 22);
    names << QStringLiteral("Lyrics") << QStringLiteral("Picture") << QStringLiteral("Status");
    return names;
}();

const QString kEmpty;

// Columns 0 to 21 are shared by both record kinds. A reference to the
// record's own text: sorting compares it without touching its share count.
template <typename Record>
const QString& SharedCellText(const Record& r, int column)
{
    const structFilePathData* p = r.path;
    const structszMpgHeader* m = r.mpeg;
    switch (column) {
    // A record without path or MPEG data shows empty text. Column 9 and unknown columns fall to
    // the default, since CellText answers column 9 itself.
    case 0: return p ? p->fileName : kEmpty;
    case 1: return r.title;
    case 2: return r.artist;
    case 3: return r.album;
    case 4: return r.year;
    case 5: return r.comment;
    case 6: return r.track;
    case 7: return r.genre;
    case 8: return p ? p->filePath : kEmpty;
    case 10: return m ? m->fileSize : kEmpty;
    case 11: return m ? m->headerPosition : kEmpty;
    case 12: return m ? m->length : kEmpty;
    case 13: return m ? m->mpegVersion : kEmpty;
    case 14: return m ? m->bitrate : kEmpty;
    case 15: return m ? m->frequency : kEmpty;
    case 16: return m ? m->mode : kEmpty;
    case 17: return m ? m->frames : kEmpty;
    case 18: return m ? m->crc : kEmpty;
    case 19: return m ? m->copyright : kEmpty;
    case 20: return m ? m->original : kEmpty;
    case 21: return m ? m->emphasis : kEmpty;
    default: return kEmpty;
    }
}

QString StatusText(const CErrorStatus* status)
{
    return status ? status->GetText() : QStringLiteral("OK");
}

int Sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The leading decimal integer of `text`; with `skipCommas` every "," is
// passed over as if it were not there ("1,234,567 bytes" reads 1234567).
long long ParseLeadingNumber(QStringView text, bool skipCommas)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (skipCommas && i < n && text[i] == QLatin1Char(','))
            ++i;
    };
    skip();
    // Blanks and tabs before the number are passed over, and so are commas among them when
    // skipCommas is set.
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) {
        ++i;
        skip();
    }
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i++] == QLatin1Char('-');
        skip();
    }
    long long value = 0;
    for (; i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; skip()) {
        // Once the value reaches 10^15, further digits are read but not added. The value therefore
        // stays below 10^16, and a difference of two such values in CompareRecords cannot
        // overflow.
        if (value < 1000000000000000LL)
            value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    // Text with no leading digits reads 0, a lone "-" included.
    return negative ? -value : value;
}

// The path up to and including its last slash. A path without a slash gives lastIndexOf -1, so the
// view is empty.
QStringView FolderPart(const QString& path) { return QStringView(path).left(path.lastIndexOf(QLatin1Char('/')) + 1); }

// A column's rule: at most three steps ("Artist"); unused steps are kNone.
using Rule = std::array<SortKey, 3>;
constexpr SortKey kNone {SortKey::text, -1};
constexpr Rule Only(SortKey::Kind kind, int column) { return {SortKey {kind, column}, kNone, kNone}; }
constexpr Rule Text(int column) { return Only(SortKey::text, column); }
constexpr Rule Number(int column) { return Only(SortKey::number, column); }

constexpr int kSharedColumnCount = 22;
// Indexed by column. Artist sorts by artist, then album, then title; Album by album, then track as
// a number; FilePath by its folder part, then file name; FileSize by its number with commas
// skipped.
constexpr std::array<Rule, kSharedColumnCount> kSharedRules = {
    Text(0),
    Text(1),
    Rule {SortKey {SortKey::text, 2}, SortKey {SortKey::text, 3}, SortKey {SortKey::text, 1}},
    Rule {SortKey {SortKey::text, 3}, SortKey {SortKey::number, 6}, kNone},
    Number(4),
    Text(5),
    Number(6),
    Text(7),
    Rule {SortKey {SortKey::folderText, 8}, SortKey {SortKey::text, 0}, kNone},
    Only(SortKey::flag, 9),
    Only(SortKey::sizeNumber, 10),
    Number(11),
    Text(12),
    Text(13),
    Number(14),
    Text(15),
    Text(16),
    Number(17),
    Text(18),
    Text(19),
    Text(20),
    Text(21),
};

// The shared rules followed by a list's own columns.
template <size_t Count>
constexpr std::array<Rule, Count> ListRules(std::initializer_list<Rule> own)
{
    std::array<Rule, Count> rules {};
    std::copy(kSharedRules.begin(), kSharedRules.end(), rules.begin());
    // The list's own rules land from index 22 on, right after the shared ones.
    std::copy(own.begin(), own.end(), rules.begin() + kSharedColumnCount);
    return rules;
}

constexpr auto kV1Rules = ListRules<kV1ColumnCount>({Only(SortKey::statusText, 22)});
constexpr auto kV2Rules = ListRules<kV2ColumnCount>(
    {Only(SortKey::flag, 22), Only(SortKey::flag, 23), Only(SortKey::statusText, 24)});

// The ID3v1.1 record has one flag, so any flag column reads noTag.
int Flag(const structID3v11& r, int) { return r.noTag; }

int Flag(const structID3v2x& r, int column)
{
    switch (column) {
    case 22: return r.noLyrics;
    case 23: return r.noPicture;
    default: return r.noTag;
    }
}

template <typename Record>
QStringView TextOf(const Record& r, SortKey key, QString& status)
{
    switch (key.kind) {
    // The folder part is a slice of the record's own path, so no text is copied.
    case SortKey::folderText: return FolderPart(SharedCellText(r, key.column));
    case SortKey::statusText:
        // The status text is built anew, so it is stored in the caller's `status` to keep the
        // returned view valid after return.
        status = CellText(r, key.column);
        return status;
    default: return SharedCellText(r, key.column);
    }
}

template <typename Record>
long long NumberOf(const Record& r, SortKey key)
{
    switch (key.kind) {
    case SortKey::flag: return Flag(r, key.column);
    case SortKey::sizeNumber: return ParseLeadingNumber(SharedCellText(r, key.column), true);
    default: return ParseLeadingNumber(SharedCellText(r, key.column), false);
    }
}

template <typename Record>
int CompareRecords(const Record* a, const Record* b, TagList list, int column, bool ascending)
{
    // A missing record compares equal on every key.
    if (!a || !b)
        return 0;
    for (const SortKey key : SortKeys(list, column)) {
        int c = 0;
        if (key.IsText()) {
            QString statusA;
            QString statusB;
            c = CompareText(TextOf(*a, key, statusA), TextOf(*b, key, statusB));
        } else {
            // Numbers compare by the sign of their difference. Each key's result is negated for
            // descending order, and the first nonzero key decides.
            c = Sign(NumberOf(*a, key) - NumberOf(*b, key));
        }
        if (c != 0)
            return ascending ? c : -c;
    }
    return 0;
}

}  // namespace

int ColumnCount(TagList list) { return list == TagList::V1 ? kV1ColumnCount : kV2ColumnCount; }

const QStringList& ColumnNames(TagList list) { return list == TagList::V1 ? kV1Names : kV2Names; }

int ColumnByName(TagList list, QStringView name)
{
    const QStringList& names = ColumnNames(list);
    // Names compare case-insensitively, so "artist" finds column 2; a name matching no header
    // gives -1.
    for (int c = 0; c < names.size(); ++c) {
        if (name.compare(names[c], Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QList<int> DefaultExportColumns(TagList list)
{
    QList<int> columns;
    // Every column index but the last one.
    for (int c = 0; c < ColumnCount(list) - 1; ++c)
        columns << c;
    return columns;
}

QString CellText(const structID3v11& r, int column)
{
    if (column == 9)
        return r.noTag ? QStringLiteral("No ID3v1.1 Tag") : QStringLiteral("ID3v1.1 Tag");
    // Column 22 is the ID3v1.1 Status column; a record with no status shows "OK".
    if (column == 22)
        return StatusText(r.status);
    return SharedCellText(r, column);
}

QString CellText(const structID3v2x& r, int column)
{
    switch (column) {
    case 9: return r.noTag ? QStringLiteral("No ID3v2.x Tag") : QStringLiteral("ID3v2.x Tag");
    case 22: return r.noLyrics ? QStringLiteral("No") : QStringLiteral("Yes");
    case 23: return r.noPicture ? QStringLiteral("No") : QStringLiteral("Yes");
    case 24: return StatusText(r.status);
    default: return SharedCellText(r, column);
    }
}

int CompareRows(const structID3v11* a, const structID3v11* b, int column, bool ascending)
{
    return CompareRecords(a, b, TagList::V1, column, ascending);
}

int CompareRows(const structID3v2x* a, const structID3v2x* b, int column, bool ascending)
{
    return CompareRecords(a, b, TagList::V2, column, ascending);
}

long long LeadingNumber(const QString& text) { return ParseLeadingNumber(text, false); }

std::span<const SortKey> SortKeys(TagList list, int column)
{
    if (column < 0 || column >= ColumnCount(list))
        return {};
    const Rule& rule = list == TagList::V1 ? kV1Rules[column] : kV2Rules[column];
    // The keys end at the first kNone (column -1), so Artist yields three keys and Title one. An
    // out-of-range column yields none, which makes CompareRecords find the rows equal.
    const auto used = std::find_if(rule.begin(), rule.end(), [](SortKey key) { return key.column < 0; });
    return {rule.begin(), used};
}

QStringView SortText(const structID3v11& record, SortKey key, QString& status) { return TextOf(record, key, status); }

QStringView SortText(const structID3v2x& record, SortKey key, QString& status) { return TextOf(record, key, status); }

long long SortNumber(const structID3v11& record, SortKey key) { return NumberOf(record, key); }

long long SortNumber(const structID3v2x& record, SortKey key) { return NumberOf(record, key); }

// QString's case-insensitive order. Sorting compares each text many times,
// so the common ASCII run is folded here and only the part from the first
// non-ASCII character on is handed to Qt's full case folding. Texts shared
// between records are the same text and need no look at their characters.
int CompareText(QStringView a, QStringView b)
{
    // Two views of the same characters, as pooled texts give, are equal without looking at them.
    if (a.data() == b.data() && a.size() == b.size())
        return 0;
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        // From the first non-ASCII character on, the remainders go to Qt's case-insensitive
        // compare, reduced to -1, 0 or 1.
        if (x >= 0x80 || y >= 0x80)
            return Sign(a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive));
        if (x == y)
            continue;
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With equal prefixes the shorter text sorts first, so "abc" comes before "ABCD".
    return Sign(a.size() - b.size());
}
