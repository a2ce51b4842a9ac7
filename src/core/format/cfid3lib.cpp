/*
 * Reads tag values out of names and builds names out of a file's tag record, using the stored
 * formats. On the reading side, ParseName and SplitFolders overwrite the public `values` and
 * `folders` lists, and FileNameFields and FolderFields pair those lists with token numbers.
 * FolderFields reuses `values` for each level, so afterwards it holds only the last level's parse.
 * On the building side, FieldTexts gathers one cleaned text per token number. BuildName joins
 * these texts in format order, and the file, folder and folder-list builders wrap BuildName for
 * both record types.
 */
#include "format/cfid3lib.h"

#include "format/FormatText.h"
#include "format/FormatTokens.h"
#include "model/Columns.h"
#include "model/Notifier.h"

#include <array>
#include <limits>
#include <optional>
#include <type_traits>

namespace {

constexpr QChar kSlash = QLatin1Char('/');

// The ID3v1.1 track text, with its lead text; nothing for track 0.
QString TrackTextV1(const QString& track, const RenameOptions& options)
{
    // A leading number of 0 gives empty text, so BuildName drops this token and its separator.
    const long long n = LeadingNumber(track);
    if (n == 0)
        return {};
    // The record's text is kept and the lead text goes in front: track "7" with leadZeros1 "0"
    // gives "07", and 42 gets leadZeros2.
    if (options.useLeadZeros && n < 10)
        return options.leadZeros1 + track;
    if (options.useLeadZeros && n < 100)
        return options.leadZeros2 + track;
    return track;
}

// The ID3v2.x track text; with lead texts, its leading number replaces it.
QString TrackTextV2(const QString& track, const RenameOptions& options)
{
    // Without lead texts, the already trimmed text stays exactly as read.
    if (track.isEmpty() || !options.useLeadZeros)
        return track;
    const long long n = LeadingNumber(track);
    // With lead texts, the record's text is replaced by the decimal of n; a zero or negative n is
    // below 10 and so also gets leadZeros1.
    const QString number = QString::number(n);
    if (n < 10)
        return options.leadZeros1 + number;
    if (n < 100)
        return options.leadZeros2 + number;
    return number;
}

// What each token number contributes before its separator. In folder names
// the tag text is first rid of what could change the path.
template <class Record>
std::array<QString, 8> FieldTexts(const Record& record, const RenameOptions& options, bool forFolder)
{
    // In folder names, RemovePathChars runs before trimming, so tag text cannot add or cut path
    // levels.
    const auto clean = [forFolder](const QString& text) {
        return forFolder ? RemovePathChars(text) : text;
    };
    std::array<QString, 8> texts;
    texts[tokenArtist] = TrimmedEnd(clean(record.artist));
    texts[tokenTitle] = TrimmedEnd(clean(record.title));
    texts[tokenAlbum] = TrimmedEnd(clean(record.album));
    texts[tokenYear] = TrimmedEnd(clean(record.year));
    texts[tokenComment] = TrimmedEnd(clean(record.comment));
    // The track rule is chosen at compile time: the V2 track is trimmed before TrackTextV2, the V1
    // track is not; genre is never trimmed.
    if constexpr (std::is_same_v<Record, structID3v2x>)
        texts[tokenTrack] = TrackTextV2(TrimmedEnd(clean(record.track)), options);
    else
        texts[tokenTrack] = TrackTextV1(clean(record.track), options);
    texts[tokenGenre] = clean(record.genre);
    return texts;
}

void AppendFields(const CParsedFormat& format, const QStringList& values, QList<FieldValue>& fields)
{
    // Tokens and values are paired by position up to the shorter list, so an empty `values` (no
    // match) adds nothing.
    const qsizetype n = std::min(format.tokens.size(), values.size());
    for (qsizetype i = 0; i < n; ++i)
        fields.append(FieldValue{FindTokenNumber(format.tokens[i]), values[i]});
}

} // namespace

cfid3lib::cfid3lib(CParsedFormat nameFormat, CParsedDirFormat dirFormat, Notifier& notifier,
                   RenameOptions options)
    : nameFormat(std::move(nameFormat)),
      dirFormat(std::move(dirFormat)),
      options(std::move(options)),
      m_notifier(notifier)
{
}

// --- Reading ---

void cfid3lib::ParseName(QStringView text, const CParsedFormat& format, QStringList& values)
{
    // Clearing first means every early return leaves `values` empty.
    values.clear();
    QStringView s = text;
    // The suffix is checked on the text after the prefix, so the two cannot share characters: "ab"
    // with prefix "ab" and suffix "b" fails.
    if (!s.startsWith(format.prefix) || !s.mid(format.prefix.size()).endsWith(format.suffix))
        return;
    s = s.mid(format.prefix.size());
    s.chop(format.suffix.size());
    if (format.tokens.isEmpty())
        return;

    // Each separator is taken at its first occurrence from the current position. With " - "
    // between Artist and Title, "A - B - C" gives "A" and "B - C".
    for (const QString& separator : format.separators) {
        const qsizetype at = s.indexOf(separator);
        if (at < 0) {
            values.clear();
            return;
        }
        values.append(TrimEnd(s.left(at)).toString());
        s = TrimStart(s.mid(at + separator.size()));
    }
    // The rest becomes the last value, but only if a separator matched or there is a single token;
    // several tokens with no separators give nothing.
    if (!values.isEmpty() || format.tokens.size() == 1)
        values.append(s.toString());
}

void cfid3lib::ParseFileName(QStringView name) { ParseName(name, nameFormat, values); }

void cfid3lib::SplitFolders(QStringView path)
{
    folders.clear();
    // The base's trailing slashes are dropped, so base "/music/" and path "/music/A/B/x.mp3" leave
    // "/A/B/x.mp3".
    const bool currentFolder = dirFormat.base == kCurrentFolder;
    if (!currentFolder) {
        QStringView base = dirFormat.base;
        while (base.endsWith(kSlash))
            base.chop(1);
        if (!path.startsWith(base))
            return;
        path = path.mid(base.size());
    }
    // The folder part; the text before its first "/" is never a folder.
    QStringView folderPart = path.left(std::max<qsizetype>(path.lastIndexOf(kSlash), 0));
    // Folders are prepended from the right: "/A/B" gives "B", then "A", then stops at the leading
    // "/" as cut 0 leaves "". With the current folder, only as many are taken as there are levels.
    const qsizetype wanted =
        currentFolder ? dirFormat.levels.size() : std::numeric_limits<qsizetype>::max();
    while (folders.size() < wanted) {
        const qsizetype cut = folderPart.lastIndexOf(kSlash);
        if (cut < 0)
            break;
        folders.prepend(TrimEnd(folderPart.mid(cut + 1)).toString());
        folderPart = folderPart.left(cut);
    }
}

QList<FieldValue> cfid3lib::FileNameFields(QStringView name)
{
    // The parse goes through the member `values`, which keeps this result afterwards.
    ParseFileName(name);
    QList<FieldValue> fields;
    AppendFields(nameFormat, values, fields);
    return fields;
}

QList<FieldValue> cfid3lib::FolderFields(QStringView path)
{
    SplitFolders(path);
    QList<FieldValue> fields;
    // Levels and folders are paired from the outermost; folders beyond the last level are ignored.
    const qsizetype n = std::min(dirFormat.levels.size(), folders.size());
    for (qsizetype i = 0; i < n; ++i) {
        ParseName(folders[i], dirFormat.levels[i], values);
        AppendFields(dirFormat.levels[i], values, fields);
    }
    return fields;
}

QStringView cfid3lib::NameWithoutExtension(QStringView path)
{
    const QStringView name = path.mid(path.lastIndexOf(kSlash) + 1);
    // The last four characters are cut whatever they are: "song.mp3" gives "song", and four or
    // fewer characters give empty text.
    return name.left(std::max<qsizetype>(name.size() - 4, 0));
}

// --- Building ---

template <class Record>
std::optional<QString> cfid3lib::BuildName(const CParsedFormat& format, const Record& record, Target target) const
{
    // A record without a tag builds nothing, so the callers return empty text.
    if (record.noTag)
        return std::nullopt;
    // `texts` is indexed by token number; numbers at or below tokenIgnore are skipped before any
    // indexing.
    const auto texts = FieldTexts(record, options, target == Target::FolderName);
    QString built;
    for (qsizetype i = 0; i < format.tokens.size(); ++i) {
        const int number = FindTokenNumber(format.tokens[i]);
        // Each genre token in a file name sends one notice and is skipped.
        if (number == tokenGenre && target == Target::FileName) {
            m_notifier.Inform(QStringLiteral("Error in Renaming"));
            continue;
        }
        // With Artist " - " Title and an empty artist, only the title and the title's own
        // separator remain.
        if (number <= tokenIgnore || texts[number].isEmpty())
            continue;  // an empty field drops its separator too
        built += texts[number];
        if (i < format.separators.size())
            built += format.separators[i];
    }
    // Every used field being empty builds nothing, even when the format has a prefix or suffix.
    if (built.isEmpty())
        return std::nullopt;
    // The length cut happens before trimming the end, so a cut that ends in spaces loses them.
    const QString name = TrimmedEnd((format.prefix + built + format.suffix).left(kMaxBuiltNameLength));
    // Dots a name starts with hide it; those of a prefix the user typed stay.
    const bool fileName = target == Target::FileName;
    // For files, the prefix counts only if something survives RemoveForbiddenChars; for folders,
    // only if it is not all leading whitespace.
    const bool prefixLeads = fileName ? !RemoveForbiddenChars(format.prefix).isEmpty()
                                      : !TrimStart(format.prefix).isEmpty();
    return prefixLeads ? name : DropLeadingDots(name, fileName);
}

template <class Record>
QString cfid3lib::BuildFolderName(const CParsedFormat& level, const Record& record) const
{
    // A literal level ignores the record, even one without a tag.
    if (!level.literal.isEmpty())
        return level.literal;
    const QString name = BuildName(level, record, Target::FolderName).value_or(QString());
    // A name of dots only is rejected, so tag text cannot name "." or "..".
    return IsOnlyDots(name) ? QString() : name;
}

template <class Record>
QString cfid3lib::BuildFileName(const Record& record) const
{
    const std::optional<QString> name = BuildName(nameFormat, record, Target::FileName);
    // ".mp3" is added after BuildName, so its dot is never dropped as a leading dot.
    return name ? *name + QLatin1String(".mp3") : QString();
}

template <class Record>
QStringList cfid3lib::BuildFolderList(const Record& record) const
{
    QStringList pieces;
    // The root is the file's own folder with its slash: "/a/b/x.mp3" gives "/a/b/".
    if (dirFormat.base == kCurrentFolder) {
        if (!record.path)
            return {};
        const QString& path = record.path->filePath;
        pieces.append(path.left(path.lastIndexOf(kSlash) + 1));
    } else {
        QStringView base = dirFormat.base;
        // Trailing slashes go before splitting, so "/music/" gives "" and "music" with no trailing
        // empty piece.
        while (base.endsWith(kSlash))
            base.chop(1);
        for (QStringView piece : base.split(kSlash))
            pieces.append(piece.toString());
    }
    // Empty level names stay, keeping exactly one piece per level.
    for (const CParsedFormat& level : dirFormat.levels)
        pieces.append(BuildFolderName(level, record));
    return pieces;
}

// These wrappers instantiate the templates for each record type within this file.
QString cfid3lib::BuildFileNameV1(const structID3v11& record) const { return BuildFileName(record); }

QString cfid3lib::BuildFileNameV2(const structID3v2x& record) const { return BuildFileName(record); }

QString cfid3lib::BuildFolderNameV1(const CParsedFormat& level, const structID3v11& record) const
{
    return BuildFolderName(level, record);
}

QString cfid3lib::BuildFolderNameV2(const CParsedFormat& level, const structID3v2x& record) const
{
    return BuildFolderName(level, record);
}

QStringList cfid3lib::BuildFolderListV1(const structID3v11& record) const { return BuildFolderList(record); }

QStringList cfid3lib::BuildFolderListV2(const structID3v2x& record) const { return BuildFolderList(record); }
