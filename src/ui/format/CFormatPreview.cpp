/*
 * Builds the preview texts of the format sheet. Each Of… function parses the format text into a
 * CollectingNotifier, so the parser's messages are gathered rather than shown, and returns them
 * marked invalid when parsing fails. Without a file it returns the fixed "no file" line; otherwise
 * it builds a cfid3lib engine over the parsed format and the current `options`, and describes what
 * the format reads from the file and what name or folder it would give it. The helpers in the
 * anonymous namespace turn field lists and names into quoted, shortened text.
 */
#include "format/CFormatPreview.h"

#include "format/CDirFormatParse.h"
#include "format/CFormatParse.h"
#include "format/FormatTokens.h"
#include "format/cfid3lib.h"
#include "model/CFileListModel.h"
#include "model/FileError.h"
#include "model/Notifier.h"
#include "ops/RenameTargets.h"
#include "model/CollectingNotifier.h"

#include <QStringList>

namespace {

// `text` in quotes, its middle cut out when it is too long to show.
QString Shown(const QString& text)
{
    // Texts of up to 90 characters are shown whole; a 100-character text keeps its first 45 and
    // last 45 characters around an ellipsis, 91 characters between the quotes.
    constexpr qsizetype kHalf = 45;
    const QString shown =
        text.size() <= 2 * kHalf ? text : text.left(kHalf) + QChar(0x2026) + text.right(kHalf);
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// Ignored fields are listed as "skipped"; every other field is named by its token text with its
// first and last characters dropped, and genre fields are flagged as not written.
QString FieldList(const QList<FieldValue>& fields)
{
    QStringList parts;
    for (const FieldValue& field : fields) {
        if (field.token == tokenIgnore) {
            parts.append(QStringLiteral("skipped %1").arg(Shown(field.value)));
            continue;
        }
        QString name = QString(tokenNumbers[field.token].token).mid(1);
        name.chop(1);
        QString part = name + QLatin1Char(' ') + Shown(field.value);
        if (field.token == tokenGenre)
            part += QStringLiteral(" (not written)");
        parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

// An empty field list means the format did not match, so the line says nothing is read instead of
// listing fields.
QString ReadLine(const QList<FieldValue>& fields, const QString& where)
{
    if (fields.isEmpty())
        return QStringLiteral("Nothing is read from %1: it does not match").arg(where);
    return QStringLiteral("Reads from %1: %2").arg(where, FieldList(fields));
}

const QString kNoFile = QStringLiteral("No file is listed to show this format on.");

// Uses the v1 record when it is set, else the v2 one; callers reach this only after HasFile
// returned true.
QString FilePathOf(const PreviewFile& file)
{
    return file.v1 ? file.v1->path->filePath : file.v2->path->filePath;
}

// The name must be built before the message check, since the "Error in Renaming" message is
// collected into `messages` while the name is built. An empty name is reported as a failed rename.
QString RenameLine(const cfid3lib& engine, const PreviewFile& file, const CollectingNotifier& messages)
{
    const QString name = file.v1 ? NewFileNameV1(engine, *file.v1) : NewFileNameV2(engine, *file.v2);
    QString line = name.isEmpty()
        ? QStringLiteral("Rename fails: no name is built (no tag, or the fields used are empty)")
        : QStringLiteral("Rename gives %1").arg(Shown(name));
    if (messages.messages.contains(QStringLiteral("Error in Renaming")))
        line += QStringLiteral(" (<Genre> adds nothing to a file name)");
    return line;
}

}  // namespace

CFormatPreview::CFormatPreview(PreviewFile file) : m_file(file) {}

// A record without a path counts as no file.
bool CFormatPreview::HasFile() const
{
    return (m_file.v1 && m_file.v1->path) || (m_file.v2 && m_file.v2->path);
}

PreviewText CFormatPreview::OfNameFormat(const QString& text) const
{
    CollectingNotifier messages;
    CFormatParse parse(text, messages);
    if (!parse.Parse())
        return {messages.messages.join(QLatin1Char('\n')), true};
    if (!HasFile())
        return {kNoFile};
    // The engine gets the parsed name format and an empty directory format; the name is passed
    // without its extension.
    cfid3lib engine(parse.format, {}, messages, options);
    const QString name = cfid3lib::NameWithoutExtension(FilePathOf(m_file)).toString();
    const QString read = ReadLine(engine.FileNameFields(name), QStringLiteral("the name %1").arg(Shown(name)));
    return {read + QLatin1Char('\n') + RenameLine(engine, m_file, messages)};
}

PreviewText CFormatPreview::OfDirFormat(const QString& text) const
{
    CollectingNotifier messages;
    CDirFormatParse parse(text, messages);
    if (!parse.Parse())
        return {messages.messages.join(QLatin1Char('\n')), true};
    if (!HasFile())
        return {kNoFile};
    // Here the name format is empty and the directory format is the parsed one; the fields are
    // read from the folders of the full file path.
    cfid3lib engine({}, parse.format, messages, options);
    const QString read = ReadLine(engine.FolderFields(FilePathOf(m_file)), QStringLiteral("the folders"));
    // The folder pieces come from the record of the current tab, then TargetFolders joins as many
    // of them as the format has levels.
    const QStringList pieces = m_file.v1 ? engine.BuildFolderListV1(*m_file.v1) : engine.BuildFolderListV2(*m_file.v2);
    QString move;
    // TargetFolders throws OsError when a tag value would take the file out of its folder, which
    // is reported as a line rather than passed on.
    try {
        move = QStringLiteral("Moves it to %1").arg(Shown(TargetFolders(pieces, parse.format.levels.size()).Folder()));
    } catch (const OsError&) {
        move = QStringLiteral("Cannot move it: a tag would leave its folder");
    }
    return {read + QLatin1Char('\n') + move};
}

// Unlike OfNameFormat, the parser's messages get a heading, because this preview sits on the
// rename page, away from the format being edited.
PreviewText CFormatPreview::OfRenameOptions(const QString& nameFormatText) const
{
    CollectingNotifier messages;
    CFormatParse parse(nameFormatText, messages);
    if (!parse.Parse())
        return {QStringLiteral("The filename format is not valid:\n") + messages.messages.join(QLatin1Char('\n')),
                true};
    if (!HasFile())
        return {kNoFile};
    const cfid3lib engine(parse.format, {}, messages, options);
    return {QStringLiteral("The file %1:\n").arg(Shown(FileNameOf(FilePathOf(m_file))))
            + RenameLine(engine, m_file, messages)};
}
