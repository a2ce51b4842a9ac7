#include "tags/massid3lib.h"

#include "tags/FileAccess.h"
#include "tags/Genres.h"

namespace {

constexpr qint64 tagSize = 128;
constexpr int markerOffset = 125;
constexpr int trackOffset = 126;
constexpr int genreOffset = 127;

struct Field {
    int offset;
    int width;
};
constexpr Field titleField{3, id3v1TextWidth};
constexpr Field artistField{33, id3v1TextWidth};
constexpr Field albumField{63, id3v1TextWidth};
constexpr Field yearField{93, id3v1YearWidth};
constexpr Field commentField{97, id3v1CommentWidth};

// The last 128 bytes of the file when they start with "TAG", else nothing.
QByteArray ReadTag(const CReadOnlyFile& file)
{
    if (file.Size() < tagSize)
        return {};
    const QByteArray tag = file.ReadAt(file.Size() - tagSize, tagSize);
    return tag.size() == tagSize && tag.startsWith("TAG") ? tag : QByteArray();
}

QByteArray EmptyTag()
{
    QByteArray tag(tagSize, '\0');
    tag.replace(0, 3, "TAG");
    tag[genreOffset] = char(genreOther);
    return tag;
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The bytes without their trailing white space.
QByteArray TrimmedRight(QByteArray bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && IsWhiteSpace(bytes[n - 1]))
        --n;
    bytes.truncate(n);
    return bytes;
}

// The text of a field's bytes as the lists show it: a zero byte reads as a
// space, so bytes behind a terminator stay visible.
QString FieldText(QByteArray bytes)
{
    bytes.replace('\0', ' ');
    return QString::fromLatin1(TrimmedRight(bytes));
}

QString ReadField(const QByteArray& tag, Field field)
{
    return FieldText(tag.mid(field.offset, field.width));
}

// The field bytes of `text`: its first `width` characters as ISO-8859-1, "?"
// for a character outside it, zero bytes after them. Composed forms first,
// so a letter with a separate accent mark is stored as the one Latin-1 letter.
QByteArray EncodeField(const QString& text, int width)
{
    QByteArray bytes(width, '\0');
    const QList<uint> chars = text.normalized(QString::NormalizationForm_C).toUcs4();
    for (int i = 0; i < width && i < chars.size(); ++i)
        bytes[i] = chars[i] <= 0xFF ? char(chars[i]) : '?';
    return bytes;
}

// Cleans a field in place: the text is the bytes up to the first zero byte
// without trailing white space; everything behind it becomes zero.
void CleanField(QByteArray& tag, Field field)
{
    const QByteArray raw = tag.mid(field.offset, field.width);
    const qsizetype terminator = raw.indexOf('\0');
    const qsizetype n = TrimmedRight(raw.left(terminator < 0 ? raw.size() : terminator)).size();
    tag.replace(field.offset + n, field.width - n, QByteArray(field.width - n, '\0'));
}

void PutTextField(QByteArray& tag, Field field, const std::optional<QString>& text)
{
    if (text)
        tag.replace(field.offset, field.width, EncodeField(*text, field.width));
}

}  // namespace

bool massid3lib::IsMp3Path(const QString& path)
{
    return path.endsWith(QLatin1StringView(".mp3"), Qt::CaseInsensitive);
}

QString massid3lib::StoredText(const QString& text, int width)
{
    return FieldText(EncodeField(text, width));
}

structID3v11& massid3lib::ReadID3v1Tag(structID3v11& record, const QString& path)
{
    if (!IsMp3Path(path))
        return SetEmptyID3v1(record);
    const CReadOnlyFile file(path);
    return ReadID3v1Tag(record, file);
}

structID3v11& massid3lib::ReadID3v1Tag(structID3v11& record, const CReadOnlyFile& file)
{
    const QByteArray tag = IsMp3Path(file.Path()) ? ReadTag(file) : QByteArray();
    if (tag.isEmpty())
        return SetEmptyID3v1(record);
    record.title = ReadField(tag, titleField);
    record.artist = ReadField(tag, artistField);
    record.album = ReadField(tag, albumField);
    record.year = ReadField(tag, yearField);
    record.comment = ReadField(tag, commentField);
    record.track = QString::number(quint8(tag[trackOffset]));
    record.genre = GenreNameFromIndex(quint8(tag[genreOffset]));
    record.noTag = 0;
    return record;
}

structID3v11& massid3lib::SetEmptyID3v1(structID3v11& record)
{
    record.title.clear();
    record.artist.clear();
    record.album.clear();
    record.year.clear();
    record.comment.clear();
    record.track = QStringLiteral("0");
    record.genre = GenreNameFromIndex(genreOther);
    record.noTag = 1;
    return record;
}

void massid3lib::EnsureID3v1Tag(const QString& path)
{
    WriteID3v1Fields(path, {});
}

void massid3lib::WriteID3v1Fields(const QString& path, const ID3v1Fields& fields)
{
    if (!IsMp3Path(path))
        return;
    CReadWriteFile file(path);
    const QByteArray old = ReadTag(file);
    QByteArray tag = old.isEmpty() ? EmptyTag() : old;
    PutTextField(tag, titleField, fields.title);
    PutTextField(tag, artistField, fields.artist);
    PutTextField(tag, albumField, fields.album);
    PutTextField(tag, yearField, fields.year);
    PutTextField(tag, commentField, fields.comment);
    if (fields.comment || fields.track)
        tag[markerOffset] = '\0';
    if (fields.track)
        tag[trackOffset] = *fields.track >= 0 && *fields.track <= 255 ? char(*fields.track) : '\0';
    if (fields.genre && *fields.genre >= 0 && *fields.genre <= 255)
        tag[genreOffset] = char(*fields.genre);

    if (old.isEmpty())
        file.WriteAt(file.Size(), tag);
    else if (tag != old)
        file.WriteAt(file.Size() - tagSize + titleField.offset, tag.mid(titleField.offset));
    file.Close();
}

void massid3lib::WriteID3v1Title(const QString& path, const QString& text)
{
    WriteID3v1Fields(path, {.title = text});
}

void massid3lib::WriteID3v1Artist(const QString& path, const QString& text)
{
    WriteID3v1Fields(path, {.artist = text});
}

void massid3lib::WriteID3v1Album(const QString& path, const QString& text)
{
    WriteID3v1Fields(path, {.album = text});
}

void massid3lib::WriteID3v1Year(const QString& path, const QString& text)
{
    WriteID3v1Fields(path, {.year = text});
}

void massid3lib::WriteID3v1Comment(const QString& path, const QString& text)
{
    WriteID3v1Fields(path, {.comment = text});
}

void massid3lib::WriteID3v1Track(const QString& path, int number)
{
    WriteID3v1Fields(path, {.track = number});
}

bool massid3lib::WriteID3v1Genre(const QString& path, int genreNumber)
{
    if (genreNumber < 0 || genreNumber > 255)
        return false;
    WriteID3v1Fields(path, {.genre = genreNumber});
    return true;
}

void massid3lib::RemoveID3v1Tag(const QString& path)
{
    if (!IsMp3Path(path))
        return;
    CReadWriteFile file(path);
    if (!ReadTag(file).isEmpty())
        file.Truncate(file.Size() - tagSize);
    file.Close();
}

void massid3lib::CleanID3v1Tag(const QString& path)
{
    if (!IsMp3Path(path))
        return;
    CReadWriteFile file(path);
    QByteArray tag = ReadTag(file);
    if (!tag.isEmpty()) {
        for (Field field : {titleField, artistField, albumField, yearField})
            CleanField(tag, field);
        // The comment together with the marker byte: a ID3v1.0 comment that
        // ran into it keeps 28 characters and the tag becomes ID3v1.1.
        CleanField(tag, Field{commentField.offset, commentField.width + 1});
        tag[markerOffset] = '\0';
        file.WriteAt(file.Size() - tagSize + titleField.offset,
                     tag.mid(titleField.offset, trackOffset - titleField.offset));
    }
    file.Close();
}
