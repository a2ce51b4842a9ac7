#include "model/Columns.h"

#include "model/CErrorStatus.h"

#include <algorithm>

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

// QString's case-insensitive order. Sorting compares each text many times,
// so the common ASCII run is folded here and only the part from the first
// non-ASCII character on is handed to Qt's full case folding.
int CompareText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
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
    return Sign(a.size() - b.size());
}

int CompareNumber(const QString& a, const QString& b)
{
    return Sign(LeadingNumber(a) - LeadingNumber(b));
}

QStringView FolderPart(const QString& path) { return QStringView(path).left(path.lastIndexOf(QLatin1Char('/')) + 1); }

template <typename Record>
int CompareShared(const Record& a, const Record& b, int column)
{
    switch (column) {
    case 2: {
        int c = CompareText(a.artist, b.artist);
        if (c == 0) c = CompareText(a.album, b.album);
        if (c == 0) c = CompareText(a.title, b.title);
        return c;
    }
    case 3: {
        int c = CompareText(a.album, b.album);
        return c != 0 ? c : CompareNumber(a.track, b.track);
    }
    case 9: return Sign(static_cast<long long>(a.noTag) - b.noTag);
    default: break;
    }
    const QString& ta = SharedCellText(a, column);
    const QString& tb = SharedCellText(b, column);
    switch (column) {
    case 4: case 6: case 11: case 14: case 17: return CompareNumber(ta, tb);
    case 8: {
        int c = CompareText(FolderPart(ta), FolderPart(tb));
        return c != 0 ? c : CompareText(SharedCellText(a, 0), SharedCellText(b, 0));
    }
    case 10: return CompareNumber(QString(ta).remove(QLatin1Char(',')), QString(tb).remove(QLatin1Char(',')));
    default: return CompareText(ta, tb);
    }
}

}  // namespace

int ColumnCount(TagList list) { return list == TagList::V1 ? kV1ColumnCount : kV2ColumnCount; }

const QStringList& ColumnNames(TagList list) { return list == TagList::V1 ? kV1Names : kV2Names; }

QList<int> DefaultExportColumns(TagList list)
{
    QList<int> columns;
    for (int c = 0; c < ColumnCount(list) - 1; ++c)
        columns << c;
    return columns;
}

QString CellText(const structID3v11& r, int column)
{
    if (column == 9)
        return r.noTag ? QStringLiteral("No ID3v1.1 Tag") : QStringLiteral("ID3v1.1 Tag");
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
    if (!a || !b || column < 0 || column >= kV1ColumnCount)
        return 0;
    const int c = column == 22 ? CompareText(CellText(*a, 22), CellText(*b, 22)) : CompareShared(*a, *b, column);
    return ascending ? c : -c;
}

int CompareRows(const structID3v2x* a, const structID3v2x* b, int column, bool ascending)
{
    if (!a || !b || column < 0 || column >= kV2ColumnCount)
        return 0;
    int c = 0;
    switch (column) {
    case 22: c = Sign(static_cast<long long>(a->noLyrics) - b->noLyrics); break;
    case 23: c = Sign(static_cast<long long>(a->noPicture) - b->noPicture); break;
    case 24: c = CompareText(CellText(*a, 24), CellText(*b, 24)); break;
    default: c = CompareShared(*a, *b, column); break;
    }
    return ascending ? c : -c;
}

long long LeadingNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        if (value < 1000000000000000LL)
            value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}
