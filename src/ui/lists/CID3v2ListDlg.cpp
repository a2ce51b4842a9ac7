/*
 * Links the ID3v2.x list to two editors, and m_shownEditor chooses between them. The ID3v2.x page
 * always gets the row's texts, but its cover is loaded only on the page's tab, and lyrics are read
 * only on the Lyrics tab. On leaving a row, TakeEdits returns a lyrics write on the Lyrics tab, a
 * page write on the page's tab when the page is dirty and a row is selected, and otherwise
 * nothing.
 */
#include "lists/CID3v2ListDlg.h"

#include "lists/CListHost.h"
#include "model/CFileListModel.h"
#include "model/FileError.h"
#include "ops/TagLyrics.h"
#include "pages/CCoverView.h"
#include "pages/CID3V2Page.h"
#include "pages/CLyricsPage.h"
#include "tags/ID3v2Lyrics.h"

namespace {
constexpr int kPageShown = 1;
constexpr int kLyricsShown = 2;
}  // namespace

CID3v2ListDlg::CID3v2ListDlg(CListHost& host, CID3V2Page& page, CLyricsPage& lyrics, QWidget* parent)
    : CListDlg(host, TagList::V2, QStringLiteral("ID3v2.x files"), parent), m_page(page), m_lyrics(lyrics)
{
}

void CID3v2ListDlg::ShowRowInEditor(int row)
{
    m_page.ShowFile(EditorTexts(row));
    // The cover is read only while the page shows it.
    const bool cover = m_shownEditor == kPageShown && row >= 0;
    m_page.Cover().ShowFile(cover ? m_model.RowPath(TagList::V2, row).filePath : QString());
    if (m_shownEditor == kLyricsShown)
        LoadLyrics();
}

void CID3v2ListDlg::LoadLyrics()
{
    QString text;
    if (currentRow() >= 0) {
        CErrorStatus status;
        try {
            text = ReadID3v2Lyrics(m_model.RowPath(TagList::V2, currentRow()).filePath);
        } catch (const FileError& e) {
            status.fileCause = int(e.cause());
            m_model.SetRowStatus(TagList::V2, currentRow(), status);
            RepaintFile(m_model.FileIndex(TagList::V2, currentRow()));
        }
    }
    m_lyrics.SetText(text);
}

CListDlg::RowWrite CID3v2ListDlg::TakeEdits(bool anySelected)
{
    const bool dirty = m_page.ComputeDirty();
    if (!anySelected)
        m_page.ClearDirty();
    if (m_shownEditor == kLyricsShown) {
        // On the Lyrics tab only the lyrics can be written: unchanged lyrics write nothing, even
        // when the page is dirty.
        if (!m_lyrics.IsModified())
            return {};
        // Taken once: the row change that follows must not write it again.
        const QString text = m_lyrics.Text();
        m_lyrics.ClearChangeMark();
        // The text is captured by value; LeaveRow runs the write later on the row being left.
        return [this, text](int row, const QString& path) { TagLyricsRow(m_model, TagList::V2, row, path, text); };
    }
    return m_shownEditor == kPageShown && anySelected && dirty ? EditorWrite(m_page) : RowWrite();
}
