#include "ops/CopyTags.h"

#include "model/CReadOnlyFile.h"
#include "model/FileError.h"
#include "model/RowRefresh.h"
#include "ops/TagTextFields.h"
#include "tags/Genres.h"
#include "tags/ID3v2Error.h"


namespace {

// Copies of the file's two records, taken before anything is written, since
// the refresh afterwards rewrites them.
struct FileRecords {
    QString path;
    structID3v11 v1;
    structID3v2x v2;
};

// Both tags of the file of `row`: the lists share its records by file index.
FileRecords RecordsOf(const CFileListModel& model, TagList list, int row)
{
    const int file = model.FileIndex(list, row);
    return {model.paths[file].filePath, model.v1Tags[file], model.v2Tags[file]};
}

// A damaged ID3v2.x tag lists as empty or as the frames before the damage;
// its values must not stand in for the real ones. Only the tag's state is
// wanted: every frame is checked, none is parsed, and the end of the file is
// not looked at.
void RequireReadableID3v2(const QString& path)
{
    ID3v2Document tag;
    const auto noFrame = [](const char*, int) { return false; };
    ID3v2Document::RefuseDamage(tag.Load(CReadOnlyFile(path), noFrame), path);
}

void CopyToID3v2(const FileRecords& file, const CopySwitches& mask)
{
    if (file.v1.noTag)
        throw FileError(FileCause::noSourceTag, file.path);
    ID3v2Fields fields;
    fields.emptyCommentRemovesAll = true;
    bool any = false;
    for (const TagTextField& f : tagTextFields) {
        if (mask[f.field]) {
            fields.*f.v2Write = file.v1.*f.v1;
            any = true;
        }
    }
    if (mask[fieldTrack]) {
        fields.track = file.v1.track;
        any = true;
    }
    if (mask[fieldGenre]) {
        fields.genre = file.v1.genre;
        any = true;
    }
    if (any)
        WriteID3v2Fields(file.path, fields);
}

void CopyToID3v1(const FileRecords& file, const CopySwitches& mask)
{
    RequireReadableID3v2(file.path);
    if (file.v2.noTag)
        throw FileError(FileCause::noSourceTag, file.path);
    ID3v1Fields fields;
    for (const TagTextField& f : tagTextFields) {
        if (mask[f.field])
            fields.*f.v1Write = file.v2.*f.v2;
    }
    if (mask[fieldTrack])
        fields.track = LeadingTrackNumber(file.v2.track);
    if (mask[fieldGenre])
        fields.genre = GenreIndexFromName(file.v2.genre);
    massid3lib::WriteID3v1Fields(file.path, fields);
}

}  // namespace

QString CopyTagsLabel()
{
    return QStringLiteral("Copied Tags");
}

QString SynchronizeTagsLabel()
{
    return QStringLiteral("Synchronized Tags");
}

void CopyTagsOfFile(CFileListModel& model, TagList list, int row, CopyDirection direction,
                    const CopySwitches& mask)
{
    const FileRecords file = RecordsOf(model, list, row);
    if (direction == CopyDirection::toID3v2)
        CopyToID3v2(file, mask);
    else
        CopyToID3v1(file, mask);
    RefreshFileRows(model, list, row);
}

void SynchronizeTagsOfFile(CFileListModel& model, TagList list, int row)
{
    const FileRecords file = RecordsOf(model, list, row);
    RequireReadableID3v2(file.path);

    // What each side gains; the ID3v2.x tag is written first, so a tag that
    // must not be rewritten refuses the file before anything changed.
    ID3v2Fields toV2;
    bool v2Gains = false;
    ID3v1Fields toV1;
    for (const TagTextField& f : tagTextFields) {
        const QString& v1 = file.v1.*f.v1;
        const QString& v2 = file.v2.*f.v2;
        if (v1.isEmpty() && !v2.isEmpty()) {
            toV1.*f.v1Write = v2;
        } else if (!v1.isEmpty() && v2.isEmpty()) {
            toV2.*f.v2Write = v1;
            v2Gains = true;
        }
    }

    const QString other = GenreNameFromIndex(genreOther);
    if (file.v1.genre == other && file.v2.genre != other) {
        toV1.genre = GenreIndexFromName(file.v2.genre);
    } else if (file.v1.genre != other && (file.v2.genre == other || file.v2.genre.isEmpty())) {
        toV2.genre = file.v1.genre;
        v2Gains = true;
    }

    const int v1Track = LeadingTrackNumber(file.v1.track);
    const int v2Track = LeadingTrackNumber(file.v2.track);
    if (v1Track != 0 && v2Track == 0) {
        toV2.track = file.v1.track;
        v2Gains = true;
    } else if (v1Track == 0 && v2Track != 0) {
        toV1.track = v2Track;
    }

    if (v2Gains)
        WriteID3v2Fields(file.path, toV2);
    massid3lib::WriteID3v1Fields(file.path, toV1);
    RefreshFileRows(model, list, row);
}
