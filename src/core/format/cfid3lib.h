#pragma once
// The custom-format engine of one command run. Reading: tag values out of a
// file name and out of the folders of a file's path. Building: file and
// folder names out of a file's record. It holds copies of the formats and
// options it was made with, and does no file access.

#include "format/CParsedDirFormat.h"
#include "format/CParsedFormat.h"
#include "format/RenameOptions.h"
#include "model/Records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Notifier;

// One value read out of a name, with the number (FormatToken) of the token
// it belongs to. Values come in format order; a token used twice gives two
// values, and the later one is meant to win.
struct FieldValue {
    int token;
    QString value;

    bool operator==(const FieldValue&) const = default;
};

class cfid3lib {
public:
    cfid3lib(CParsedFormat nameFormat, CParsedDirFormat dirFormat, Notifier& notifier,
             RenameOptions options = {});

    // --- Reading ---

    // Matches `text` against `format` left to right, each separator taken at
    // its first occurrence, and replaces `values` with one value per token.
    // `values` is left empty when the text does not match as a whole.
    static void ParseName(QStringView text, const CParsedFormat& format, QStringList& values);
    // ParseName of a file name without extension with `nameFormat` into `values`.
    void ParseFileName(QStringView name);
    // Fills `folders` with the folder names of `path` that the levels of
    // `dirFormat` are paired with, outermost first. For an absolute base,
    // the folders below it (none when the path does not start with it); for
    // "<Current Folder>/", the innermost folders of the path, as many as the
    // format has levels.
    void SplitFolders(QStringView path);

    // The fields of a file name without extension, read by `nameFormat`.
    QList<FieldValue> FileNameFields(QStringView name);
    // The fields of the folders of `path`, read level by level by
    // `dirFormat`; a level whose folder does not match gives nothing, a
    // literal level stands for one folder that is not read.
    QList<FieldValue> FolderFields(QStringView path);
    // The file name of `path` without its four-character extension.
    static QStringView NameWithoutExtension(QStringView path);

    // --- Building ---

    // The new file name with ".mp3", or empty when nothing was built (no tag,
    // or every used field empty). "<Genre>" builds nothing here and shows
    // "Error in Renaming". Dots at the start of the name are dropped unless
    // the format's prefix puts them there, so the name can be ".mp3" alone
    // (a title of dots). The name still has to pass RemoveForbiddenChars.
    QString BuildFileNameV1(const structID3v11& record) const;
    QString BuildFileNameV2(const structID3v2x& record) const;
    // One folder name of `level`: its literal, or the text built from the
    // record; empty when nothing was built. Tag text can not add a level,
    // cut the path short, name "." or "..", or start the name with a dot
    // (dots of the level's prefix stay).
    QString BuildFolderNameV1(const CParsedFormat& level, const structID3v11& record) const;
    QString BuildFolderNameV2(const CParsedFormat& level, const structID3v2x& record) const;
    // The pieces of the target folder: the root (the file's present folder
    // with its trailing "/" for "<Current Folder>/"; else the base cut at its
    // "/", "/music/" giving "" and "music"), then one folder name per level,
    // empty ones included. Empty when the current-folder base meets a record
    // without a path.
    QStringList BuildFolderListV1(const structID3v11& record) const;
    QStringList BuildFolderListV2(const structID3v2x& record) const;

    CParsedFormat nameFormat;
    CParsedDirFormat dirFormat;
    RenameOptions options;
    // The output of the last ParseName through this engine.
    QStringList values;
    // The output of the last SplitFolders.
    QStringList folders;

private:
    enum class Target { FileName, FolderName };
    // The name without extension; nothing when nothing was built.
    template <class Record>
    std::optional<QString> BuildName(const CParsedFormat& format, const Record& record, Target target) const;
    template <class Record>
    QString BuildFileName(const Record& record) const;
    template <class Record>
    QString BuildFolderName(const CParsedFormat& level, const Record& record) const;
    template <class Record>
    QStringList BuildFolderList(const Record& record) const;

    Notifier& m_notifier;
};
