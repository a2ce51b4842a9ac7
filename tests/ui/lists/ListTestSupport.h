#pragma once
// What the list tests share: real MP3 files in a temporary folder listed by
// the core scan, a host that records what the lists ask of the window, and
// both lists with their pages, shown offscreen.

#include "lists/CID3v1ListDlg.h"
#include "lists/CID3v2ListDlg.h"
#include "lists/CListHost.h"
#include "model/CDirectoryScan.h"
#include "model/CFileListModel.h"
#include "ops/CReadyFlag.h"
#include "pages/CID3V1Page.h"
#include "pages/CID3V2Page.h"
#include "pages/CLyricsPage.h"
#include "ui/pages/PageTestHost.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <memory>

namespace listtest {

class ListTestHost : public TestHostOf<CListHost> {
public:
    CFileListModel& Model() override { return model; }
    CReadyFlag& Ready() override { return ready; }
    void ShowMpegInfo(const structszMpgHeader& info) override { shownMpeg = info; }
    void FileRowsChanged(TagList list, int row) override { changedRows.append({list, row}); }

    CFileListModel model;
    CReadyFlag ready;
    structszMpgHeader shownMpeg;
    QList<std::pair<TagList, int>> changedRows;
};

// One file: its name and the ID3v1.1 and ID3v2.3 titles (an empty ID3v1.1
// title with `v1Tag` false: no ID3v1.1 tag at all).
struct ListedFile {
    QString name;
    QByteArray v1Title;
    QString v2Title;
    QByteArray year = "2000";
    int track = 1;
    bool v1Tag = true;
};

// a.mp3 Zebra, b.mp3 Yak (no ID3v1.1 tag), c.mp3 Xerus: titles sort
// against names.
inline const QList<ListedFile> kFiles = {
    {QStringLiteral("a.mp3"), "Zebra", QStringLiteral("Zebra 2"), "10", 3},
    {QStringLiteral("b.mp3"), "", QStringLiteral("Yak 2"), "9", 2, false},
    {QStringLiteral("c.mp3"), "Xerus", QStringLiteral("Xerus 2"), "", 1},
};

inline QByteArray Mp3(const ListedFile& f)
{
    QByteArray bytes = fixture::Id3v2Builder(3).Text("TIT2", f.v2Title).Padding(64).Build() + fixture::Audio(4);
    if (f.v1Tag) {
        fixture::Id3v1Fields v1;
        v1.title = f.v1Title;
        v1.artist = "Artist";
        v1.year = f.year;
        v1.track = f.track;
        v1.genre = 17;  // Rock
        bytes += fixture::Id3v1Tag(v1);
    }
    return bytes;
}

class ListFixture {
public:
    explicit ListFixture(const QList<ListedFile>& files = kFiles)
    {
        for (const ListedFile& f : files)
            folder.Write(f.name, Mp3(f));
        host.model.Clear();
        CStatusLine status;
        CDirectoryScan(host.model, status, false).Run(QFileInfo(folder.Path(QStringLiteral("x"))).path());
        v1Page = std::make_unique<CID3V1Page>(host);
        v2Page = std::make_unique<CID3V2Page>(host);
        lyrics = std::make_unique<CLyricsPage>();
        v1 = std::make_unique<CID3v1ListDlg>(host, *v1Page);
        v2 = std::make_unique<CID3v2ListDlg>(host, *v2Page, *lyrics);
        for (CListDlg* list : {static_cast<CListDlg*>(v1.get()), static_cast<CListDlg*>(v2.get())}) {
            list->BeginReset();
            list->EndReset();
            list->SetSort(0, true);
            list->SortRows();
            list->resize(900, 300);
            list->show();
        }
        v1Page->show();
        v2Page->show();
        lyrics->show();
        QApplication::processEvents();
    }

    QString Path(const QString& name) const { return folder.Path(name); }
    int Row(CListDlg& list, const QString& name) const { return list.FindRow(name, 0, true, false); }
    QString Name(CListDlg& list, int row) const { return host.model.RowPath(list.List(), row).fileName; }

    // A left click on the cell of `row`, `column` as the user does it.
    static void Click(CListDlg& list, int row, int column = 1, Qt::KeyboardModifiers mods = {})
    {
        QTableView* view = list.View();
        const QRect rect = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, rect.center());
    }
    static void ClickHeader(CListDlg& list, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QHeaderView* header = list.View()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), button, {}, at);
    }

    fixture::TestFolder folder;
    ListTestHost host;
    std::unique_ptr<CID3V1Page> v1Page;
    std::unique_ptr<CID3V2Page> v2Page;
    std::unique_ptr<CLyricsPage> lyrics;
    std::unique_ptr<CID3v1ListDlg> v1;
    std::unique_ptr<CID3v2ListDlg> v2;
};

}  // namespace listtest
