#pragma once
// What a format being edited does to the current file: the fields a name
// format reads out of its name, the fields a directory format reads out of
// its folders, the name and the folder a rename would give it. When the
// format text is invalid, the parser's messages stand in its place.

#include "format/RenameOptions.h"
#include "model/Records.h"

#include <QString>

// The current row's record of the current list: `v1` on the ID3v1.1 tab,
// `v2` on the others; both null when no file is listed.
struct PreviewFile {
    const structID3v11* v1 = nullptr;
    const structID3v2x* v2 = nullptr;
};

struct PreviewText {
    QString text;
    bool invalid = false;  // `text` holds the parser's messages
};

class CFormatPreview {
public:
    explicit CFormatPreview(PreviewFile file = {});

    bool HasFile() const;

    // For a filename format text: the fields read out of the file's name,
    // then the name Rename Files would give the file.
    PreviewText OfNameFormat(const QString& text) const;
    // For a directory format text: the fields read out of the file's
    // folders, then the folder a move would put the file in.
    PreviewText OfDirFormat(const QString& text) const;
    // The name Rename Files would give the file by `nameFormatText` with
    // the current options.
    PreviewText OfRenameOptions(const QString& nameFormatText) const;

    // The options of the "File Rename" page, as they stand.
    RenameOptions options;

private:
    PreviewFile m_file;
};
