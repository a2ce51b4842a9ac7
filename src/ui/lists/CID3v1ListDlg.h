#pragma once
// The ID3v1.1 file list: 23 columns, "FileName" to "Status", over the
// model's ID3v1.1 row array; it feeds the ID3v1.1 editor page.

#include "lists/CListDlg.h"

class CID3V1Page;

class CID3v1ListDlg : public CListDlg {
    Q_OBJECT
public:
    // Column layout and colours from the host's settings ("ID3v1...").
    CID3v1ListDlg(CListHost& host, CID3V1Page& page, QWidget* parent = nullptr);

protected:
    RowWrite TakeEdits(bool anySelected) override;
    void ShowRowInEditor(int row) override;

private:
    CID3V1Page& m_page;
};
