// Rewriting a format text keeps the caret where the user had it in the
// text around each change.

#include "fixtures/QtPrinters.h"
#include "format/CCaretText.h"

#include <gtest/gtest.h>

namespace {

// caret is the index in text before the change, and expectedCaret is the index the caret must have
// afterwards.
struct ReplaceAllCase {
    const char* name;
    const char* text;
    int caret;
    const char* expected;
    int expectedCaret;
};

class ReplaceAllCases : public ::testing::TestWithParam<ReplaceAllCase> {};

// Each "*1" (2 characters) becomes "<Artist>" (8 characters), so every replacement before the
// caret moves it 6 to the right.
TEST_P(ReplaceAllCases, ReplacesEveryOccurrenceAndMovesTheCaretWithTheText)
{
    CCaretText text(QString::fromLatin1(GetParam().text), GetParam().caret);
    text.ReplaceAll(QStringLiteral("*1"), QStringLiteral("<Artist>"));
    EXPECT_EQ(text.text, QString::fromLatin1(GetParam().expected));
    EXPECT_EQ(text.caret, GetParam().expectedCaret);
}

// Worked cases. At the end, both replacements lie before the caret: 7 + 6 + 6 = 19. At 3, only the
// first does: 3 + 6 = 9. Inside "*1" at index 2 of "a*1b", the caret lands after the token at 1 +
// 8 = 9. In "**11" the match starts at index 1, giving "*<Artist>1" with the caret at 4 + 6 = 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllCases,
    ::testing::Values(ReplaceAllCase{"CaretAtTheEnd", "*1 - *1", 7, "<Artist> - <Artist>", 19},
                      ReplaceAllCase{"CaretBeforeAll", "*1 - *1", 0, "<Artist> - <Artist>", 0},
                      ReplaceAllCase{"CaretBetween", "*1 - *1", 3, "<Artist> - <Artist>", 9},
                      ReplaceAllCase{"CaretInsideAShorthand", "a*1b", 2, "a<Artist>b", 9},
                      ReplaceAllCase{"CaretRightAfterAShorthand", "a*1b", 3, "a<Artist>b", 9},
                      ReplaceAllCase{"NothingToReplace", "abc", 2, "abc", 2},
                      ReplaceAllCase{"StarsAroundIt", "**11", 4, "*<Artist>1", 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The removed prefix "<Current Folder>/" is 17 characters long, so the caret goes from 26 to 9.
// Inserting "/music/" (7 characters) at 0 moves it to 16. Removing text that is absent, or an
// empty string, changes nothing.
TEST(CCaretText, ReplaceAndRemoveFirstMoveTheCaret)
{
    CCaretText text(QStringLiteral("<Current Folder>/<Artist>/"), 26);
    text.RemoveFirst(QStringLiteral("<Current Folder>/"));
    EXPECT_EQ(text.text, QStringLiteral("<Artist>/"));
    EXPECT_EQ(text.caret, 9);
    text.Replace(0, 0, QStringLiteral("/music/"));
    EXPECT_EQ(text.text, QStringLiteral("/music/<Artist>/"));
    EXPECT_EQ(text.caret, 16);
    text.RemoveFirst(QStringLiteral("<Genre>"));
    text.RemoveFirst(QString());
    EXPECT_EQ(text.text, QStringLiteral("/music/<Artist>/"));
}

}  // namespace
