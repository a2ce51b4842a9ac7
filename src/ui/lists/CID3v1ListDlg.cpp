/*
 * Links the ID3v1.1 list to its editor page: the current row fills the page, and leaving a row
 * turns dirty page edits into a write, dropping them when nothing is selected.
 */
#include "lists/CID3v1ListDlg.h"

#include "pages/CID3V1Page.h"

CID3v1ListDlg::CID3v1ListDlg(CListHost& host, CID3V1Page& page, QWidget* parent)
    : CListDlg(host, TagList::V1, QStringLiteral("ID3v1.1 files"), parent), m_page(page)
{
}

void CID3v1ListDlg::ShowRowInEditor(int row) { m_page.ShowFile(EditorTexts(row)); }

CListDlg::RowWrite CID3v1ListDlg::TakeEdits(bool anySelected)
{
    const bool dirty = m_page.ComputeDirty();
    if (!anySelected) {
        m_page.ClearDirty();
        return {};
    }
    return dirty ? EditorWrite(m_page) : RowWrite();
}
