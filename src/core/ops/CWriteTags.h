#pragma once
// Write Tags on the ID3v1.1 and ID3v2.x tabs: writes tag fields into every
// selected file of the current list, in the current list's tag version only.
//
// - Editor mode (no custom format in use, label "Mass Tagged"): the ticked,
//   enabled editor fields.
// - Format mode: the same editor fields first, then the values read out of
//   the file name and/or the folders by the formats in use; a value read
//   from the folders is written after, and so wins over, one from the name.
//
// The fields of one file are collected and written in one go in either tag
// version, so the tag is written at most once per file and either all or
// none of them land.

#include "format/cfid3lib.h"
#include "ops/CBatchRunner.h"
#include "ops/EditorValues.h"
#include "ops/FormatChoice.h"
#include "tags/ID3v2Tag.h"
#include "tags/massid3lib.h"

#include <optional>

class CWriteTags {
public:
    // `list` is the current list; its tag version is the one written.
    CWriteTags(CFileListModel& model, Notifier& notifier, TagList list, EditorValues editor,
               FormatChoice formats);

    // "Mass Tagged", or by the formats in use "Tagged using Filename Format",
    // "Tagged using Directory Format", "Tagged using Filename && Directory Format".
    QString Label() const;

    // The per-file work: writes the file of `row`, then re-reads its rows in
    // both lists. Throws what the writers throw.
    void WriteRow(int row, const QString& path);

    // The command over the selected rows of the current list.
    BatchResult Run(CBatchRunner& runner, const RowSelection& selection);

    // Format mode, one file: the editor fields, then the formats' values.
    void TagFileByFormat(const QString& path);

private:
    CFileListModel& m_model;
    Notifier& m_notifier;
    TagList m_list;
    EditorValues m_editor;
    FormatChoice m_formats;
    std::optional<cfid3lib> m_engine;  // format mode only
};

// Editor mode, one file: the fields that take part, in the version of
// `list`. A ID3v1.1 write gives a file without a tag an empty one first
// (also when no field takes part); a genre name outside the genre table is
// not written. A ID3v2.x field given as empty text loses its frames. The
// list views call this too when the user leaves an edited row.
void WriteEditorToFile(const QString& path, TagList list, const EditorValues& editor);

// The ID3v1.1 and ID3v2.x fields the editor values give.
ID3v1Fields EditorFieldsV1(const EditorValues& editor);
ID3v2Fields EditorFieldsV2(const EditorValues& editor);

// The values read by a format, put pair by pair into ID3v1.1 fields to be
// written (a later pair wins): "<Ignore>" puts nothing, an empty text clears
// its field, "<Track>" puts the value's leading number when it is not 0.
// "<Genre>" and any other token without a writer show "Error in custom
// format tagging", once per pair, and the other pairs are still put.
void WriteValuesV1(ID3v1Fields& fields, const QList<FieldValue>& values, Notifier& notifier);
// The same into ID3v2.x fields to be written: an empty value leaves its
// field as it is, the track is the value's text.
void WriteValuesV2(ID3v2Fields& fields, const QList<FieldValue>& values, Notifier& notifier);
