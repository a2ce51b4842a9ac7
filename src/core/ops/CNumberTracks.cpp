/*
 * Works out every track number once, in the constructor, and turns those numbers into per-row tag
 * change plans. Rows are grouped either all together or by folder. Each group is counted first,
 * then each row gets start plus its position within its group, stored by row. TrackText, Plan,
 * Preview and NumberRow only read that table.
 */
#include "ops/CNumberTracks.h"

namespace {

QString FolderOf(const QString& path)
{
    // Keeps the trailing slash; a path without a slash gives an empty group key.
    return path.left(path.lastIndexOf(u'/') + 1);
}

}  // namespace

CNumberTracks::CNumberTracks(const CFileListModel& model, TagList list, const QList<int>& rows,
                             NumberingOptions options)
    : m_list(list), m_rows(rows), m_options(options)
{
    // One counter for all rows, or one per folder; the totals are counted
    // first so every file gets its group's total.
    const auto groupOf = [&](int row) {
        return m_options.perFolder ? FolderOf(model.RowPath(list, row).filePath) : QString();
    };
    QHash<QString, int> totals;
    // This first pass fixes each group's total before any number is handed out.
    for (int row : rows)
        ++totals[groupOf(row)];
    QHash<QString, int> next;
    for (int row : rows) {
        const QString group = groupOf(row);
        // With start 1 and rows in folders A, A, B, the A files get 1/2 and 2/2, and the B file
        // gets 1/1.
        const int offset = next[group]++;
        m_numbers.insert(row, {m_options.start + offset, totals[group]});
    }
}

QString CNumberTracks::Label()
{
    return QStringLiteral("Numbered Tracks");
}

QString CNumberTracks::TrackText(int row) const
{
    const auto it = m_numbers.constFind(row);
    if (it == m_numbers.cend())
        return {};
    // Zero-pads to at least `digits` characters: 7 with 2 digits gives "07", while 123 stays
    // "123".
    const auto padded = [&](int n) { return QStringLiteral("%1").arg(n, m_options.digits, 10, QLatin1Char('0')); };
    QString text = padded(it->number);
    if (m_options.addTotal)
        text += QLatin1Char('/') + padded(it->total);
    return text;
}

TagChangePlan CNumberTracks::Plan(const CFileListModel& model, int row) const
{
    TagChangePlan plan;
    const auto it = m_numbers.constFind(row);
    if (it == m_numbers.cend())
        return plan;
    if (m_list == TagList::V1) {
        const QString& old = model.v1Rows[size_t(row)]->track;
        // ID3v1.1 gets the bare number, without padding or total.
        const QString number = QString::number(it->number);
        // Past 255 the plan is marked refused, and the change is still listed.
        if (it->number > 255)
            plan.refusal = FileCause::id3v1TrackOutOfRange;
        if (number != old)
            plan.changes.append({EditorField::track, old, number});
    } else {
        const QString& old = model.v2Rows[size_t(row)]->track;
        const QString text = TrackText(row);
        if (text != old)
            plan.changes.append({EditorField::track, old, text});
    }
    return plan;
}

ChangePreview CNumberTracks::Preview(const CFileListModel& model) const
{
    // Previews the rows given to the constructor.
    return PreviewChanges(model, m_list, m_rows, [&](int row) { return Plan(model, row); });
}

void CNumberTracks::NumberRow(CFileListModel& model, int row) const
{
    WriteTagChanges(model, m_list, row, Plan(model, row));
}
