/*
 * Plans the replacement of text in the tag fields of one list's records. Plan checks the replacer,
 * then PlanFields walks replaceFieldOrder, narrowed to one field when the request names one. Each
 * changed field goes to a store step: ID3v2.x records take the replaced text as it is, while
 * ID3v1.1 records go through StoreV1, which fits the text to the ID3v1.1 layout and can mark the
 * plan refused. Preview and ReplaceRow both reuse Plan.
 */
#include "ops/CReplaceInFields.h"

#include "tags/Genres.h"
#include "tags/massid3lib.h"

namespace {

int V1Width(EditorField field)
{
    switch (field) {
    case EditorField::year: return id3v1YearWidth;
    case EditorField::comment: return id3v1CommentWidth;
    default: return id3v1TextWidth;
    }
}

// The track byte a text gives: digits only, 0 to 255, empty as 0.
std::optional<int> V1TrackNumber(const QString& text)
{
    int number = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // "12" gives 12, "" gives 0, "1a" fails, and "256" fails at its third digit.
        number = number * 10 + (c.unicode() - u'0');
        // Checking after each digit also keeps long digit strings from overflowing int.
        if (number > 255)
            return std::nullopt;
    }
    return number;
}

}  // namespace

CReplaceInFields::CReplaceInFields(TagList list, const ReplaceRequest& request)
    : m_list(list), m_field(request.field), m_replacer(request.text)
{
}

QString CReplaceInFields::Label()
{
    return QStringLiteral("Replaced");
}

TagChangePlan CReplaceInFields::Plan(const CFileListModel& model, int row) const
{
    // An invalid replacer plans no change for any row.
    if (!m_replacer.IsValid())
        return {};
    if (m_list == TagList::V1)
        return PlanFields(*model.v1Rows[size_t(row)], &StoreV1);
    return PlanFields(*model.v2Rows[size_t(row)], [](TagChangePlan& plan, EditorField field, const QString& old,
                                                     const QString& replaced) {
        plan.changes.append({field, old, replaced});
    });
}

template <class Record, class Store>
TagChangePlan CReplaceInFields::PlanFields(const Record& record, Store store) const
{
    TagChangePlan plan;
    // A record without a tag gets no changes.
    if (record.noTag != 0)
        return plan;
    for (EditorField field : replaceFieldOrder) {
        // With no field named, every field in replaceFieldOrder is tried.
        if (m_field && field != *m_field)
            continue;
        const QString& old = FieldText(record, field);
        const QString replaced = m_replacer.Apply(old);
        // Only fields the replacement actually alters reach the store step.
        if (replaced != old)
            store(plan, field, old, replaced);
    }
    return plan;
}

void CReplaceInFields::StoreV1(TagChangePlan& plan, EditorField field, const QString& old, const QString& replaced)
{
    QString stored = replaced;
    // A valid track is stored normalised, so "007" becomes "7"; an invalid one refuses the plan
    // and keeps the replaced text.
    if (field == EditorField::track) {
        const std::optional<int> number = V1TrackNumber(replaced);
        if (!number)
            plan.refusal = FileCause::id3v1TrackOutOfRange;
        else
            stored = QString::number(*number);
    } else if (field == EditorField::genre) {
        // An empty genre is stored as the genreOther name; a name not in the table refuses the
        // plan.
        if (replaced.isEmpty())
            stored = GenreNameFromIndex(genreOther);
        else if (GenreIndexFromName(replaced) < 0)
            plan.refusal = FileCause::id3v1GenreNotInTable;
    } else {
        stored = massid3lib::StoredText(replaced, V1Width(field));
    }
    // The stored form, not the raw replacement, is compared with the old text.
    if (stored != old)
        plan.changes.append({field, old, stored});
}

ChangePreview CReplaceInFields::Preview(const CFileListModel& model, const QList<int>& rows) const
{
    return PreviewChanges(model, m_list, rows, [&](int row) { return Plan(model, row); });
}

void CReplaceInFields::ReplaceRow(CFileListModel& model, int row) const
{
    WriteTagChanges(model, m_list, row, Plan(model, row));
}
