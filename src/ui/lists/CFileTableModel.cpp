/*
 * Qt table model over one tag list of a CFileListModel, optionally filtered. When filtered,
 * `m_shown` lists the model rows shown, in view order, and `m_viewOf` maps each model row back to
 * its view row or -1; IndexShownRows rebuilds the second from the first. `m_index` answers which
 * rows the filter shows; repaints forget the entries of changed files, and a zero-interval timer
 * calls FoldAhead in slices while `m_foldAhead` is set. Sorting, filtering and resets rebuild the
 * two maps, keeping the shown files or the persistent indexes in step.
 */
#include "lists/CFileTableModel.h"

#include "model/CFileListModel.h"
#include "settings/CAppSettings.h"

#include <QColor>

namespace {

// Colours are stored as 0x00BBGGRR.
QColor ColourOf(quint32 value) { return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff); }

}  // namespace

CFileTableModel::CFileTableModel(CFileListModel& model, TagList list, std::function<const ListColours&()> colours,
                                 QObject* parent)
    : QAbstractTableModel(parent), m_model(model), m_list(list), m_colours(std::move(colours)), m_index(model, list)
{
    // Short slices, so that keys and paints go on between them.
    m_foldTimer.setInterval(0);
    // Each timeout runs one slice of ten; the timer stops once FoldAhead returns false.
    connect(&m_foldTimer, &QTimer::timeout, this, [this] {
        if (!m_index.FoldAhead(10))
            m_foldTimer.stop();
    });
}

void CFileTableModel::PrepareFilter()
{
    // Until this flag is set, FoldAheadWhenIdle starts nothing; the isActive check keeps a running
    // timer from being restarted.
    m_foldAhead = true;
    FoldAheadWhenIdle();
}

void CFileTableModel::FoldAheadWhenIdle()
{
    if (m_foldAhead && !m_foldTimer.isActive())
        m_foldTimer.start();
}

int CFileTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return Filtered() ? int(m_shown.size()) : TotalRows();
}

int CFileTableModel::TotalRows() const { return m_model.RowCount(m_list); }

// Gives -1 for rows out of range and for rows the filter hides, whose `m_viewOf` entry stays -1.
int CFileTableModel::ViewRow(int row) const
{
    if (!IsRow(row))
        return -1;
    return Filtered() ? m_viewOf[size_t(row)] : row;
}

// The range is checked against view rows, so while filtered it is the count of shown rows.
int CFileTableModel::ModelRow(int viewRow) const
{
    if (viewRow < 0 || viewRow >= rowCount())
        return -1;
    return Filtered() ? m_shown[size_t(viewRow)] : viewRow;
}

QModelIndex CFileTableModel::IndexOf(int row, int column) const
{
    const int viewRow = ViewRow(row);
    return viewRow < 0 ? QModelIndex() : index(viewRow, column);
}

int CFileTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount(m_list);
}

bool CFileTableModel::IsRow(int row) const { return row >= 0 && row < m_model.RowCount(m_list); }

// No range check: callers pass model rows already checked, as data does through ModelRow.
bool CFileTableModel::Untagged(int row) const
{
    return m_list == TagList::V1 ? m_model.v1Rows[row]->noTag != 0 : m_model.v2Rows[row]->noTag != 0;
}

QString CFileTableModel::Cell(int row, int column) const
{
    if (!IsRow(row))
        return {};
    return m_list == TagList::V1 ? CellText(*m_model.v1Rows[row], column) : CellText(*m_model.v2Rows[row], column);
}

QVariant CFileTableModel::data(const QModelIndex& index, int role) const
{
    // Every role works on the model row; an invalid index or an out-of-range view row gives an
    // empty value.
    const int row = index.isValid() ? ModelRow(index.row()) : -1;
    if (row < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(row, index.column());
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // Untagged rows in their colours; otherwise even rows in the
        // alternate colours and odd rows black on white, counted as shown.
        const ListColours& c = m_colours();
        const bool background = role == Qt::BackgroundRole;
        if (Untagged(row))
            return ColourOf(background ? c.noTagBack : c.noTagText);
        // The parity uses the view row: with model rows 3 and 7 shown as view rows 0 and 1, row 3
        // gets the alternate colours and row 7 black on white.
        if (index.row() % 2 == 0)
            return ColourOf(background ? c.altBack : c.altText);
        return background ? QColor(Qt::white) : QColor(Qt::black);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant CFileTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount(m_list))
        return {};
    if (role == Qt::DisplayRole)
        return ColumnNames(m_list)[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags CFileTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Only the file name column can be edited in place.
    if (index.column() == kFileNameColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool CFileTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = ModelRow(index.row());
    // Without a `renameRow` callback every edit is refused; otherwise its result tells the view
    // whether the rename took.
    if (role != Qt::EditRole || index.column() != kFileNameColumn || row < 0 || !renameRow)
        return false;
    return renameRow(row, value.toString());
}

void CFileTableModel::Sort(int column, bool ascending)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The shown set is kept by file index, not row, because sorting moves rows; afterwards the
    // same files are shown at their new rows.
    const std::vector<bool> files = ShownFiles();
    m_model.SortRows(m_list, column, ascending);
    ShowFiles(files);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CFileTableModel::EndReset()
{
    // The filter index is cleared, since the rows after a reset may be new, and the shown rows are
    // chosen again before the reset ends.
    m_index.Clear();
    ChooseShownRows();
    endResetModel();
    FoldAheadWhenIdle();
}

void CFileTableModel::RepaintRow(int row)
{
    if (!IsRow(row))
        return;
    // Only this file's entry is forgotten, so its filter result is worked out again; a row the
    // filter hides gets no dataChanged.
    m_index.Forget(m_model.FileIndex(m_list, row));
    FoldAheadWhenIdle();
    const int viewRow = ViewRow(row);
    if (viewRow >= 0)
        Q_EMIT dataChanged(index(viewRow, 0), index(viewRow, columnCount() - 1));
}

void CFileTableModel::RepaintFile(int fileIndex)
{
    m_index.Forget(fileIndex);
    FoldAheadWhenIdle();
    // The file's row is not looked up, so every row is signalled as changed.
    EmitEveryRowChanged();
}

void CFileTableModel::RepaintAll()
{
    m_index.Clear();
    FoldAheadWhenIdle();
    EmitEveryRowChanged();
}

void CFileTableModel::EmitEveryRowChanged()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void CFileTableModel::SetFilter(const CRowFilter& filter, const std::vector<bool>& searched)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current row follow their rows, by row.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> rows;
    rows.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        rows.push_back(ModelRow(index.row()));
    m_filter = filter;
    m_searched = searched;
    // Setting the flag lets later repaints restart the fold-ahead timer.
    m_foldAhead = true;
    ChooseShownRows();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(IndexOf(rows[size_t(i)], before[i].column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CFileTableModel::ChooseShownRows()
{
    m_shown.clear();
    m_viewOf.clear();
    if (!Filtered())
        return;
    m_shown = m_index.ShownRows(m_filter, m_searched);
    IndexShownRows();
}

void CFileTableModel::IndexShownRows()
{
    // Every model row starts at -1 and each shown row gets its position: `m_shown` {2, 5} over six
    // rows gives {-1, -1, 0, -1, -1, 1}.
    m_viewOf.assign(size_t(TotalRows()), -1);
    for (size_t v = 0; v < m_shown.size(); ++v)
        m_viewOf[size_t(m_shown[v])] = int(v);
}

std::vector<bool> CFileTableModel::ShownFiles() const
{
    std::vector<bool> files;
    if (Filtered()) {
        // The vector is indexed by file index, sized by the v1 tag count, and stays empty when
        // unfiltered.
        files.assign(m_model.v1Tags.size(), false);
        for (int row : m_shown)
            files[size_t(m_model.FileIndex(m_list, row))] = true;
    }
    return files;
}

void CFileTableModel::ShowFiles(const std::vector<bool>& files)
{
    if (!Filtered())
        return;
    m_shown.clear();
    // Walking rows in their new order keeps `m_shown` in view order after a sort.
    for (int row = 0; row < TotalRows(); ++row) {
        if (files[size_t(m_model.FileIndex(m_list, row))])
            m_shown.push_back(row);
    }
    IndexShownRows();
}
