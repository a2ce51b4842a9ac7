#pragma once
// Replace in fields: find and replace text in one field, or in all seven,
// of the selected files' tag in one tag version. Every occurrence in a field
// is replaced; a file in which nothing changes is not touched, and neither
// is a file without a tag of that version (there is nothing to find).
//
// In the ID3v1.1 tag a text is stored as Write Tags stores it (cut to the
// field's width, ISO-8859-1), so a change is judged and shown by what the
// tag will hold. A track that is not a whole number from 0 to 255 (empty
// means 0) or a genre that is not a name of the genre table cannot be
// stored: that file fails and nothing of it is written.

#include "ops/CTextReplacer.h"
#include "ops/TagChanges.h"

#include <array>
#include <optional>

// The fields in the order the dialog and the command line offer them.
inline constexpr std::array<EditorField, 7> replaceFieldOrder{
    EditorField::title, EditorField::artist, EditorField::album, EditorField::year,
    EditorField::comment, EditorField::track, EditorField::genre,
};

struct ReplaceRequest {
    std::optional<EditorField> field;  // nothing: every field
    ReplaceText text;
};

class CReplaceInFields {
public:
    CReplaceInFields(TagList list, const ReplaceRequest& request);

    // "Replaced"
    static QString Label();

    const CTextReplacer& Replacer() const { return m_replacer; }

    // What the command changes in the file of `row`; nothing while the
    // request is not valid.
    TagChangePlan Plan(const CFileListModel& model, int row) const;
    ChangePreview Preview(const CFileListModel& model, const QList<int>& rows) const;

    // The per-file work: writes the plan of `row`, then reads both rows of
    // the file again. Throws FileError and OsError.
    void ReplaceRow(CFileListModel& model, int row) const;

private:
    // Replaces in the fields of the record; `store` adds each changed text
    // to the plan as the tag version stores it.
    template <class Record, class Store>
    TagChangePlan PlanFields(const Record& record, Store store) const;
    // A ID3v1.1 text as the tag stores it, or the refusal of a track or
    // genre the tag cannot hold.
    static void StoreV1(TagChangePlan& plan, EditorField field, const QString& old, const QString& replaced);

    TagList m_list;
    std::optional<EditorField> m_field;
    CTextReplacer m_replacer;
};
