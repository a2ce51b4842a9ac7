// "Format Options" and the Directory command through the main window: the
// sheet's formats reach the format lists and the settings file on OK only,
// and the window's real dialogs hand back what the user chose.

#include "ui/WindowFixture.h"

#include "FormatSheetSupport.h"
#include "app/CFormatControls.h"
#include "app/CWindowDialogs.h"
#include "format/COpenDlg.h"
#include "pages/CTagPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

using fixture::WindowFixture;
using namespace formatsheet;

namespace {

// Collects the texts of the combo's entries in their order.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

class FormatOptionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.AddTagged("a.mp3", "one");
        // Two filename formats are stored with the first in use and CFChk set, so the tests can
        // see which values Format Options changes.
        w.WriteSettings(QStringLiteral("[CustomFormat]\nCFChk=1\nFFlistcount=2\nFF0=<Artist> - <Title>\nFF1=<Title>\n"
                                       "FilenameFormat=<Artist> - <Title>\n"));
        w.Start();
        // The window starts and is refreshed so the tagged file is listed before any command runs.
        w.Refresh();
    }
    QComboBox* NameCombo() const { return Find<QComboBox>(&w.Window(), QStringLiteral("Filename format")); }
    // Which editor fields of the current page may be mass-written.
    bool FieldEnabled(EditorField field) const { return w.Window().CurrentPage()->Values()[field].enabled; }

    WindowFixture w;
};

TEST_F(FormatOptionsWindowTest, TheSheetsFormatsAreWhatTheSettingsFileGetsAtExit)
{
    // The formats set on w.dialogs are what the window gets back from Format Options, so the test
    // edits a copy of the window's own formats.
    CustomFormats edited = w.Window().Formats().Formats();
    edited.nameFormats = {QStringLiteral("<Title>"), QStringLiteral("<Album> - <Year>")};
    edited.selectedNameFormat = 1;
    edited.currentNameFormat = NameFormat(QStringLiteral("<Album> - <Year>"));
    edited.renameOptions.appendMode = true;
    w.dialogs.formats = edited;
    w.Click(QStringLiteral("Format Options"));
    EXPECT_EQ(NameCombo()->currentText(), QStringLiteral("<Album> - <Year>"));

    // Closing the window writes the settings file; every line below must be in it, CFChk=1
    // included, as it was read at start.
    ASSERT_TRUE(w.CloseBox());
    const QString saved = w.SettingsText();
    for (const char* line : {"FilenameFormat=<Album> - <Year>", "FFlistcount=2", "FF0=<Title>", "FF1=<Album> - <Year>",
                             "bappendmode=1", "CFChk=1"})
        EXPECT_TRUE(saved.contains(QLatin1String(line))) << line;
}

TEST_F(FormatOptionsWindowTest, CancelChangesNothing)
{
    const CustomFormats before = w.Window().Formats().Formats();
    // With the dialogs' formats reset, Format Options hands back nothing, as Cancel does.
    w.dialogs.formats.reset();
    w.Click(QStringLiteral("Format Options"));
    EXPECT_EQ(Items(NameCombo()), QStringList({"<Artist> - <Title>", "<Title>"}));
    EXPECT_EQ(NameCombo()->currentText(), QStringLiteral("<Artist> - <Title>"));
    EXPECT_EQ(w.Window().Formats().Formats().currentNameFormat, before.currentNameFormat);
    // The field states stay as they were before the command: artist disabled, album enabled.
    EXPECT_FALSE(FieldEnabled(EditorField::artist));
    EXPECT_TRUE(FieldEnabled(EditorField::album));
}

// The window's real dialogs, answered once they are up.
class WindowDialogsTest : public FormatSheetTest {
protected:
    template <class Dialog>
    static void WhenUp(std::function<void(Dialog*)> answer)
    {
        // The answer is queued at zero delay so it runs inside the dialog's modal loop, and the
        // test fails if no modal widget of that type is active.
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(dialog);
        });
    }

    QWidget parent;
    CWindowDialogs dialogs{&parent, notifier};
};

TEST_F(WindowDialogsTest, FormatOptionsShowTheSheetOnTheCurrentFileAndHandBackItsFormatsOnOk)
{
    const CustomFormats handed = Formats({QStringLiteral("<Artist> - <Title>")}, {});
    QString preview;
    WhenUp<CFormatPropSheet>([&](CFormatPropSheet* sheet) {
        preview = sheet->filenamePage()->preview()->text();
        sheet->filenamePage()->edit()->setText(QStringLiteral("<Title>"));
        sheet->accept();
    });
    // The file record is passed first and the ID3v2 record is left null; the preview reads the
    // name "Pink Floyd - Time".
    const std::optional<CustomFormats> result = dialogs.EditFormats(handed, {&record, nullptr}, QString());
    EXPECT_TRUE(preview.startsWith(QStringLiteral("Reads from the name \"Pink Floyd - Time\"")));
    ASSERT_TRUE(result.has_value());
    // The text set in the edit box is put at the head of the list ahead of the format handed in.
    EXPECT_EQ(result->nameFormats, QStringList({"<Title>", "<Artist> - <Title>"}));

    WhenUp<CFormatPropSheet>([](CFormatPropSheet* sheet) { sheet->reject(); });
    // Reject yields nullopt, and the sheet opens even with no file passed.
    EXPECT_EQ(dialogs.EditFormats(handed, {}, QString()), std::nullopt);
}

TEST_F(WindowDialogsTest, DirectoryCommandsChooserHandsBackTheFolderAndTheRecurseChoice)
{
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Songs")));

    QString startedIn;
    bool recurseShown = false;
    bool recurseTicked = false;
    WhenUp<COpenDlg>([&](COpenDlg* chooser) {
        startedIn = chooser->FolderPath();
        recurseShown = chooser->recurseBox()->isVisible();
        recurseTicked = chooser->recurseBox()->isChecked();
        // The box starts checked because recurse is true, so the click on its indicator unchecks
        // it.
        QTest::mouseClick(chooser->recurseBox(), Qt::LeftButton, {}, QPoint(5, chooser->recurseBox()->height() / 2));
        chooser->setDirectory(root + QStringLiteral("/Songs"));
        chooser->accept();
    });
    bool recurse = true;
    // ChooseFolder returns the folder accepted and writes the box's state back into recurse: true
    // before the call, false after the click.
    EXPECT_EQ(dialogs.ChooseFolder(root, recurse), root + QStringLiteral("/Songs"));
    EXPECT_EQ(startedIn, root);
    EXPECT_TRUE(recurseShown);
    EXPECT_TRUE(recurseTicked);
    EXPECT_FALSE(recurse);

    // Cancel keeps the choice as it was.
    WhenUp<COpenDlg>([](COpenDlg* chooser) {
        chooser->recurseBox()->setChecked(true);
        chooser->reject();
    });
    // The box was checked and the dialog rejected, so ChooseFolder returns nullopt and recurse
    // keeps its false.
    EXPECT_EQ(dialogs.ChooseFolder(root, recurse), std::nullopt);
    EXPECT_FALSE(recurse);
}

}  // namespace
