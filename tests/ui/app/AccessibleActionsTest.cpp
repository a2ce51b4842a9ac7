// Screen readers, voice control and UI automation act through each control's
// accessibility action ("Press" on a push button, "Toggle" on a check box).
// Every push button and check box of the window does that way what a click
// does.

#include "ui/AccessibleAction.h"
#include "ui/WindowFixture.h"

#include "app/CFormatControls.h"
#include "core/format/FormatFixtures.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/QtPrinters.h"
#include "lists/CListDlg.h"
#include "pages/CID3V1Page.h"
#include "pages/CID3V2Page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

using fixture::Id3v1Fields;
using fixture::WindowFixture;

namespace {

const QString kFormats = QStringLiteral(
    "[CustomFormat]\nFFlistcount=1\nFF0=<Artist> - <Title>\nFilenameFormat=<Artist> - <Title>\n"
    "DFlistcount=1\nDF0=<Current Folder>/<Artist>/<Album>/\nDirFormat=<Current Folder>/<Artist>/<Album>/\n");

Id3v1Fields Tag(const char* title, const char* artist, const char* album, int track)
{
    Id3v1Fields fields;
    fields.title = title;
    fields.artist = artist;
    fields.album = album;
    fields.track = track;
    return fields;
}

// Two listed files, both selected, and what every button needs to do
// something: stored formats, lower-case tags for Case, a folder for
// Directory, other formats for Format Options.
void Prepare(WindowFixture& w, int tab)
{
    w.WriteSettings(kFormats);
    const QByteArray v2 = fixture::Id3v2Builder(3)
                              .Text("TIT2", QStringLiteral("second song"))
                              .Text("TPE1", QStringLiteral("the band"))
                              .Text("TALB", QStringLiteral("an album"))
                              .Padding(64)
                              .Build();
    w.AddMp3("a.mp3", {Tag("first song", "the band", "an album", 1), v2});
    w.AddMp3("b.mp3", {Tag("other song", "someone", "", 2), {}});
    w.AddMp3("sub/c.mp3");
    w.dialogs.folder = w.Path("sub");
    w.Start();
    w.Refresh();
    CustomFormats formats = w.Window().Formats().Formats();
    formats.nameFormats.prepend(QStringLiteral("<Title>"));
    formats.selectedNameFormat = 0;
    formats.currentNameFormat = NameFormat(QStringLiteral("<Title>"));
    w.dialogs.formats = formats;
    w.Window().SelectTab(tab);
    w.SelectRows(tab == 0 ? TagList::V1 : TagList::V2, {0, 1});
}

// The push buttons and check boxes a user can act on: on tab 0 all of the
// window's, on the other tag tab those of its page.
QList<QAbstractButton*> Controls(const WindowFixture& w)
{
    QList<QAbstractButton*> controls;
    const QWidget* page = w.Window().CurrentTab() == 0 ? static_cast<QWidget*>(&w.Window()) : w.Window().CurrentPage();
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        const bool kind = qobject_cast<QPushButton*>(button) || qobject_cast<QCheckBox*>(button);
        if (kind && button->isVisible() && button->isEnabled())
            controls.append(button);
    }
    return controls;
}

QString Name(const QAbstractButton* button)
{
    return button->text().isEmpty() ? button->accessibleName() : button->text();
}

// What a user can see of the window and the folder: the files and their
// bytes, the lists, every control's text and state, the status line, the
// messages and dialogs shown. The acted-on control's own tick is left out.
QStringList Snapshot(const WindowFixture& w, const QAbstractButton* acted)
{
    const CPellucorDlg& window = w.Window();
    QStringList lines;
    lines << QStringLiteral("shown %1, tab %2").arg(window.isVisible()).arg(window.CurrentTab());
    lines << const_cast<CPellucorDlg&>(window).StatusLine().StatusText();
    QStringList files;
    QDirIterator it(w.Folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files << QDir(w.Folder()).relativeFilePath(path) + QLatin1Char(' ')
                     + QString::fromLatin1(
                         QCryptographicHash::hash(fixture::ReadFile(path), QCryptographicHash::Md5).toHex());
    }
    files.sort();
    lines << files;
    for (TagList list : {TagList::V1, TagList::V2}) {
        const QAbstractItemModel* model = w.List(list).View()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            lines << cells.join(QLatin1Char('|'));
        }
    }
    int index = 0;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        QString state;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            state = Name(button);
            if (button->isCheckable() && button != acted)
                state += button->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        } else if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
            state = line->text();
        } else if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) {
            state = box->toPlainText();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            state = combo->currentText();
        } else {
            continue;
        }
        lines << QStringLiteral("%1 %2 %3%4")
                     .arg(index++)
                     .arg(widget->accessibleName(), state, widget->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    lines << w.notifier.messages;
    lines << QStringLiteral("preferences %1, about %2").arg(w.dialogs.preferencePages.size()).arg(w.dialogs.aboutShown);
    lines << w.dialogs.folderStarts;
    lines.replaceInStrings(w.Folder(), QStringLiteral("<folder>"));
    return lines;
}

// Acts on every control of a tab once by a click and once by its
// accessibility action, each in a window of its own, and requires the same
// result. A check box drives state: toggling it changes more than its tick.
void ExpectAccessibleActionsDoWhatClicksDo(int tab)
{
    WindowFixture probe;
    Prepare(probe, tab);
    const QList<QAbstractButton*> controls = Controls(probe);
    ASSERT_FALSE(controls.isEmpty());
    for (int i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(Name(controls[i]).toStdString());
        const auto result = [&](const std::function<void(QAbstractButton*)>& act, bool expectChange) {
            WindowFixture w;
            Prepare(w, tab);
            QAbstractButton* control = Controls(w).value(i);
            EXPECT_EQ(Name(control), Name(controls[i]));
            const QStringList before = Snapshot(w, control);
            act(control);
            const QStringList after = Snapshot(w, control);
            if (expectChange) {
                EXPECT_NE(after, before);
            }
            return after;
        };
        const bool checkBox = controls[i]->isCheckable();
        const QStringList clicked = result(fixture::MouseClick, checkBox);
        const QStringList accessed = result(fixture::AccessibleAction, checkBox);
        EXPECT_EQ(accessed, clicked);
    }
}

TEST(AccessibleActions, EveryButtonAndCheckBoxOfTheWindowDoesWhatAClickDoes)
{
    ExpectAccessibleActionsDoWhatClicksDo(0);
}

TEST(AccessibleActions, EveryButtonAndCheckBoxOfTheID3v2PageDoesWhatAClickDoes)
{
    ExpectAccessibleActionsDoWhatClicksDo(1);
}

QCheckBox* BoxNamed(const WindowFixture& w, const QString& text)
{
    for (QCheckBox* box : w.Window().findChildren<QCheckBox*>())
        if (box->text() == text)
            return box;
    ADD_FAILURE() << "no check box " << text.toStdString();
    return nullptr;
}

TEST(AccessibleActions, UseFilenameFormatTickedByAScreenReaderTakesTheFieldsAndRenames)
{
    WindowFixture w;
    w.WriteSettings(kFormats);
    w.AddMp3("a.mp3", {Tag("Song", "Band", "", 1), {}});
    w.Start();
    w.Refresh();
    w.SelectRows(TagList::V1, {0});
    CTagPage& page = *w.Window().CurrentPage();

    fixture::AccessibleAction(BoxNamed(w, QStringLiteral("Use Filename Format")));
    for (EditorField field : {EditorField::artist, EditorField::title}) {
        EXPECT_FALSE(page.FieldCheck(field)->isEnabled());
        EXPECT_FALSE(page.FieldControl(field)->isEnabled());
    }
    EXPECT_TRUE(page.FieldCheck(EditorField::album)->isEnabled());
    w.Click(QStringLiteral("Rename Files"));
    EXPECT_TRUE(QFileInfo::exists(w.Path("Band - Song.mp3")));
    EXPECT_FALSE(QFileInfo::exists(w.Path("a.mp3")));

    // Unticked the same way, the fields are the user's again.
    fixture::AccessibleAction(BoxNamed(w, QStringLiteral("Use Filename Format")));
    EXPECT_TRUE(page.FieldCheck(EditorField::artist)->isEnabled());
}

TEST(AccessibleActions, FieldBoxToggledByAScreenReaderTurnsItsFieldOnAndOff)
{
    WindowFixture w;
    w.AddMp3("a.mp3");
    w.Start();
    w.Refresh();
    for (int tab : {0, 1}) {
        w.Window().SelectTab(tab);
        CTagPage* page = w.Window().CurrentPage();
        for (EditorField field : editorFieldOrder) {
            QCheckBox* box = page->FieldCheck(field);
            ASSERT_TRUE(box->isChecked());
            fixture::AccessibleAction(box);
            EXPECT_FALSE(box->isChecked());
            EXPECT_FALSE(page->FieldControl(field)->isEnabled());
            fixture::AccessibleAction(box);
            EXPECT_TRUE(page->FieldControl(field)->isEnabled());
        }
    }
}

}  // namespace
