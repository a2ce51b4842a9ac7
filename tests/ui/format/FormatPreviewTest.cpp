// What the format pages and the rename page show under the format being
// written: the fields read out of the current file's name and folders, the
// name and folder it would get, updated as the user types.

#include "FormatSheetSupport.h"
#include "fixtures/QtPrinters.h"

#include <QAccessible>
#include <QCheckBox>

using namespace formatsheet;

namespace {

class FormatPreviewTest : public FormatSheetTest {
protected:
    void SetUp() override
    {
        // Every test starts with one filename format and one directory format, so both format
        // pages have a preview to check.
        Open(Formats({QStringLiteral("<Artist> - <Title>")}, {QStringLiteral("<Current Folder>/<Artist>/<Album>/")}));
    }
    QString NamePreview() const { return NamePage()->preview()->text(); }
    QString RenamePreview() const { return sheet->renamePage()->preview()->text(); }
};

TEST_F(FormatPreviewTest, NameFormatShowsTheFieldsItReadsAndTheNewName)
{
    // The name "Pink Floyd - Time" splits at " - " into Artist and Title, and rebuilding them
    // gives the same name with its extension kept.
    EXPECT_EQ(NamePreview(), QStringLiteral("Reads from the name \"Pink Floyd - Time\": Artist \"Pink Floyd\", "
                                            "Title \"Time\"\nRename gives \"Pink Floyd - Time.mp3\""));
    EXPECT_FALSE(NamePage()->preview()->ShowsInvalid());
}

TEST_F(FormatPreviewTest, FollowsTheTextAsTheUserTypes)
{
    Retype(NamePage(), QStringLiteral("*6. *1"));
    // "*6. *1" is "<Track>. <Artist>"; the name has no ". ", so nothing is read, yet the new name
    // still uses the file's track 3.
    EXPECT_EQ(NamePreview(), QStringLiteral("Nothing is read from the name \"Pink Floyd - Time\": it does not match\n"
                                            "Rename gives \"3. Pink Floyd.mp3\""));
    Retype(NamePage(), QStringLiteral("*0 - *2"));
    // "*0" is a skipped field: "Pink Floyd" is read but not kept, so the new name is the title
    // alone.
    EXPECT_EQ(NamePreview(), QStringLiteral("Reads from the name \"Pink Floyd - Time\": skipped \"Pink Floyd\", "
                                            "Title \"Time\"\nRename gives \"Time.mp3\""));
}

TEST_F(FormatPreviewTest, InvalidFormatShowsTheParsersMessagesInstead)
{
    // "*1*2" puts two fields with nothing between them; the rename page repeats the parser's
    // messages under its own heading.
    Retype(NamePage(), QStringLiteral("*1*2"));
    EXPECT_TRUE(NamePage()->preview()->ShowsInvalid());
    EXPECT_EQ(NamePreview(), QStringLiteral("A Null(empty) Separator has been used\nInvalid Format"));
    EXPECT_EQ(RenamePreview(),
              QStringLiteral("The filename format is not valid:\nA Null(empty) Separator has been used\nInvalid Format"));
    EXPECT_TRUE(notifier.messages.isEmpty());  // the preview never shows a message box
}

TEST_F(FormatPreviewTest, RenameOptionsShowInTheNameAsTheyChange)
{
    Retype(NamePage(), QStringLiteral("*6. *1 - *2"));
    ShowPage(2);
    EXPECT_EQ(RenamePreview(),
              QStringLiteral("The file \"Pink Floyd - Time.mp3\":\nRename gives \"3. Pink Floyd - Time.mp3\""));
    QTest::mouseClick(sheet->renamePage()->useLeadZeros(), Qt::LeftButton);
    QTest::mouseClick(sheet->renamePage()->appendBitrate(), Qt::LeftButton);
    QTest::mouseClick(sheet->renamePage()->appendMode(), Qt::LeftButton);
    sheet->renamePage()->leadZeros1()->selectAll();
    QTest::keyClicks(sheet->renamePage()->leadZeros1(), QStringLiteral("00"));
    // With lead zeros on and "00" typed as the first lead text, track 3 shows as "003", and
    // bitrate and mode are added after the title with " - ".
    EXPECT_EQ(RenamePreview(), QStringLiteral("The file \"Pink Floyd - Time.mp3\":\nRename gives "
                                              "\"003. Pink Floyd - Time - 128 kbps - Joint Stereo.mp3\""));
    // The filename page's preview takes in the rename options too.
    EXPECT_TRUE(NamePreview().endsWith(QStringLiteral("\"003. Pink Floyd - Time - 128 kbps - Joint Stereo.mp3\"")));
}

TEST_F(FormatPreviewTest, GenreInANameFormatSaysItBuildsNothing)
{
    Retype(NamePage(), QStringLiteral("*1 - *7"));
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Artist> - *7"));  // no genre shorthand on this page
    NamePage()->edit()->setText(QStringLiteral("<Artist> - <Genre>"));
    // "<Genre>" reads a value but builds nothing, so the new name keeps the separator with nothing
    // after it: "Pink Floyd -".
    EXPECT_EQ(NamePreview(), QStringLiteral("Reads from the name \"Pink Floyd - Time\": Artist \"Pink Floyd\", "
                                            "Genre \"Time\" (not written)\nRename gives \"Pink Floyd -.mp3\" "
                                            "(<Genre> adds nothing to a file name)"));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(FormatPreviewTest, DirectoryFormatShowsTheFieldsOfTheFoldersAndTheTargetFolder)
{
    ShowPage(1);
    // The fields are read from the folders the file lies in, while the target puts the tags'
    // artist and album below the current folder.
    EXPECT_EQ(DirPage()->preview()->text(),
              QStringLiteral("Reads from the folders: Artist \"Zorud\", Album \"Kind of Blue\"\n"
                             "Moves it to \"/music/In/Zorud/Kind of Blue/Pink Floyd/Dark Side/\""));
    // The year is set before retyping, so "*4" shows "1973" in the target folder.
    record.year = QStringLiteral("1973");
    Retype(DirPage(), QStringLiteral("/music/In/*1 (*4)/"));
    EXPECT_EQ(DirPage()->preview()->text(), QStringLiteral("Nothing is read from the folders: it does not match\n"
                                                           "Moves it to \"/music/In/Pink Floyd (1973)/\""));
}

TEST_F(FormatPreviewTest, TagThatWouldClimbOutOfItsFolderAddsNoLevel)
{
    record.artist = QStringLiteral("..");
    record.album = QStringLiteral("a/../../b");
    // The sheet is opened again so its previews read the changed record.
    Open(Formats({QStringLiteral("<Artist> - <Title>")}, {QStringLiteral("<Current Folder>/<Artist>/<Album>/")}));
    ShowPage(1);
    // The artist ".." adds no folder and the slashes in the album are dropped, so "a/../../b"
    // becomes the single folder "a....b".
    EXPECT_TRUE(DirPage()->preview()->text().endsWith(
        QStringLiteral("Moves it to \"/music/In/Zorud/Kind of Blue/a....b/\"")));
}

TEST_F(FormatPreviewTest, LongValuesAreCutInTheMiddle)
{
    record.title = QString(150, QLatin1Char('t'));
    Open(Formats({QStringLiteral("<Title>")}, {}));
    // 150 letters show as the first 45, an ellipsis and the last 41: 45 + 1 + 41 = 87 characters.
    EXPECT_EQ(NamePreview().section(QLatin1Char('\n'), 1),
              QStringLiteral("Rename gives \"") + QString(45, QLatin1Char('t')) + QChar(0x2026)
                  + QString(41, QLatin1Char('t')) + QStringLiteral(".mp3\""));
}

TEST_F(FormatPreviewTest, WithoutAFileTheFormatIsStillChecked)
{
    // With no current file the preview says so, but the format is still parsed and its errors
    // still shown.
    withFile = false;
    Open(Formats({QStringLiteral("<Artist> - <Title>")}, {}));
    EXPECT_EQ(NamePreview(), QStringLiteral("No file is listed to show this format on."));
    Retype(NamePage(), QStringLiteral("*1*2"));
    EXPECT_EQ(NamePreview(), QStringLiteral("A Null(empty) Separator has been used\nInvalid Format"));
}

TEST_F(FormatPreviewTest, ID3v2RecordOfTheOtherTabsIsUsed)
{
    structID3v2x v2;
    v2.artist = QStringLiteral("Other");
    v2.title = QStringLiteral("Song");
    // Track "5/12" shows as "512" in the new name.
    v2.track = QStringLiteral("5/12");
    v2.noTag = 0;
    v2.path = &path;
    v2.mpeg = &mpeg;
    // The first record is null, so the preview reads the ID3v2 record.
    Open(Formats({QStringLiteral("<Track> <Title>")}, {}), {nullptr, &v2});
    EXPECT_TRUE(NamePreview().endsWith(QStringLiteral("Rename gives \"512 Song.mp3\"")));
}

// A screen reader reads a preview as it changes: its name is the text shown,
// and what it is for is its description.
TEST_F(FormatPreviewTest, ScreenReadersReadThePreviewTextAsItsName)
{
    const QString format = QStringLiteral("What the format does to the current file");
    // Each preview label with the description it should give; the two format pages share one.
    const struct {
        CPreviewLabel* label;
        QString description;
    } previews[] = {
        {NamePage()->preview(), format},
        {DirPage()->preview(), format},
        {sheet->renamePage()->preview(), QStringLiteral("What the options do to the current file")},
    };
    // Retyping makes every preview change before its accessible text is read.
    Retype(NamePage(), QStringLiteral("*2"));
    for (const auto& preview : previews) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(preview.label);
        ASSERT_NE(accessible, nullptr);
        // A non-empty text keeps the name comparison from passing on two empty strings.
        ASSERT_FALSE(preview.label->text().isEmpty());
        EXPECT_EQ(accessible->text(QAccessible::Name), preview.label->text());
        EXPECT_EQ(accessible->text(QAccessible::Description), preview.description);
    }
    EXPECT_TRUE(NamePage()->preview()->text().endsWith(QStringLiteral("Rename gives \"Time.mp3\"")));
}

}  // namespace
