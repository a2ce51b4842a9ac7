// The sheet as a whole: what OK, Apply and Cancel hand back, the pages that
// keep it open on a format that cannot be used, and bad input of every kind.

#include "FormatSheetSupport.h"

#include "fixtures/FixtureFiles.h"
#include "settings/CSettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace formatsheet;

namespace {

// Handed gives two filename formats, one directory format and useNameFormat set, so each test
// starts from lists with entries on both format pages.
class FormatSheetOkTest : public FormatSheetTest {
protected:
    CustomFormats Handed() const
    {
        CustomFormats formats = Formats({QStringLiteral("<Artist> - <Title>"), QStringLiteral("<Title>")},
                                        {QStringLiteral("<Current Folder>/<Artist>/<Album>/")});
        formats.useNameFormat = true;
        return formats;
    }
};

TEST_F(FormatSheetOkTest, OkHandsBackTheListsTheSelectionsTheFormatsAndTheOptions)
{
    Open(Handed());
    Retype(NamePage(), QStringLiteral("*6. *1"));  // not stored by hand: OK stores it
    ShowPage(1);
    Retype(DirPage(), QStringLiteral("*1/*4/"));
    Click(QStringLiteral("Store Format"));
    // Store Format puts the retyped directory text into the list and Move Down moves it below the
    // handed entry, which is why the expected directory list ends with "<Artist>/<Year>/" and its
    // selection is 1.
    Click(QStringLiteral("Move Down"));
    ShowPage(2);
    QTest::mouseClick(sheet->renamePage()->useLeadZeros(), Qt::LeftButton);
    // The second lead text is cleared while lead zeros are on, so OK hands back an empty string
    // for it, as the expected options show.
    sheet->renamePage()->leadZeros2()->clear();
    QTest::mouseClick(sheet->renamePage()->appendMode(), Qt::LeftButton);
    ASSERT_TRUE(PressOk());

    const CustomFormats& result = sheet->Result();
    // "*6" and "*1" became "<Track>" and "<Artist>", so the stored text leads the name list, is
    // selected at index 0 and is also the current format.
    EXPECT_EQ(result.nameFormats, QStringList({"<Track>. <Artist>", "<Artist> - <Title>", "<Title>"}));
    EXPECT_EQ(result.selectedNameFormat, 0);
    EXPECT_EQ(result.currentNameFormat, NameFormat(QStringLiteral("<Track>. <Artist>")));
    EXPECT_EQ(result.dirFormats, QStringList({"<Current Folder>/<Artist>/<Album>/", "<Artist>/<Year>/"}));
    EXPECT_EQ(result.selectedDirFormat, 1);
    EXPECT_EQ(result.currentDirFormat, DirFormat(QStringLiteral("<Artist>/<Year>/")));
    // The options in order are lead zeros on, first lead text, second lead text, append bitrate
    // and append mode; besides lead zeros only the mode box was clicked.
    EXPECT_EQ(result.renameOptions, (RenameOptions{true, QStringLiteral("0"), QString(), false, true}));
    EXPECT_TRUE(result.useNameFormat);
    EXPECT_FALSE(result.useDirFormat);
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(FormatSheetOkTest, PageNeverShownKeepsWhatWasHandedIn)
{
    CustomFormats handed = Handed();
    handed.selectedDirFormat = -1;  // its edit text would then be the format in use
    Open(handed);
    ASSERT_TRUE(PressOk());
    // The directory page was never brought to the front, so OK leaves its list, its -1 selection
    // and its current format exactly as handed in.
    EXPECT_FALSE(DirPage()->WasShown());
    EXPECT_EQ(sheet->Result().dirFormats, handed.dirFormats);
    EXPECT_EQ(sheet->Result().selectedDirFormat, -1);
    EXPECT_EQ(sheet->Result().currentDirFormat, handed.currentDirFormat);
}

TEST_F(FormatSheetOkTest, NoSelectedEntryOpensWithTheFormatInUse)
{
    CustomFormats handed = Handed();
    handed.selectedNameFormat = -1;
    handed.currentNameFormat = NameFormat(QStringLiteral("[<Year>] <Album>"));
    Open(handed);
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("[<Year>] <Album>"));
    // With selection -1 the edit box holds the current format itself and no list entry is
    // selected.
    EXPECT_EQ(Selected(NamePage()), -1);
}

TEST_F(FormatSheetOkTest, OkWithTheFilenameEditEmptiedSaysInvalidAndStaysOpen)
{
    Open(Handed());
    // Empty clears the filename edit; the rename page is brought to the front so the test can see
    // OK go back to the failing page.
    Click(QStringLiteral("Empty"));
    ShowPage(2);
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(notifier.messages, QStringList({"Invalid Format"}));
    EXPECT_TRUE(sheet->isVisible());
    // OK brings the page whose format failed back to the front and the sheet stays open.
    EXPECT_EQ(sheet->tabs()->currentWidget(), NamePage());

    // "*2" becomes "<Title>"; that text is already stored, so the list stays at two entries.
    Type(NamePage(), QStringLiteral("*2"));
    EXPECT_TRUE(PressOk());
    EXPECT_EQ(sheet->Result().nameFormats, QStringList({"<Artist> - <Title>", "<Title>"}));
    EXPECT_EQ(sheet->Result().selectedNameFormat, 1);  // "<Title>" was already stored
}

TEST_F(FormatSheetOkTest, InvalidDirectoryFormatBringsItsPageToTheFront)
{
    Open(Handed());
    ShowPage(1);
    // "<Nope>" is not a known field, so the directory format fails even though the filename page
    // is in front when OK is pressed.
    Retype(DirPage(), QStringLiteral("<Artist>/<Nope>/"));
    ShowPage(0);
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(notifier.messages, QStringList({"Invalid Format"}));
    EXPECT_EQ(sheet->tabs()->currentWidget(), DirPage());
}

TEST_F(FormatSheetOkTest, ApplyStoresWithoutClosingAndIsAvailableAgainAfterAChange)
{
    Open(Handed());
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    Retype(NamePage(), QStringLiteral("*5"));
    ASSERT_TRUE(sheet->applyButton()->isEnabled());
    // Apply stores the retyped text, "*5" having become "<Comment>", at the head of the list and
    // turns itself off until the next change.
    Click(QStringLiteral("Apply"));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_EQ(Entries(NamePage()).value(0), QStringLiteral("<Comment>"));

    // A change on another page makes Apply available again.
    QTest::mouseClick(sheet->renamePage()->appendBitrate(), Qt::LeftButton);
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
}

// The sheet run modally as the main window runs it, closed by `button`
// once it is up, after storing one format and deleting another.
std::optional<CustomFormats> RunAndClose(const CustomFormats& formats, Notifier& notifier, const QString& button)
{
    // A zero timer fires only once the event loop of ShowFormatOptions is running, so the active
    // modal widget is the sheet by then.
    QTimer::singleShot(0, [button] {
        auto* sheet = qobject_cast<CFormatPropSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        // Store Format adds the typed text and Delete Format removes the selected entry, so the
        // lists end as handed in and only the closing button decides what the caller gets.
        QTest::keyClicks(sheet->filenamePage()->edit(), QStringLiteral(" *4"));
        QTest::mouseClick(Find<QAbstractButton>(sheet, QStringLiteral("Store Format")), Qt::LeftButton);
        QTest::mouseClick(Find<QAbstractButton>(sheet, QStringLiteral("Delete Format")), Qt::LeftButton);
        QTest::mouseClick(Find<QAbstractButton>(sheet, button), Qt::LeftButton);
    });
    // ShowFormatOptions blocks until the timer's last click closes the sheet; Cancel yields
    // nullopt and OK the sheet's formats.
    return ShowFormatOptions(formats, {}, notifier, {}, nullptr);
}

TEST_F(FormatSheetOkTest, CancelHandsNothingBackAndOkHandsBackTheNewFormats)
{
    const CustomFormats handed = Handed();
    EXPECT_EQ(RunAndClose(handed, notifier, QStringLiteral("Cancel")), std::nullopt);

    const std::optional<CustomFormats> result = RunAndClose(handed, notifier, QStringLiteral("OK"));
    ASSERT_TRUE(result.has_value());
    // The stored " <Year>" entry was deleted again; the one below it is now in the edit box.
    EXPECT_EQ(result->nameFormats, QStringList({"<Artist> - <Title>", "<Title>"}));
    EXPECT_EQ(result->selectedNameFormat, 0);
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// One bad filename text, the messages the parser gives for it in order, and the name used for the
// test instance.
struct BadInput {
    const char* name;
    QString text;
    QStringList messages;
};

class BadFilenameFormats : public FormatSheetTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadFilenameFormats, GetTheParsersMessagesOnOkAndInThePreview)
{
    Open(Formats({QStringLiteral("<Artist> - <Title>")}, {}));
    // The preview shows the same messages joined by newlines that OK later shows one by one, and
    // the refused text is never added to the list.
    NamePage()->edit()->setText(GetParam().text);
    EXPECT_TRUE(NamePage()->preview()->ShowsInvalid());
    EXPECT_EQ(NamePage()->preview()->text(), GetParam().messages.join(QLatin1Char('\n')));
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(notifier.messages, GetParam().messages);
    EXPECT_EQ(Entries(NamePage()), QStringList({"<Artist> - <Title>"}));
}

const QStringList kInvalid{QStringLiteral("Invalid Format")};
// A null separator gives two messages: its own first, then the general one.
const QStringList kNullSeparator{QStringLiteral("A Null(empty) Separator has been used"), QStringLiteral("Invalid Format")};

// Each case is about 1000 characters long: 1000 letters, 500 shorthand pairs, 500 empty brackets,
// or "<Artist>" plus 992 question marks, 8 + 992 = 1000.
INSTANTIATE_TEST_SUITE_P(
    Bad, BadFilenameFormats,
    ::testing::Values(BadInput{"ThousandLetters", QString(1000, QLatin1Char('a')), kInvalid},
                      BadInput{"ThousandShorthands", QStringLiteral("*1").repeated(500), kNullSeparator},
                      BadInput{"OnlySeparators", QStringLiteral(" - ( ) { } - "), kInvalid},
                      BadInput{"ThousandBrackets", QStringLiteral("<>").repeated(500), kInvalid},
                      BadInput{"ForbiddenSuffix",
                               QStringLiteral("<Artist>") + QString(992, QLatin1Char('?')),
                               {QStringLiteral("a file or folder name can't contain any of the following \\/:*?<>|\""),
                                QStringLiteral("Invalid Format")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatSheetTest, PasteLongerThanTheEditBoxHoldsIsCutAndRefused)
{
    Open(Formats({QStringLiteral("<Artist> - <Title>")}, {}));
    // 16000 pairs are 32000 characters; the test expects the text cut to the edit box's maxLength,
    // with the shorthands expanded, as the start of the text shows.
    NamePage()->edit()->setText(QStringLiteral("*1").repeated(16000));
    EXPECT_EQ(NamePage()->EditText().size(), NamePage()->edit()->maxLength());
    EXPECT_TRUE(NamePage()->EditText().startsWith(QStringLiteral("<Artist><Artist>")));
    EXPECT_TRUE(NamePage()->preview()->ShowsInvalid());
    EXPECT_FALSE(PressOk());
    // The cut leaves part of a token after the last whole one.
    EXPECT_EQ(notifier.messages.value(0),
              QStringLiteral("a file or folder name can't contain any of the following \\/:*?<>|\""));
    EXPECT_EQ(notifier.messages.value(1), QStringLiteral("Invalid Format"));
}

TEST_F(FormatSheetTest, ThousandCharacterFormatThatIsValidIsStored)
{
    Open(Formats({QStringLiteral("<Artist> - <Title>")}, {}));
    // 8 + 992 = 1000 characters, the same length as the ForbiddenSuffix case but with a letter
    // allowed in a file name, so the format is valid and stored at the head of the list.
    const QString text = QStringLiteral("<Artist>") + QString(992, QLatin1Char('x'));
    NamePage()->edit()->setText(text);
    EXPECT_FALSE(NamePage()->preview()->ShowsInvalid());
    EXPECT_TRUE(PressOk());
    EXPECT_EQ(sheet->Result().nameFormats.value(0), text);
}

TEST_F(FormatSheetTest, GarbageInTheSettingsFileOpensTheSheetWithTheDefaults)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("zell.ini"));
    // Each value is one the loader rejects or cuts: nested brackets, unknown or missing fields, a
    // colon in a folder, a non-numeric flag and a lead text longer than three characters.
    fixture::WriteFile(ini, "[CustomFormat]\nFilenameFormat=<<Artist>>\nFFlistcount=2\nFF0=garbage\nFF1=<Nope>\n"
                            "DirFormat=/a:b/<Artist>\nDFlistcount=1\nDF0=<Artist><Album>\nbUseLZero=x\n"
                            "leadzero1=abcdef\n");
    CSettingsStore store;
    store.Load(ini);
    RecordingNotifier loadMessages;
    Open(LoadCustomFormats(store, loadMessages));

    // Rejected formats fall back to the defaults and the lists come up empty, while the long lead
    // text is cut to "abc" instead of being dropped.
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Artist> - <Title>"));
    EXPECT_TRUE(Entries(NamePage()).isEmpty());
    ShowPage(1);
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
    EXPECT_TRUE(Entries(DirPage()).isEmpty());
    EXPECT_FALSE(sheet->renamePage()->useLeadZeros()->isChecked());
    EXPECT_EQ(sheet->renamePage()->leadZeros1()->text(), QStringLiteral("abc"));

    ASSERT_TRUE(PressOk());
    EXPECT_EQ(sheet->Result().nameFormats, QStringList({"<Artist> - <Title>"}));
    EXPECT_EQ(sheet->Result().currentNameFormat, NameFormat(QStringLiteral("<Artist> - <Title>")));
    EXPECT_EQ(sheet->Result().dirFormats, QStringList({"<Current Folder>/<Artist>/<Album>/"}));
    // The loader's messages went to loadMessages, so the sheet's notifier stays empty.
    EXPECT_TRUE(notifier.messages.isEmpty());
}

}  // namespace
