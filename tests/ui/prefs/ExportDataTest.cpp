// Export Data of one list: the prompt page, the save dialog and the file.

#include "PrefsTestSupport.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/RecordingNotifier.h"
#include "prefs/CColumnListPair.h"
#include "prefs/CPrefsExportPage.h"
#include "prefs/ExportData.h"
#include "prefs/ExportFileDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

using namespace prefstest;

namespace {

// Fixture with three files in the model, each with an ID3v1.1 and an ID3v2.x title. Each list has
// its own export columns, both prompts are off, and the save answer is a file in the test folder.
class ExportDataTest : public PrefsTest {
protected:
    void SetUp() override
    {
        model.Clear();
        // The second title holds quotes, so the written file shows how a quote inside a field
        // comes out. The tests expect it kept as it is, inside the outer quotes.
        for (const char* title : {"Alpha", "Beta \"quoted\"", "Gamma"}) {
            // File names are the first four characters of the title, so "Beta \"quoted\"" becomes
            // "Beta.mp3", the value PromptPageChoicesApplyToThisExport expects in the FileName
            // column.
            const QString name = QString::fromLatin1(title).left(4) + ".mp3";
            structID3v11 v1;
            v1.title = QString::fromLatin1(title);
            v1.track = QStringLiteral("3");
            v1.noTag = 0;
            structID3v2x v2;
            v2.title = QString::fromLatin1(title) + " 2";
            model.Append({name, "/music/" + name}, v1, v2, {}, {});
        }
        model.Link();
        settings.currentDir = folder.Path("");
        // Columns 1 and 6 give the header "Title" then "Track" in the ID3v1.1 file; column 1 alone
        // gives "Title" in the ID3v2.x file.
        settings.v1.exportColumns = {1, 6};
        settings.v2.exportColumns = {1};
        // With both prompts off, an export goes straight to the save step; tests that want the
        // export page turn their list's prompt back on.
        settings.v1.promptExport = false;
        settings.v2.promptExport = false;
        // A non-empty answer is what the save step returns; clearing it makes the save step report
        // a cancel.
        answer = folder.Path("out.txt");
    }

    // The export with the real preferences, a save dialog that answers
    // `answer`, and a count of the repaints.
    std::optional<CExportWriter::Result> Export(TagList list, const QList<int>& rows)
    {
        // Only repaints is reset, so each check sees this export's repaints; fileDialogs counts
        // across every export in a test.
        repaints = 0;
        ExportDataSteps steps;
        // Opens the real preferences at the page ExportData asks for, on the fixture's settings.
        // Choices made there therefore change `settings` before the file is written.
        steps.showPreferences = [this](int startPage) { return ShowPreferences(startPage, settings).accepted; };
        // Stands in for the save dialog: each call is counted, and an empty answer maps to
        // nullopt, the cancel case.
        steps.chooseFile = [this]() -> std::optional<QString> {
            ++fileDialogs;
            if (answer.isEmpty())
                return std::nullopt;
            return answer;
        };
        steps.repaint = [this] { ++repaints; };
        // Judging by the tests, a cancelled prompt or save gives nullopt; otherwise a Result such
        // as Written, NoSelection, NoColumns or NotTxt comes back.
        return ExportData(list, model, rows, settings, steps, notifier);
    }

    fixture::TestFolder folder;
    CFileListModel model;
    QString answer;
    RecordingNotifier notifier;
    int repaints = 0;
    int fileDialogs = 0;
};

// Rows {2, 0} come out as Alpha then Gamma, in list order, not in selection order. Fields are
// quoted and tab separated, and lines end with CR LF.
TEST_F(ExportDataTest, WritesTheSelectedRowsInListOrder)
{
    EXPECT_EQ(Export(TagList::V1, {2, 0}), CExportWriter::Result::Written);
    EXPECT_EQ(fixture::ReadFile(folder.Path("out.txt")),
              "\"Title\"\t\"Track\"\r\n\"Alpha\"\t\"3\"\r\n\"Gamma\"\t\"3\"\r\n");
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(notifier.messages.isEmpty());

    // A second export to the same path replaces the file: only the ID3v2.x header and row remain.
    Export(TagList::V2, {1});
    EXPECT_EQ(fixture::ReadFile(folder.Path("out.txt")), "\"Title\"\r\n\"Beta \"quoted\" 2\"\r\n");
}

// With the ID3v2.x prompt on, the preferences open at that list's export page. Cancel there ends
// the export before the save step, so no file dialog runs and no file is made.
TEST_F(ExportDataTest, PromptOpensTheListsExportPageAndCancelEndsTheExport)
{
    settings.v2.promptExport = true;
    QString caption;
    // The handler is registered before Export, because the preferences block in their own event
    // loop and the handler has to run inside it.
    WhenModalOpens([&caption](QWidget* modal) {
        auto* dialog = qobject_cast<CSAPrefsDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        caption = CurrentCaption(*dialog);
        Click(dialog->CancelButton());
    });
    EXPECT_EQ(Export(TagList::V2, {0}), std::nullopt);
    EXPECT_EQ(caption, "ID3v2.x Export Tags");
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_FALSE(QFile::exists(folder.Path("out.txt")));
}

// FileName, added from the other box, comes first in the header, ahead of Title and Track.
// Clicking the prompt box unticks it, and the page saves that choice into settings.
TEST_F(ExportDataTest, PromptPageChoicesApplyToThisExport)
{
    settings.v1.promptExport = true;
    WhenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<CSAPrefsDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(CurrentCaption(*dialog), "ID3v1.1 Export Tags");
        auto* page = dynamic_cast<CPrefsExportPage*>(dialog->CurrentPage());
        ASSERT_NE(page, nullptr);
        ClickEntry(page->Columns()->OtherBox(), "FileName");
        Click(dialog, "<<Add");
        Click(dialog, "Prompt me for Preferences every time Export Tags is used");
        Click(dialog->OkButton());
    });
    EXPECT_EQ(Export(TagList::V1, {1}), CExportWriter::Result::Written);
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_FALSE(settings.v1.promptExport);
    EXPECT_EQ(fixture::ReadFile(folder.Path("out.txt")),
              "\"FileName\"\t\"Title\"\t\"Track\"\r\n\"Beta.mp3\"\t\"Beta \"quoted\"\"\t\"3\"\r\n");
}

// An empty answer ends the export as cancelled, with no repaint and no file in the folder.
TEST_F(ExportDataTest, CancelledSaveDialogWritesNothing)
{
    answer.clear();
    EXPECT_EQ(Export(TagList::V1, {0}), std::nullopt);
    EXPECT_EQ(repaints, 0);
    EXPECT_TRUE(folder.Names().isEmpty());
}

TEST_F(ExportDataTest, NoSelectionIsReported)
{
    EXPECT_EQ(Export(TagList::V1, {}), CExportWriter::Result::NoSelection);
    EXPECT_EQ(notifier.messages, QStringList({"No items were selected!\n"}));
    EXPECT_FALSE(QFile::exists(folder.Path("out.txt")));
}

// Unlike an empty selection, an empty column list ends without a message.
TEST_F(ExportDataTest, EmptyColumnListEndsSilently)
{
    settings.v1.exportColumns.clear();
    EXPECT_EQ(Export(TagList::V1, {0}), CExportWriter::Result::NoColumns);
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.Path("out.txt")));
}

// A name with another extension is refused: nothing is written, and the one message mentions
// ".txt".
TEST_F(ExportDataTest, ANameWithAnotherExtensionWritesNothingAndSaysSo)
{
    answer = folder.Path("out.csv");
    EXPECT_EQ(Export(TagList::V1, {0}), CExportWriter::Result::NotTxt);
    EXPECT_FALSE(QFile::exists(folder.Path("out.csv")));
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages.first().contains(".txt"));
}

// Calls the save dialog directly. It opens in save mode with overwrite confirmation left on and
// the text filter selected, offers the name without a suffix, and on accept returns that name with
// ".txt" added, in the given folder.
TEST_F(ExportDataTest, FileDialogOffersTheDefaultNameAndAddsTheSuffix)
{
    QString offered;
    WhenModalOpens([&offered](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->selectedNameFilter(), "Tab Delimited Text Files (*.txt)");
        // The name field is looked up by the object name Qt gives it in its widget-based file
        // dialog; the test asserts the field exists.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        offered = name->text();
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<QString> path = AskExportFileName(nullptr, TagList::V1, folder.Path(""));
    EXPECT_EQ(offered, "Mp3 ID3v1.1 List");
    EXPECT_EQ(path, folder.Path("Mp3 ID3v1.1 List.txt"));
}

// Answers the replace question of the export's save dialog with `replace`;
// returns the question and the dialog's answer.
std::pair<QString, std::optional<QString>> SaveOverExisting(const QString& folder, bool replace)
{
    // Both handlers poll at the same time. The file-dialog handler accepts the offered name;
    // because that file exists, the replace question opens on top, and the message-box handler
    // answers it.
    QString question;
    WhenModalOpens<QMessageBox>([&question, replace](QMessageBox* box) {
        ASSERT_NE(box, nullptr);
        question = box->text();
        // On No the file dialog stays open. A new handler is registered before the click so that,
        // once the question closes, the dialog is rejected and the call returns.
        if (!replace) // back to the dialog: cancel it
            WhenModalOpens<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    WhenModalOpens<QFileDialog>([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    const std::optional<QString> path = AskExportFileName(nullptr, TagList::V1, folder);
    return {question, path};
}

// The question names the completed file, with ".txt" added, and Yes returns the path of the
// existing file.
TEST_F(ExportDataTest, FileDialogConfirmsReplacingTheCompletedName)
{
    const QString existing = folder.Write("Mp3 ID3v1.1 List.txt", "old");
    const auto [question, path] = SaveOverExisting(folder.Path(""), true);
    EXPECT_TRUE(question.contains("Mp3 ID3v1.1 List.txt")) << question.toStdString();
    EXPECT_EQ(path, existing);
}

// Answering No and cancelling the dialog returns nullopt, so the existing file is not offered for
// writing.
TEST_F(ExportDataTest, FileDialogKeepsAnExistingFileWhenNotConfirmed)
{
    folder.Write("Mp3 ID3v1.1 List.txt", "old");
    const auto [question, path] = SaveOverExisting(folder.Path(""), false);
    EXPECT_TRUE(question.contains("Mp3 ID3v1.1 List.txt")) << question.toStdString();
    EXPECT_EQ(path, std::nullopt);
}

} // namespace
