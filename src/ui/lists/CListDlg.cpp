/*
 * Shared base of the two file lists. It owns the table model, the view, a read-only path box and
 * the context menu, and subclasses supply ShowRowInEditor and TakeEdits. The tracking selection
 * model calls LeaveRow before each selection change, which takes the editor's pending edits and
 * writes them to the current row's file under undo recording. After the change, CurrentRowChanged
 * loads the new current row. While the code moves the selection itself, m_trackSelection is off,
 * so those moves neither write nor reload. Most functions here take model rows; view rows are
 * turned into model rows with ModelRow and back with IndexOf.
 */
#include "lists/CListDlg.h"

#include "app/CommandId.h"
#include "lists/CFileTableModel.h"
#include "lists/CFileTableView.h"
#include "lists/CListHost.h"
#include "lists/CTrackingSelectionModel.h"
#include "model/CFileListModel.h"
#include "model/FileError.h"
#include "model/RowRefresh.h"
#include "ops/CReadyFlag.h"
#include "ops/CWriteTags.h"
#include "ops/FileMove.h"
#include "ops/PreserveTimes.h"
#include "settings/CAppSettings.h"
#include "tags/FileAccess.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include <set>

namespace {

// The context menu, in menu order. A zero id is a separator; the entries
// between the two submenu marks form "View Allmusic Info for".
struct MenuEntry {
    int id;
    const char* text;
};
constexpr int kSubmenuStart = -1;
constexpr int kSubmenuEnd = -2;
// BuildMenu reads this table once; action ids must not be 0, -1 or -2, which are taken as the
// separator and the submenu marks.
const MenuEntry kContextMenu[] = {
    {int(CommandId::Play), "Play"},
    {int(CommandId::Enqueue), "Enqueue in Winamp"},
    {int(CommandId::OpenFileLocation), "Open File Location"},
    {0, nullptr},
    {int(CommandId::ContextWriteTags), "Write Tags"},
    {int(CommandId::RenameFile), "Rename Files"},
    {int(CommandId::ContextRemoveTags), "Remove Tags"},
    {int(CommandId::ContextRemoveNonID3Tags), "Remove All Non-ID3 Tags"},
    {int(CommandId::ContextCleanFilenames), "Clean Filenames"},
    {0, nullptr},
    {int(CommandId::ContextCopyV1ToV2), "Copy ID3v1.1----> ID3v2.x"},
    {int(CommandId::ContextCopyV2ToV1), "Copy ID3v1.1<---- ID3v2.x"},
    {int(CommandId::ContextSynchronizeTags), "Synchronize Tags"},
    {0, nullptr},
    {int(CommandId::DeleteFile), "Delete File"},
    {0, nullptr},
    {int(CommandId::ContextSelectAllItems), "Select All Items"},
    {int(CommandId::ContextInvertSelection), "Invert Selection"},
    {int(CommandId::ContextRefreshList), "Refresh List"},
    {0, nullptr},
    {int(CommandId::ContextExportData), "Export Data"},
    {kSubmenuStart, "View Allmusic Info for"},
    {int(CommandId::ContextLookupArtist), "Artist"},
    {int(CommandId::ContextLookupAlbum), "Album"},
    {int(CommandId::ContextLookupTitle), "Title/Song"},
    {kSubmenuEnd, nullptr},
    {0, nullptr},
    {int(CommandId::ContextPreferences), "Preferences"},
};

// The folder part of a path, up to and including its last "/".
QString FolderOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); }

// A typed name that would reach outside the file's folder, or name nothing.
bool IsUnsafeName(const QString& name)
{
    // Example: "../a.mp3" and "x/y" are refused for their "/", and so are "", ".", ".." and any
    // name containing a NUL character.
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
           name.contains(QLatin1Char('/')) || name.contains(QChar(0));
}

}  // namespace

CListDlg::CListDlg(CListHost& host, TagList list, const QString& listName, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_model(host.Model()),
      m_list(list),
      m_tableModel(new CFileTableModel(
          host.Model(), list,
          [&host, list]() -> const ListColours& {
              // The host is captured by reference, so each paint reads the current settings of
              // this list's version.
              return list == TagList::V1 ? host.Settings().v1.colours : host.Settings().v2.colours;
          },
          this)),
      m_view(new CFileTableView(this)),
      m_pathBox(new QLineEdit(this))
{
    setAccessibleName(listName);
    m_view->setAccessibleName(listName);
    m_view->setModel(m_tableModel);
    auto* selection = new CTrackingSelectionModel(m_tableModel, this);
    // The edits of the row being left are taken before the selection model moves the current row.
    selection->aboutToChange = [this] { LeaveRow(); };
    m_view->setSelectionModel(selection);

    m_pathBox->setReadOnly(true);
    m_pathBox->setAccessibleName(QStringLiteral("Path of the current file"));
    // The path box takes the focus only by a click, so Tab does not stop in it.
    m_pathBox->setFocusPolicy(Qt::ClickFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_pathBox);

    // Default columns for the width the list has by design (500 dialog
    // units), then the saved layout.
    const int designedWidth = fontMetrics().averageCharWidth() * 500 / 4;
    const QList<int> widths = DefaultColumnWidths(list, designedWidth);
    for (int c = 0; c < widths.size(); ++c)
        m_view->horizontalHeader()->resizeSection(c, widths[c]);
    // The default order is applied first; the saved order replaces it only if it is valid
    // (ApplyColumnLayout).
    ApplyColumnOrder(DefaultColumnOrder(list));
    const ListSettings& saved = list == TagList::V1 ? host.Settings().v1 : host.Settings().v2;
    ApplyColumnLayout(saved.colOrder, saved.colWidth);

    m_tableModel->renameRow = [this](int row, const QString& name) { return RenameRow(row, name); };
    m_view->findPrefix = [this](const QString& text, int start) { return FindShownPrefix(text, start); };
    // Every change of a row's state while tracking shows the current row;
    // the edits of the row left were taken before the change (LeaveRow).
    connect(selection, &QItemSelectionModel::currentRowChanged, this, &CListDlg::CurrentRowChanged);
    // A change of the selection alone also reloads the editor; CurrentRowChanged ignores the
    // signals' arguments.
    connect(selection, &QItemSelectionModel::selectionChanged, this, &CListDlg::CurrentRowChanged);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, &CListDlg::HeaderClicked);
    connect(m_view, &CFileTableView::commandKey, this, &CListDlg::RunOnCurrent);
    connect(m_view, &CFileTableView::selectAllKey, this, &CListDlg::SelectAll);
    connect(m_view, &CFileTableView::rowDoubleClicked, this, [this] { RunOnCurrent(int(CommandId::Play)); });
    connect(m_view, &CFileTableView::menuRequested, this,
            [this](const QPoint& pos, int viewRow, bool byKey) {
                // The menu key passes -2; a click in empty space gives view row -1, which ModelRow
                // turns into -1.
                ShowContextMenu(pos, byKey ? -2 : m_tableModel->ModelRow(viewRow));
            });
    BuildMenu();
}

QTableView* CListDlg::View() const { return m_view; }

QString CListDlg::pathBoxText() const { return m_pathBox->text(); }

bool CListDlg::IsRow(int row) const { return row >= 0 && row < m_model.RowCount(m_list); }

QString CListDlg::Cell(int row, int column) const { return m_tableModel->Cell(row, column); }

PageTexts CListDlg::EditorTexts(int row) const
{
    PageTexts texts;
    // Without a row every field is empty except the track, which shows "0".
    if (!IsRow(row)) {
        texts[size_t(EditorField::track)] = QStringLiteral("0");
        return texts;
    }
    // Columns 1 to 7 of the list feed title, artist, album, year, comment, track and genre.
    static constexpr std::pair<EditorField, int> kColumns[] = {
        {EditorField::title, 1},   {EditorField::artist, 2}, {EditorField::album, 3}, {EditorField::year, 4},
        {EditorField::comment, 5}, {EditorField::track, 6},  {EditorField::genre, 7},
    };
    for (const auto& [field, column] : kColumns)
        texts[size_t(field)] = Cell(row, column);
    return texts;
}

// --- the editor ---

void CListDlg::LoadEditorFromRow(int row)
{
    // Rows outside the list become -1, which empties the editor and the path box.
    m_currentRow = IsRow(row) ? row : -1;
    ShowRowInEditor(m_currentRow);
    ShowPathAndMpeg(m_currentRow);
}

void CListDlg::ShowPathAndMpeg(int row)
{
    // Cell is empty outside the list, so row -1 clears the path box.
    m_pathBox->setText(Cell(row, kFilePathColumn));
    m_pathBox->setCursorPosition(0);
    // Only a loaded row writes the MPEG panel; without one it keeps its texts.
    if (IsRow(row))
        m_host.ShowMpegInfo(m_list == TagList::V1 ? *m_model.v1Rows[row]->mpeg : *m_model.v2Rows[row]->mpeg);
}

void CListDlg::CurrentRowChanged()
{
    if (m_trackSelection)
        LoadEditorFromRow(m_tableModel->ModelRow(m_view->currentIndex().row()));
}

void CListDlg::LeaveRow()
{
    // m_leavingRow stops a nested call while a write is running; with tracking off nothing is
    // taken.
    if (!m_trackSelection || m_leavingRow)
        return;
    m_leavingRow = true;
    // TakeEdits is told whether any row was selected before the change.
    const RowWrite write = TakeEdits(m_view->selectionModel()->hasSelection());
    // A write with no valid current row is dropped.
    if (write && IsRow(m_currentRow)) {
        const int row = m_currentRow;
        const QString path = m_model.RowPath(m_list, row).filePath;
        CErrorStatus status;
        try {
            // The write is recorded for undo under one label over the file's path, and
            // PreserveTimes runs it according to the preserveTime setting.
            CUndoRecorder::RunRecorded(m_host.UndoRecordingOf(), QStringLiteral("Wrote Edited Row"), {path},
                                       m_host.GetNotifier(), [&] {
                                           PreserveTimes(path, [&] { write(row, path); }, m_host.Settings().preserveTime);
                                       });
        } catch (const FileError& e) {
            status.fileCause = int(e.cause());
        } catch (const OsError& e) {
            status.osError = e.code();
        } catch (const std::exception&) {
            // The status is stored even after a success, so the row shows the result of this last
            // write.
            status.fileCause = int(FileCause::generic);
        }
        m_model.SetRowStatus(m_list, row, status);
        m_tableModel->RepaintRow(row);
        // The host is told which file row changed.
        m_host.FileRowsChanged(m_list, row);
    }
    m_leavingRow = false;
}

CListDlg::RowWrite CListDlg::EditorWrite(CTagPage& page)
{
    const std::optional<EditorValues> values = page.ReadValues();
    // Values the page cannot read give no write.
    if (!values)
        return {};
    // The values are copied at the moment the row is left; after writing, every row of the file is
    // refreshed from it.
    return [this, values = *values](int row, const QString& path) {
        WriteEditorToFile(path, m_list, values);
        RefreshFileRows(m_model, m_list, row);
    };
}

// --- rows ---

void CListDlg::RefreshRowFromFile(int row)
{
    ::RefreshRowFromFile(m_model, m_list, row);
    m_tableModel->RepaintRow(row);
}

void CListDlg::SetRowText(int row, int column, const QString& text)
{
    m_model.SetRowText(m_list, row, column, text);
    m_tableModel->RepaintRow(row);
    // When the path column of the current row changes, the path box changes with it.
    if (row == m_currentRow && column == kFilePathColumn)
        m_pathBox->setText(text);
}

int CListDlg::FindRow(const QString& text, int start, bool wholeText, bool prefix) const
{
    return m_model.FindRow(m_list, text, start, wholeText, prefix);
}

int CListDlg::FindShownPrefix(const QString& text, int startViewRow) const
{
    const int shown = m_tableModel->rowCount();
    // Start and result are view rows. With 5 rows shown and start 3, rows 3, 4, 0, 1 and 2 are
    // checked; a start out of range begins at 0, and with no row shown the result is -1.
    const int start = startViewRow >= 0 && startViewRow < shown ? startViewRow : 0;
    for (int k = 0; k < shown; ++k) {
        const int viewRow = (start + k) % shown;
        if (m_model.RowPath(m_list, m_tableModel->ModelRow(viewRow)).fileName.startsWith(text, Qt::CaseInsensitive))
            return viewRow;
    }
    return -1;
}

void CListDlg::SetSort(int column, bool ascending)
{
    m_sortColumn = column;
    m_sortAscending = ascending;
    m_view->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CListDlg::SortRows()
{
    // An empty list is not sorted.
    if (m_model.RowCount(m_list) > 0)
        m_tableModel->Sort(m_sortColumn, m_sortAscending);
}

void CListDlg::HeaderClicked(int column)
{
    // Edits in the page go to their file before the page is reloaded below.
    LeaveRow();
    // Tracking is off so that the sort and the selection moves below neither write nor reload.
    m_trackSelection = false;
    // Clicking the sort column again flips the direction; a new column starts ascending.
    SetSort(column, column == m_sortColumn ? !m_sortAscending : true);
    // The path is read before sorting because the sort changes row numbers.
    const QString path = Cell(m_currentRow, kFilePathColumn);
    SortRows();
    // Find the file again; a file that is not found leaves the selection.
    const int row = path.isEmpty() ? -1 : m_model.FindRowByPath(m_list, path);
    // With no current row the selection is cleared and the editor emptied; if the current file is
    // no longer found, the selection is left as it is.
    if (path.isEmpty() || row >= 0) {
        m_view->selectionModel()->clearSelection();
        FocusRow(row);
        m_view->setFocus();
        LoadEditorFromRow(row);
    }
    m_trackSelection = true;
}

void CListDlg::FocusRow(int row)
{
    const QModelIndex index = m_tableModel->IndexOf(row);
    // A row hidden by the filter, or no row, has no index, and nothing changes.
    if (!index.isValid())
        return;
    m_view->selectionModel()->setCurrentIndex(index,
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

void CListDlg::MakeCurrent(int row)
{
    m_trackSelection = false;
    m_view->selectionModel()->clearSelection();
    // A row the filter hides cannot become current.
    m_currentRow = m_tableModel->IsShown(row) ? row : -1;
    m_pathBox->setText(Cell(m_currentRow, kFilePathColumn));
    FocusRow(m_currentRow);
    m_view->setFocus();
    m_trackSelection = true;
}

void CListDlg::SelectAll()
{
    LeaveRow();
    const bool anySelected = m_view->selectionModel()->hasSelection();
    // The rows shown: a filter's hidden rows stay unselected.
    const int first = m_tableModel->ModelRow(0);
    m_trackSelection = false;
    // The view selects only the rows shown.
    m_view->selectAll();
    // When nothing was selected, row 0 becomes current without changing the selection, and its
    // file is loaded once tracking is on again; an existing current row is kept.
    if (!anySelected && first >= 0)
        m_view->selectionModel()->setCurrentIndex(m_tableModel->index(0, 0), QItemSelectionModel::NoUpdate);
    m_trackSelection = true;
    if (!anySelected && first >= 0)
        LoadEditorFromRow(first);
}

void CListDlg::InvertSelection()
{
    const int rows = m_tableModel->rowCount();
    if (rows == 0)
        return;
    LeaveRow();
    m_trackSelection = false;
    QItemSelectionModel* selection = m_view->selectionModel();
    // Toggling across every shown row selects exactly the shown rows that were not selected.
    selection->select(QItemSelection(m_tableModel->index(0, 0), m_tableModel->index(rows - 1, 0)),
                      QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    const QList<int> selected = Selection().Rows();
    const int first = selected.isEmpty() ? -1 : selected.front();
    // The first row of the new selection becomes current, again without changing the selection.
    if (first >= 0)
        selection->setCurrentIndex(m_tableModel->IndexOf(first), QItemSelectionModel::NoUpdate);
    m_trackSelection = true;
    // With nothing selected after the toggle this loads -1 and empties the editor.
    LoadEditorFromRow(first);
}

CRowSelection CListDlg::Selection() const
{
    // By the selection's ranges: a row counts once, whatever columns are
    // hidden. Only shown rows can be selected.
    QList<int> rows;
    for (const QItemSelectionRange& range : m_view->selectionModel()->selection()) {
        // Each row in a range is listed once, whatever columns it covers.
        for (int viewRow = range.top(); viewRow <= range.bottom(); ++viewRow)
            rows.append(m_tableModel->ModelRow(viewRow));
    }
    return CRowSelection(std::move(rows));
}

void CListDlg::BeginReset()
{
    // Tracking stays off until EndReset, so the reset neither writes nor reloads.
    m_trackSelection = false;
    m_tableModel->BeginReset();
}

void CListDlg::EndReset()
{
    m_tableModel->EndReset();
    // After a reset the current row and path are forgotten; the row numbers no longer name the
    // same files.
    m_currentRow = -1;
    m_currentPath.clear();
    m_pathBox->clear();
    m_trackSelection = true;
}

void CListDlg::RepaintRows() { m_tableModel->RepaintAll(); }

void CListDlg::RepaintFile(int fileIndex) { m_tableModel->RepaintFile(fileIndex); }

void CListDlg::PrepareFilter() { m_tableModel->PrepareFilter(); }

// --- the filter ---

void CListDlg::SetFilter(const QString& text)
{
    // The same text again changes nothing.
    if (text == m_filterText)
        return;
    m_filterText = text;
    // A hidden list keeps the text and filters when it is next shown (showEvent).
    m_filterPending = isHidden();
    if (!m_filterPending)
        ApplyFilter();
}

void CListDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_filterPending) {
        m_filterPending = false;
        ApplyFilter();
    }
}

void CListDlg::ApplyFilter()
{
    const CRowFilter filter(m_filterText, m_list);
    // An empty filter on an unfiltered list changes nothing.
    if (filter.IsEmpty() && !m_tableModel->Filtered())
        return;
    // Edits in the page go to their file before its row may be hidden.
    LeaveRow();
    m_trackSelection = false;
    m_tableModel->SetFilter(filter, SearchedColumns());
    m_trackSelection = true;
    // If the filter hides the current row, the editor is emptied; otherwise the current row is
    // scrolled into view.
    if (m_currentRow >= 0 && !m_tableModel->IsShown(m_currentRow))
        LoadEditorFromRow(-1);
    else if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

std::vector<bool> CListDlg::SearchedColumns() const
{
    const QHeaderView* header = m_view->horizontalHeader();
    // Indexed by logical column: hidden columns are not searched by plain words.
    std::vector<bool> searched(size_t(header->count()));
    for (int c = 0; c < header->count(); ++c)
        searched[size_t(c)] = !header->isSectionHidden(c);
    return searched;
}

bool CListDlg::Filtered() const { return m_tableModel->Filtered(); }

int CListDlg::ShownRowCount() const { return m_tableModel->rowCount(); }

QModelIndex CListDlg::IndexOf(int row, int column) const { return m_tableModel->IndexOf(row, column); }

// --- commands ---

void CListDlg::BuildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setAccessibleName(QStringLiteral("File"));
    QMenu* target = m_menu;
    for (const MenuEntry& entry : kContextMenu) {
        if (entry.id == 0) {
            target->addSeparator();
        } else if (entry.id == kSubmenuStart) {
            // The submenu hangs from the top menu, and its entries go into it until the end mark.
            target = m_menu->addMenu(QString::fromLatin1(entry.text));
        } else if (entry.id == kSubmenuEnd) {
            target = m_menu;
        } else {
            QAction* action = target->addAction(QString::fromLatin1(entry.text));
            action->setData(entry.id);
            // The id is captured by value for each action.
            connect(action, &QAction::triggered, this, [this, id = entry.id] { RunMenuCommand(id); });
        }
    }
}

void CListDlg::RunMenuCommand(int id)
{
    switch (CommandId(id)) {
    // These two act on this list's own view; every other command goes to the host.
    case CommandId::ContextSelectAllItems: SelectAll(); break;
    case CommandId::ContextInvertSelection: InvertSelection(); break;
    default: m_host.RunCommand(CommandId(id)); break;
    }
}

void CListDlg::RunOnCurrent(int id)
{
    // The current file's path is recorded so the host's command can find it.
    m_currentPath = Cell(m_currentRow, kFilePathColumn);
    m_host.RunCommand(CommandId(id));
}

void CListDlg::ShowContextMenu(const QPoint& globalPos, int row)
{
    // -2 stands for the menu key; -1 and rows outside the list fail IsRow, so a click in empty
    // space leaves the current row and path as they are.
    if (row == -2) {
        // The menu key: the menu acts on the current row.
        m_currentPath = Cell(m_currentRow, kFilePathColumn);
    } else if (IsRow(row)) {
        // A right click on a row makes it current; empty space changes nothing.
        if (row != m_currentRow)
            LoadEditorFromRow(row);
        m_currentPath = Cell(row, kFilePathColumn);
    }
    m_menu->popup(globalPos);
}

bool CListDlg::RenameRow(int row, const QString& typedName)
{
    CReadyGuard ready(m_host.Ready());
    // Nothing is renamed unless the host's ready guard allows it and the row exists.
    if (!ready || !IsRow(row))
        return false;
    const QString oldPath = m_model.RowPath(m_list, row).filePath;
    // The same name is no change and leaves the row's status alone.
    if (typedName == FileNameOf(oldPath))
        return false;
    CErrorStatus status;
    QString newPath;
    if (IsUnsafeName(typedName)) {
        // A refused name is stored as a bad-path status and no file is moved.
        status.fileCause = int(FileCause::badPath);
    } else {
        // "/m/a.mp3" renamed to "b.mp3" becomes "/m/b.mp3".
        newPath = FolderOf(oldPath) + typedName;
        try {
            CUndoRecorder::RunRecorded(m_host.UndoRecordingOf(), QStringLiteral("Renamed File"), {oldPath},
                                       m_host.GetNotifier(), [&] {
                                           MakeFileWritable(oldPath);
                                           MoveFileNoReplace(oldPath, newPath);
                                       });
        } catch (const FileError& e) {
            status.fileCause = int(e.cause());
        } catch (const OsError& e) {
            status.osError = e.code();
        }
    }
    m_model.SetRowStatus(m_list, row, status);
    // Only a status with neither a cause nor an OS error counts as renamed.
    const bool renamed = status.fileCause == 0 && status.osError == 0;
    if (renamed) {
        m_model.UpdateRowPath(m_list, row, newPath);
        if (row == m_currentRow)
            m_pathBox->setText(newPath);
        // A command waiting on the old path follows the file to its new path.
        if (m_currentPath == oldPath)
            m_currentPath = newPath;
    }
    m_tableModel->RepaintRow(row);
    m_host.FileRowsChanged(m_list, row);
    return renamed;
}

// --- columns ---

QList<int> CListDlg::DefaultColumnOrder(TagList list)
{
    // The default order is "FileName", then "Status", then the rest; 23 columns give 0, 22, 1 to
    // 21.
    const int status = ColumnCount(list) - 1;
    QList<int> order{0, status};
    for (int c = 1; c < status; ++c)
        order.append(c);
    return order;
}

QList<int> CListDlg::DefaultColumnWidths(TagList list, int clientWidth)
{
    // Widths are in quarters of the client width: 22 columns shared by both lists, then "Lyrics"
    // and "Picture" for ID3v2.x, then "Status". With 875 pixels, q is 218 and "FileName" gets 436.
    const int q = clientWidth / 4;
    QList<int> widths = {2 * q,   q,       q,       q,           q / 4,   q,       q / 4,   q / 2,
                         q / 2,   q / 2,   q / 2,   q / 3,       q / 3,   2 * q / 3, q / 2, q / 3,
                         q / 2,   q / 3,   q / 4,   q / 4,       q / 4,   q / 4};
    if (list == TagList::V2)
        widths << q / 4 << q / 4;  // "Lyrics", "Picture"
    widths << q / 3;               // "Status"
    return widths;
}

void CListDlg::ApplyColumnOrder(const QList<int>& order)
{
    QHeaderView* header = m_view->horizontalHeader();
    // Each logical column is moved to its place in turn; the places already filled are not
    // disturbed by later moves.
    for (int visual = 0; visual < order.size(); ++visual)
        header->moveSection(header->visualIndex(order[visual]), visual);
}

void CListDlg::ApplyColumnLayout(const QList<int>& order, const QList<int>& widths)
{
    const int n = ColumnCount(m_list);
    // The order counts only when its first n numbers name every column once.
    if (order.size() >= n) {
        const QList<int> front = order.mid(0, n);
        const std::set<int> distinct(front.begin(), front.end());
        if (int(distinct.size()) == n && *distinct.begin() == 0 && *distinct.rbegin() == n - 1)
            ApplyColumnOrder(front);
    }
    QHeaderView* header = m_view->horizontalHeader();
    // The loop stops at the first negative width: 0 hides a column and a positive width shows it
    // and sets its size. {100, 0, -1, 50} sets column 0 to 100 pixels, hides column 1 and stops.
    for (int c = 0; c < std::min(n, int(widths.size())) && widths[c] >= 0; ++c) {
        header->setSectionHidden(c, widths[c] == 0);
        if (widths[c] > 0)
            header->resizeSection(c, widths[c]);
    }
    // Plain words of a filter search the columns shown.
    if (m_tableModel->Filtered())
        ApplyFilter();
}

QList<int> CListDlg::ColumnOrder() const
{
    const QHeaderView* header = m_view->horizontalHeader();
    QList<int> order;
    for (int visual = 0; visual < header->count(); ++visual)
        order.append(header->logicalIndex(visual));
    return order;
}

QList<int> CListDlg::ColumnWidths() const
{
    const QHeaderView* header = m_view->horizontalHeader();
    QList<int> widths;
    for (int c = 0; c < header->count(); ++c)
        widths.append(header->isSectionHidden(c) ? 0 : header->sectionSize(c));
    return widths;
}

int CListDlg::ListClientWidth() const { return m_view->viewport()->width(); }
