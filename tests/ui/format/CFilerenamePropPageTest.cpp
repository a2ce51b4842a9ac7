// The "File Rename" page: the lead texts follow their check box, hold at
// most three characters, and every change makes Apply available.

#include "FormatSheetSupport.h"

#include <QCheckBox>

using namespace formatsheet;

namespace {

// Both directions of the check box are covered: the first click enables the two lead texts and
// Apply, and the second disables them again while the text typed in them is kept.
TEST_F(FormatSheetTest, LeadTextsFollowTheirBoxAndHoldThreeCharacters)
{
    Open(Formats({QStringLiteral("<Artist> - <Title>")}, {}));
    ShowPage(2);
    CFilerenamePropPage* page = sheet->renamePage();
    EXPECT_FALSE(page->leadZeros1()->isEnabled());
    EXPECT_FALSE(page->leadZeros2()->isEnabled());

    QTest::mouseClick(page->useLeadZeros(), Qt::LeftButton);
    EXPECT_TRUE(page->leadZeros1()->isEnabled());
    EXPECT_TRUE(page->leadZeros2()->isEnabled());
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    page->leadZeros2()->selectAll();
    // The box's text is selected in full first, so typing six characters replaces it and only the
    // first three remain: "abcdef" ends as "abc".
    QTest::keyClicks(page->leadZeros2(), QStringLiteral("abcdef"));
    EXPECT_EQ(page->leadZeros2()->text(), QStringLiteral("abc"));

    QTest::mouseClick(page->useLeadZeros(), Qt::LeftButton);
    EXPECT_FALSE(page->leadZeros1()->isEnabled());
    // The options still carry both lead texts after the box is unchecked: the first keeps "0" and
    // the second keeps the cut "abc".
    EXPECT_EQ(page->Options(), (RenameOptions{false, QStringLiteral("0"), QStringLiteral("abc"), false, false}));
}

TEST_F(FormatSheetTest, RenamePageOpensWithTheOptionsHandedIn)
{
    Open(Formats({QStringLiteral("<Artist> - <Title>")}, {},
                 RenameOptions{true, QStringLiteral("x"), QStringLiteral("yz"), true, false}));
    CFilerenamePropPage* page = sheet->renamePage();
    EXPECT_TRUE(page->useLeadZeros()->isChecked());
    EXPECT_TRUE(page->leadZeros1()->isEnabled());
    EXPECT_EQ(page->leadZeros1()->text(), QStringLiteral("x"));
    EXPECT_EQ(page->leadZeros2()->text(), QStringLiteral("yz"));
    EXPECT_TRUE(page->appendBitrate()->isChecked());
    EXPECT_FALSE(page->appendMode()->isChecked());
    // Opening with handed-in options counts as no change, so Apply stays disabled until the user
    // edits something.
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
}

}  // namespace
