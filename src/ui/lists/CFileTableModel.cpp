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
    : QAbstractTableModel(parent), m_model(model), m_list(list), m_colours(std::move(colours))
{
}

int CFileTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_model.RowCount(m_list);
}

int CFileTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount(m_list);
}

bool CFileTableModel::IsRow(int row) const { return row >= 0 && row < m_model.RowCount(m_list); }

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
    const int row = index.row();
    if (!index.isValid() || !IsRow(row))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(row, index.column());
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // Untagged rows in their colours; otherwise even rows in the
        // alternate colours and odd rows black on white.
        const ListColours& c = m_colours();
        const bool background = role == Qt::BackgroundRole;
        if (Untagged(row))
            return ColourOf(background ? c.noTagBack : c.noTagText);
        if (row % 2 == 0)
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
    if (index.column() == kFileNameColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool CFileTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || index.column() != kFileNameColumn || !IsRow(index.row()) || !renameRow)
        return false;
    return renameRow(index.row(), value.toString());
}

void CFileTableModel::Sort(int column, bool ascending)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_model.SortRows(m_list, column, ascending);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CFileTableModel::RepaintRow(int row)
{
    if (IsRow(row))
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void CFileTableModel::RepaintAll()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
