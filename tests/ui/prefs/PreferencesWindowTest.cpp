// The preferences as the main window opens them: start pages of the menu
// commands, the lists' new layout, and the settings file after exit.

#include "PrefsTestSupport.h"

#include "ui/WindowFixture.h"
#include "app/CPellucorDlg.h"
#include "fixtures/FixtureFiles.h"
#include "app/CWindowDialogs.h"
#include "app/CommandId.h"
#include "lists/CListDlg.h"
#include "pages/CColorStatic.h"
#include "prefs/CColumnListPair.h"
#include "prefs/CPrefsHidePage.h"
#include "settings/CSettingsStore.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

using namespace prefstest;

namespace {

// The fixture's scripted dialogs, but the real preferences.
class RealPreferences : public fixture::ScriptedDialogs {
public:
    // The real dialogs have no parent widget and report through the same notifier as the window.
    explicit RealPreferences(Notifier& notifier) : m_real(nullptr, notifier) {}
    // Records each start page in the scripted dialogs' preferencePages list, then forwards the
    // call unchanged, so the window gets the real outcome.
    PreferencesOutcome EditPreferences(CAppSettings& settings, int startPage, int v1ListWidth,
                                       int v2ListWidth) override
    {
        preferencePages.append(startPage);
        return m_real.EditPreferences(settings, startPage, v1ListWidth, v2ListWidth);
    }

private:
    CWindowDialogs m_real;
};

class PreferencesWindowTest : public PrefsTest {
protected:
    // The window reads and later writes the settings file in the fixture's folder, reports through
    // the recording notifier and gets its dialogs from RealPreferences. Start must come before Run
    // and SavedSettings, which both use `window`.
    void Start()
    {
        MainWindowOptions options;
        options.settingsFile = files.SettingsPath();
        options.notifier = &notifier;
        options.dialogs = &dialogs;
        window = std::make_unique<CPellucorDlg>(options);
        window->Start({});
        ShowActive(*window);
    }
    // Runs `command`; `whileOpen` works the preferences and closes them.
    void Run(CommandId command, std::function<void(CSAPrefsDialog&)> whileOpen)
    {
        bool opened = false;
        // Registered before RunCommand, because the command blocks while the preferences are open.
        // `opened` catches a command that never opened them.
        WhenModalOpens<CSAPrefsDialog>([&opened, whileOpen](CSAPrefsDialog* dialog) {
            ASSERT_NE(dialog, nullptr);
            opened = true;
            whileOpen(*dialog);
        });
        window->RunCommand(command);
        EXPECT_TRUE(opened);
    }
    // The settings file once the window has closed.
    CSettingsStore& SavedSettings()
    {
        // The settings file is read only after close, since these tests check what closing the
        // window leaves in it.
        window->close();
        saved.Load(files.SettingsPath());
        return saved;
    }

    fixture::WindowFixture files;
    RecordingNotifier notifier;
    // Declared after notifier, so the notifier already exists when the dialogs take a reference to
    // it.
    RealPreferences dialogs{notifier};
    // Declared after the objects it points to, so the window is destroyed before them.
    std::unique_ptr<CPellucorDlg> window;
    CSettingsStore saved;
};

// ProgramPreferences on tab 0 starts at the ID3v1.1 Show/Hide Columns page. The test expects
// Comment to be column 5: moving it out of the chosen box gives it width 0 and puts it last in the
// order, while column 1 keeps a width.
TEST_F(PreferencesWindowTest, ProgramPreferencesAppliesTheNewLayoutAndTheFileKeepsIt)
{
    files.AddTagged("a.mp3", "A");
    Start();
    Run(CommandId::ProgramPreferences, [](CSAPrefsDialog& dialog) {
        EXPECT_EQ(CurrentCaption(dialog), "ID3v1.1 Show/Hide Columns");
        auto* page = dynamic_cast<CPrefsHidePage*>(dialog.CurrentPage());
        ASSERT_NE(page, nullptr);
        ClickEntry(page->Columns()->ChosenBox(), "Comment");
        Click(&dialog, "Remove>>");
        ClickPage(dialog, "Miscellaneous");
        Click(&dialog, "Preserve the Last Modified Time stamp for all file operations");
        Click(dialog.OkButton());
    });
    const CListDlg& list = window->List(TagList::V1);
    EXPECT_EQ(list.ColumnWidths()[5], 0);
    EXPECT_EQ(list.ColumnOrder().last(), 5);
    EXPECT_GT(list.ColumnWidths()[1], 0);

    CSettingsStore& file = SavedSettings();
    const QList<int> widths = DecodeCommaList(file.ReadString("ID3v1ColWidth", "ColWidth"));
    // One width is saved per ID3v1.1 column, 23 in all, and the hidden column's width stays 0 in
    // the file.
    ASSERT_EQ(widths.size(), 23);
    EXPECT_EQ(widths[5], 0);
    EXPECT_EQ(DecodeCommaList(file.ReadString("ID3v1ColOrder", "ColOrder")).last(), 5);
    EXPECT_EQ(file.ReadInt("Preferences", "bTime", -1), 1);
}

// The start page depends on both the command and the selected tab. Each case cancels, so no case
// changes the settings the next one opens on.
TEST_F(PreferencesWindowTest, StartPagesOfTheCommands)
{
    Start();
    const struct {
        int tab;
        CommandId command;
        const char* caption;
    } cases[] = {
        {0, CommandId::ProgramPreferences, "ID3v1.1 Show/Hide Columns"},
        {1, CommandId::ProgramPreferences, "ID3v2.x Show/Hide Columns"},
        {0, CommandId::ExportTagsOptions, "ID3v1.1 Export Tags"},
        {2, CommandId::ExportTagsOptions, "ID3v2.x Export Tags"},
        {1, CommandId::CorrectCaseOptions, "Correct Case"},
        {0, CommandId::CopyTagsOptions, "Copy Tags"},
    };
    for (const auto& c : cases) {
        window->SelectTab(c.tab);
        QString caption;
        Run(c.command, [&caption](CSAPrefsDialog& dialog) {
            caption = CurrentCaption(dialog);
            Click(dialog.CancelButton());
        });
        // The command number and the tab are streamed so a failure names its case.
        EXPECT_EQ(caption, c.caption) << int(c.command) << " on tab " << c.tab;
    }
}

// Edits on two pages, followed by Cancel, leave the saved upper-case words and the first colour at
// the values the window writes when nothing has been changed.
TEST_F(PreferencesWindowTest, CancelLeavesTheFileAsItWas)
{
    Start();
    Run(CommandId::CorrectCaseOptions, [](CSAPrefsDialog& dialog) {
        Find<QLineEdit>(&dialog, "Always make these words UPPER case")->clear();
        ClickPage(dialog, "Colors");
        Click(&dialog, "Don't Use Colors");
        Click(dialog.CancelButton());
    });
    CSettingsStore& file = SavedSettings();
    EXPECT_EQ(file.ReadString("Preferences", "upperwords"), CAppSettings::DefaultUpperWords());
    EXPECT_EQ(file.ReadString("Preferences", "crv1FClr"), "fff5e7");
}

// The settings file holds colours with an extra leading byte, a column order that repeats one
// column, and negative widths. The dialog opens showing all 23 columns chosen and the colours at
// their usual values, gives no message, and OK writes those values back.
TEST_F(PreferencesWindowTest, GarbageColoursAndColumnsOpenWithTheDefaults)
{
    files.WriteSettings(QStringLiteral("[Preferences]\ncrv1FClr=ff123456\ncrv2NoTagTxtClr=ffffffff\n"
                                       "[ID3v1ColOrder]\nColOrder=5,5,5,\n[ID3v1ColWidth]\nColWidth=-3,-70000,\n"));
    Start();
    Run(CommandId::ProgramPreferences, [](CSAPrefsDialog& dialog) {
        auto* page = dynamic_cast<CPrefsHidePage*>(dialog.CurrentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Entries(page->Columns()->ChosenBox()).size(), 23);
        EXPECT_TRUE(Entries(page->Columns()->OtherBox()).isEmpty());
        ClickPage(dialog, "Colors");
        EXPECT_EQ(Find<CColorStatic>(&dialog, "Use this color for alternate files in the ID3v1.1 List:")->Color(),
                  0xfff5e7u);
        EXPECT_EQ(Find<CColorStatic>(&dialog, "Text color for untagged files in the ID3v2.x List:")->Color(),
                  0x5063afu);
        Click(dialog.OkButton());
    });
    EXPECT_TRUE(notifier.messages.isEmpty());
    CSettingsStore& file = SavedSettings();
    EXPECT_EQ(file.ReadString("Preferences", "crv1FClr"), "fff5e7");
    EXPECT_EQ(file.ReadString("Preferences", "crv2NoTagTxtClr"), "5063af");
    EXPECT_EQ(DecodeCommaList(file.ReadString("ID3v1ColOrder", "ColOrder")), CListDlg::DefaultColumnOrder(TagList::V1));
}

// Refresh loads a.mp3 into the list, and the scripted save answer points at out.txt. The prompt
// page replaces every export column with Title alone, so the file holds one column.
TEST_F(PreferencesWindowTest, ExportDataPromptsThenWritesWithThePageChoices)
{
    files.AddTagged("a.mp3", "Song");
    Start();
    window->RunCommand(CommandId::Refresh);
    dialogs.exportFile = files.Path("out.txt");
    window->SelectTab(0);
    window->List(TagList::V1).View()->selectAll();
    Run(CommandId::ExportData, [](CSAPrefsDialog& dialog) {
        EXPECT_EQ(CurrentCaption(dialog), "ID3v1.1 Export Tags");
        Click(&dialog, "Remove All>>");
        auto* pair = dialog.CurrentPage()->findChild<CColumnListPair*>();
        ASSERT_NE(pair, nullptr);
        ClickEntry(pair->OtherBox(), "Title");
        Click(&dialog, "<<Add");
        Click(dialog.OkButton());
    });
    EXPECT_EQ(fixture::ReadFile(files.Path("out.txt")), "\"Title\"\r\n\"Song\"\r\n");
}

} // namespace
