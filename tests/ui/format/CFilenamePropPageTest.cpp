// The "Filename Format" page: shorthands, token boxes, separators, and the
// stored list with store, select, delete, edit, move and empty.

#include "FormatSheetSupport.h"

#include <QCheckBox>
#include <QComboBox>

using namespace formatsheet;

namespace {

// Three name formats and no directory formats. The sheet opens on the filename page.
class FilenamePageTest : public FormatSheetTest {
protected:
    void SetUp() override
    {
        Open(Formats({QStringLiteral("<Artist> - <Title>"), QStringLiteral("<Track>. <Title>"),
                      QStringLiteral("<Album> - <Title>")},
                     {}));
    }
    // Boxes are listed in this fixed order, not in the order their tokens appear in the text.
    QStringList TickedBoxes() const
    {
        QStringList ticked;
        for (const char* token : {"<Artist>", "<Title>", "<Album>", "<Year>", "<Comment>", "<Track>"})
            if (NamePage()->tokenBox(QLatin1String(token))->isChecked())
                ticked.append(QLatin1String(token));
        return ticked;
    }
};

// The caret starts at the end of the loaded text. Apply stays disabled until something is changed.
TEST_F(FilenamePageTest, OpensOnTheSelectedEntryWithItsBoxesTicked)
{
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Artist> - <Title>"));
    EXPECT_EQ(Selected(NamePage()), 0);
    EXPECT_EQ(TickedBoxes(), QStringList({"<Artist>", "<Title>"}));
    EXPECT_EQ(Find<QComboBox>(NamePage(), QStringLiteral("Separator"))->currentText(), QStringLiteral(" - "));
    EXPECT_EQ(NamePage()->edit()->cursorPosition(), NamePage()->EditText().size());
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
}

// Retyping counts as a change, so Apply becomes enabled.
TEST_F(FilenamePageTest, ShorthandsExpandAsTheyAreTypedAndTickTheirBoxes)
{
    Retype(NamePage(), QStringLiteral("*1 - *2"));
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Artist> - <Title>"));
    EXPECT_EQ(TickedBoxes(), QStringList({"<Artist>", "<Title>"}));
    EXPECT_TRUE(sheet->applyButton()->isEnabled());

    // *0 to *6 expand. *7 and *8 are not shorthands on this page and stay as typed. <Ignore> has
    // no box, so four boxes are ticked.
    Retype(NamePage(), QStringLiteral("*0*3*4*5*6*7*8"));
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Ignore><Album><Year><Comment><Track>*7*8"));
    EXPECT_EQ(TickedBoxes(), QStringList({"<Album>", "<Year>", "<Comment>", "<Track>"}));
}

// The caret ends after the 8-character "<Artist>", at 8, not at the end of the text.
TEST_F(FilenamePageTest, ShorthandTypedInTheMiddleLeavesTheCaretAfterItsToken)
{
    Retype(NamePage(), QStringLiteral(" - <Title>"));
    NamePage()->edit()->setCursorPosition(0);
    Type(NamePage(), QStringLiteral("*1"));
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Artist> - <Title>"));
    EXPECT_EQ(NamePage()->edit()->cursorPosition(), 8);
}

// Ticking a box inserts its token at the caret. Unticking removes only the first occurrence of the
// token and leaves its surrounding text.
TEST_F(FilenamePageTest, TickingInsertsAtTheCaretAndUntickingRemovesTheFirstOccurrence)
{
    Retype(NamePage(), QStringLiteral(" - "));
    NamePage()->edit()->setCursorPosition(0);
    QTest::mouseClick(NamePage()->tokenBox(QStringLiteral("<Album>")), Qt::LeftButton);
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Album> - "));
    NamePage()->edit()->end(false);
    QTest::mouseClick(NamePage()->tokenBox(QStringLiteral("<Year>")), Qt::LeftButton);
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Album> - <Year>"));
    EXPECT_TRUE(HasFocus(NamePage()->edit()));

    QTest::mouseClick(NamePage()->tokenBox(QStringLiteral("<Album>")), Qt::LeftButton);
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral(" - <Year>"));
    EXPECT_EQ(TickedBoxes(), QStringList({"<Year>"}));
}

// "Add Separator" inserts the combo's current text: first " - ", then "_" after the combo is
// changed.
TEST_F(FilenamePageTest, SeparatorAndIgnoreGoInAtTheCaret)
{
    Retype(NamePage(), QStringLiteral("<Artist>"));
    Click(QStringLiteral("Add Separator"));
    Click(QStringLiteral("<Ignore> = *0"));
    QComboBox* separators = Find<QComboBox>(NamePage(), QStringLiteral("Separator"));
    separators->setCurrentText(QStringLiteral("_"));
    Click(QStringLiteral("Add Separator"));
    QTest::mouseClick(NamePage()->tokenBox(QStringLiteral("<Title>")), Qt::LeftButton);
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Artist> - <Ignore>_<Title>"));
}

// Return in the separator box adds the separator instead of acting as the sheet's default button,
// which would close the sheet.
TEST_F(FilenamePageTest, EnterInTheSeparatorBoxAddsTheSeparatorAndKeepsTheSheetOpen)
{
    Retype(NamePage(), QStringLiteral("<Artist>"));
    QComboBox* separators = Find<QComboBox>(NamePage(), QStringLiteral("Separator"));
    separators->lineEdit()->selectAll();
    QTest::keyClicks(separators->lineEdit(), QStringLiteral(" ~ "));
    QTest::keyClick(separators->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Artist> ~ "));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(HasFocus(NamePage()->edit()));
}

// *4 *2 expands to "<Year> <Title>", which is stored as a fourth entry on top and selected. Focus
// moves to the list.
TEST_F(FilenamePageTest, StoringANewFormatPutsItOnTopSelected)
{
    Retype(NamePage(), QStringLiteral("*4 *2"));
    Click(QStringLiteral("Store Format"));
    EXPECT_EQ(Entries(NamePage()).value(0), QStringLiteral("<Year> <Title>"));
    EXPECT_EQ(Entries(NamePage()).size(), 4);
    EXPECT_EQ(Selected(NamePage()), 0);
    EXPECT_TRUE(HasFocus(NamePage()->list()));
    EXPECT_EQ(NamePage()->Format(), NameFormat(QStringLiteral("<Year> <Title>")));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// The match with a stored entry ignores letter case, so no entry is added and the existing entry 1
// is selected.
TEST_F(FilenamePageTest, StoringAFormatOfTheListInOtherLetterCaseSelectsTheEntry)
{
    Open(Formats({QStringLiteral("<Artist> - <Title>"), QStringLiteral("<Title> (Live)")}, {}));
    Retype(NamePage(), QStringLiteral("<Title> (LIVE)"));
    Click(QStringLiteral("Store Format"));
    EXPECT_EQ(Entries(NamePage()), QStringList({"<Artist> - <Title>", "<Title> (Live)"}));
    EXPECT_EQ(Selected(NamePage()), 1);
}

TEST_F(FilenamePageTest, InvalidFormatIsNeverStored)
{
    // Each text is invalid in its own way: empty, two tokens with no separator, no tokens, or a
    // slash.
    for (const QString& text : {QStringLiteral(""), QStringLiteral("<Artist><Title>"), QStringLiteral("Artist - Title"),
                                QStringLiteral("<Artist>/<Title>")}) {
        notifier.messages.clear();
        Retype(NamePage(), text);
        Click(QStringLiteral("Store Format"));
        // value() returns an empty QString instead of failing when no message came, so the failure
        // is reported cleanly.
        EXPECT_EQ(notifier.messages.value(notifier.messages.size() - 1), QStringLiteral("Invalid Format"))
            << text.toStdString();
        EXPECT_EQ(Entries(NamePage()).size(), 3) << text.toStdString();
    }
}

TEST_F(FilenamePageTest, SelectingAnEntryLoadsItAndItsFormat)
{
    // Selecting an entry loads its text and parsed format and ticks the boxes of its tokens.
    SelectEntry(NamePage(), 1);
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Track>. <Title>"));
    EXPECT_EQ(NamePage()->Format(), NameFormat(QStringLiteral("<Track>. <Title>")));
    EXPECT_EQ(TickedBoxes(), QStringList({"<Title>", "<Track>"}));
}

TEST_F(FilenamePageTest, DeleteSelectsTheEntryAboveOrTheNewFirst)
{
    // Deleting entry 2 selects the entry above it.
    SelectEntry(NamePage(), 2);
    Click(QStringLiteral("Delete Format"));
    EXPECT_EQ(Entries(NamePage()), QStringList({"<Artist> - <Title>", "<Track>. <Title>"}));
    EXPECT_EQ(Selected(NamePage()), 1);
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Track>. <Title>"));

    // Deleting entry 0 has nothing above, so the new first entry is selected.
    SelectEntry(NamePage(), 0);
    Click(QStringLiteral("Delete Format"));
    EXPECT_EQ(Selected(NamePage()), 0);
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Track>. <Title>"));
    EXPECT_EQ(NamePage()->Format(), NameFormat(QStringLiteral("<Track>. <Title>")));

    // Deleting the last entry resets Format to a default CParsedFormat, unticks every box and
    // leaves focus on the list.
    Click(QStringLiteral("Delete Format"));
    EXPECT_TRUE(Entries(NamePage()).isEmpty());
    EXPECT_EQ(NamePage()->EditText(), QString());
    EXPECT_EQ(NamePage()->Format(), CParsedFormat{});
    EXPECT_TRUE(TickedBoxes().isEmpty());
    EXPECT_TRUE(HasFocus(NamePage()->list()));
}

TEST_F(FilenamePageTest, EditFormatTakesTheEntryOutAndStoringPutsTheEditedOneOnTop)
{
    SelectEntry(NamePage(), 1);
    // Edit Format takes the entry out of the list and puts it in the edit box. Storing then puts
    // the edited text on top instead of back in its old place.
    Click(QStringLiteral("Edit Format"));
    EXPECT_EQ(Entries(NamePage()), QStringList({"<Artist> - <Title>", "<Album> - <Title>"}));
    EXPECT_TRUE(HasFocus(NamePage()->edit()));
    NamePage()->edit()->end(false);
    Type(NamePage(), QStringLiteral(" (*4)"));
    Click(QStringLiteral("Store Format"));
    EXPECT_EQ(Entries(NamePage()),
              QStringList({"<Track>. <Title> (<Year>)", "<Artist> - <Title>", "<Album> - <Title>"}));
}

// row is the entry selected before the move. expected and selected are the list and the selection
// afterwards.
struct MoveCase {
    const char* name;
    int row;
    const char* button;
    QStringList expected;
    int selected;
};

class MoveCases : public FilenamePageTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveCases, MovesOnePlaceWithWrapAroundAndKeepsTheSelection)
{
    SelectEntry(NamePage(), GetParam().row);
    Click(QLatin1String(GetParam().button));
    EXPECT_EQ(Entries(NamePage()), GetParam().expected);
    EXPECT_EQ(Selected(NamePage()), GetParam().selected);
}

// Moves wrap around: the first entry moved up becomes the last, and the last moved down becomes
// the first. The selection follows the moved entry.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveCases,
    ::testing::Values(
        MoveCase{"FirstUpBecomesLast", 0, "Move up", {"<Track>. <Title>", "<Album> - <Title>", "<Artist> - <Title>"}, 2},
        MoveCase{"MiddleUp", 1, "Move up", {"<Track>. <Title>", "<Artist> - <Title>", "<Album> - <Title>"}, 0},
        MoveCase{"MiddleDown", 1, "Move Down", {"<Artist> - <Title>", "<Album> - <Title>", "<Track>. <Title>"}, 2},
        MoveCase{"LastDownBecomesFirst", 2, "Move Down", {"<Album> - <Title>", "<Artist> - <Title>", "<Track>. <Title>"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty clears only the edit box and the boxes. The stored list keeps its 3 entries.
TEST_F(FilenamePageTest, EmptyClearsTheTextAndTheBoxes)
{
    Click(QStringLiteral("Empty"));
    EXPECT_EQ(NamePage()->EditText(), QString());
    EXPECT_TRUE(TickedBoxes().isEmpty());
    EXPECT_TRUE(HasFocus(NamePage()->edit()));
    EXPECT_EQ(Entries(NamePage()).size(), 3);
}

}  // namespace
