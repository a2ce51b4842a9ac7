#pragma once
// The ID3v2.x file list: 25 columns, "FileName" to "Status" with "Lyrics" and
// "Picture", over the model's ID3v2.x row array. It feeds the ID3v2.x editor
// page on the "ID3v2.x" tab and the Lyrics page on the "Lyrics" tab.

#include "lists/CListDlg.h"

class CID3V2Page;
class CLyricsPage;

class CID3v2ListDlg : public CListDlg {
    Q_OBJECT
public:
    // Column layout and colours from the host's settings ("ID3v2...").
    CID3v2ListDlg(CListHost& host, CID3V2Page& page, CLyricsPage& lyrics, QWidget* parent = nullptr);

    // The tab shown: 1 the ID3v2.x page, 2 the Lyrics page, 0 the ID3v1.1
    // tab (this list hidden). The window sets it on every tab change.
    int shownEditor() const { return m_shownEditor; }
    void setShownEditor(int tab) { m_shownEditor = tab; }

    // LoadEditorFromRow shows the row in the ID3v2.x page and, on the Lyrics
    // tab, its lyrics in the Lyrics page.
    // The lyrics of currentRow into the Lyrics page (empty for none).
    void LoadLyrics();

protected:
    RowWrite TakeEdits(bool anySelected) override;
    void ShowRowInEditor(int row) override;

private:
    CID3V2Page& m_page;
    CLyricsPage& m_lyrics;
    int m_shownEditor = 0;
};
