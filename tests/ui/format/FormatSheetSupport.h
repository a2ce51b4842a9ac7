#pragma once
// What the format sheet tests share: the sheet over given formats and one
// listed file, shown offscreen and driven with keys and clicks, and a
// folder chooser that answers without a dialog.

#include "core/format/FormatFixtures.h"
#include "format/CFilenamePropPage.h"
#include "format/CFilerenamePropPage.h"
#include "format/CFormatPropSheet.h"
#include "format/CPreviewLabel.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace formatsheet {

// Formats as the main window holds them, the first entry of each list selected.
inline CustomFormats Formats(const QStringList& names, const QStringList& dirs, RenameOptions options = {})
{
    CustomFormats formats;
    formats.nameFormats = names;
    formats.selectedNameFormat = names.isEmpty() ? -1 : 0;
    formats.currentNameFormat = NameFormat(names.value(0, QStringLiteral("<Artist> - <Title>")));
    formats.dirFormats = dirs;
    formats.selectedDirFormat = dirs.isEmpty() ? -1 : 0;
    formats.currentDirFormat = DirFormat(dirs.value(0));
    formats.renameOptions = options;
    return formats;
}

// The widget among `parent`'s children whose accessible name is `name`; a
// visible one before one on a page that is not shown.
template <class Widget>
Widget* Find(QWidget* parent, const QString& name)
{
    Widget* hidden = nullptr;
    for (Widget* w : parent->findChildren<Widget*>()) {
        if (w->accessibleName() != name)
            continue;
        if (w->isVisible())
            return w;
        hidden = hidden ? hidden : w;
    }
    if (hidden)
        return hidden;
    ADD_FAILURE() << "no control named " << name.toStdString();
    return nullptr;
}

class FormatSheetTest : public ::testing::Test {
protected:
    // One listed file, the current row of the ID3v1.1 list.
    FormatSheetTest()
    {
        path.fileName = QStringLiteral("Pink Floyd - Time.mp3");
        path.filePath = QStringLiteral("/music/In/Zorud/Kind of Blue/Pink Floyd - Time.mp3");
        mpeg.bitrate = QStringLiteral("128 kbps");
        mpeg.mode = QStringLiteral("Joint Stereo");
        record.artist = QStringLiteral("Pink Floyd");
        record.title = QStringLiteral("Time");
        record.album = QStringLiteral("Dark Side");
        record.track = QStringLiteral("3");
        record.noTag = 0;
        record.path = &path;
        record.mpeg = &mpeg;
    }

    // Opens the sheet over `formats`, shown offscreen on its first page.
    void Open(const CustomFormats& formats, PreviewFile file = {nullptr, nullptr})
    {
        if (!file.v1 && !file.v2 && withFile)
            file.v1 = &record;
        sheet = std::make_unique<CFormatPropSheet>(formats, file, notifier, QStringLiteral("/start"),
                                                   [this](const QString& start) -> std::optional<QString> {
                                                       chooserStarts.append(start);
                                                       return chosenFolder;
                                                   });
        sheet->show();
    }

    CFilenamePropPage* NamePage() const { return sheet->filenamePage(); }
    CDirectoryPropPage* DirPage() const { return sheet->directoryPage(); }
    void ShowPage(int index) { sheet->tabs()->setCurrentIndex(index); }

    void Click(const QString& button, QWidget* within = nullptr)
    {
        QAbstractButton* b = Find<QAbstractButton>(within ? within : sheet.get(), button);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types `text` at the caret of a page's edit box, key by key.
    static void Type(CFormatPage* page, const QString& text) { QTest::keyClicks(page->edit(), text); }
    static void Retype(CFormatPage* page, const QString& text)
    {
        page->edit()->clear();
        Type(page, text);
    }
    static void SelectEntry(CFormatPage* page, int row)
    {
        QListWidget* list = page->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // The widget that has the focus in the sheet (offscreen windows are not
    // made active, so hasFocus() would always say no).
    bool HasFocus(const QWidget* widget) const { return sheet->focusWidget() == widget; }
    static QStringList Entries(CFormatPage* page) { return page->StoredFormats(); }
    static int Selected(CFormatPage* page) { return page->list()->currentRow(); }
    bool PressOk()
    {
        Click(QStringLiteral("OK"));
        return sheet->result() == QDialog::Accepted && !sheet->isVisible();
    }

    structFilePathData path;
    structszMpgHeader mpeg;
    structID3v11 record;
    bool withFile = true;
    RecordingNotifier notifier;
    std::unique_ptr<CFormatPropSheet> sheet;
    std::optional<QString> chosenFolder;
    QStringList chooserStarts;
};

}  // namespace formatsheet
