// A parsed format gives back the text it stands for, and that text parses
// to the same format again.

#include "FormatFixtures.h"
#include "format/ParsedFormatText.h"

#include <gtest/gtest.h>

namespace {

class NameFormatTextCases : public ::testing::TestWithParam<const char*> {};

// A name format's text comes back exactly as it was written, character for character.
TEST_P(NameFormatTextCases, GivesTheTextBackAndParsesToTheSameFormat)
{
    const QString text = QString::fromUtf8(GetParam());
    const CParsedFormat format = NameFormat(text);
    EXPECT_EQ(NameFormatText(format), text);
    EXPECT_EQ(NameFormat(NameFormatText(format)), format);
}

INSTANTIATE_TEST_SUITE_P(Formats, NameFormatTextCases,
                         ::testing::Values("<Artist> - <Title>", "<Title>", "(<Album>) <Artist> - <Title>!",
                                           "[<Year>] <Album>", "<Track>. <Artist> - <Title> - <Genre>"));

class DirFormatTextCases : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// Directory texts come back normalised. A format with no root gains "<Current Folder>/", a doubled
// slash is collapsed, and a trailing slash is added. The normalised text still parses to the same
// format.
TEST_P(DirFormatTextCases, GivesTheNormalisedTextAndParsesToTheSameFormat)
{
    const CParsedDirFormat format = DirFormat(QString::fromUtf8(GetParam().first));
    EXPECT_EQ(DirFormatText(format), QString::fromUtf8(GetParam().second));
    EXPECT_EQ(DirFormat(DirFormatText(format)), format);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DirFormatTextCases,
    ::testing::Values(std::pair{"<Current Folder>/<Artist>/<Album>/", "<Current Folder>/<Artist>/<Album>/"},
                      std::pair{"<Artist>//<Album>", "<Current Folder>/<Artist>/<Album>/"},
                      std::pair{"/music/Songs/<Artist>/Live/<Album> (<Year>)/",
                                "/music/Songs/<Artist>/Live/<Album> (<Year>)/"},
                      std::pair{"", "<Current Folder>/"}));

// A default-constructed format has no tokens, so its text is empty.
TEST(NameFormatText, FormatWithoutTokensIsEmpty) { EXPECT_EQ(NameFormatText(CParsedFormat{}), QString()); }

}  // namespace
