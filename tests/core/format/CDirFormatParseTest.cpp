/*
 * Checks that CDirFormatParse splits a folder format into a base and levels, each level a
 * CParsedFormat holding either fixed text or tokens with separators, prefix and suffix. After
 * Parse, format holds the result, text the normalised format, and the notifier the messages in the
 * order raised. A relative format gets <Current Folder>/ as its base, while fixed folders at the
 * start of an absolute format join the base.
 */
#include "fixtures/ParamNames.h"
#include "fixtures/QtPrinters.h"
#include "fixtures/RecordingNotifier.h"
#include "format/CDirFormatParse.h"

#include <gtest/gtest.h>

namespace {

const QString kInvalid = QStringLiteral("Invalid Format");

// A level of fixed text only, as for a folder typed without tokens.
CParsedFormat Literal(const char* text)
{
    CParsedFormat level;
    level.literal = QString::fromUtf8(text);
    return level;
}

// The leading {} leaves the first member empty, so the level holds tokens, separators, prefix and
// suffix only.
CParsedFormat Tokens(QStringList tokens, QStringList separators = {}, const char* prefix = "",
                     const char* suffix = "")
{
    return CParsedFormat{{}, tokens, separators, QString::fromUtf8(prefix), QString::fromUtf8(suffix)};
}

// normalised is the text member after Parse: base first and exactly one trailing slash.
struct DirCase {
    const char* text;
    const char* base;
    QList<CParsedFormat> levels;
    const char* normalised;
};

class ValidDirFormat : public testing::TestWithParam<DirCase> {};

TEST_P(ValidDirFormat, ParsesBaseAndLevels)
{
    const DirCase& c = GetParam();
    RecordingNotifier notifier;
    CDirFormatParse parse(QString::fromUtf8(c.text), notifier);
    ASSERT_TRUE(parse.Parse());
    EXPECT_EQ(parse.format.base, QString::fromUtf8(c.base));
    EXPECT_EQ(parse.format.levels, c.levels);
    EXPECT_EQ(parse.text, QString::fromUtf8(c.normalised));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ValidDirFormat,
    testing::Values(
        DirCase{"<Current Folder>/<Artist>/<Album>/", "<Current Folder>/",
                {Tokens({"<Artist>"}), Tokens({"<Album>"})}, "<Current Folder>/<Artist>/<Album>/"},
        DirCase{"<Artist>/<Album>", "<Current Folder>/",
                {Tokens({"<Artist>"}), Tokens({"<Album>"})}, "<Current Folder>/<Artist>/<Album>/"},
        DirCase{"/music/Songs/<Artist>/Live/<Album> (<Year>)/", "/music/Songs/",
                {Tokens({"<Artist>"}), Literal("Live"), Tokens({"<Album>", "<Year>"}, {" ("}, "", ")")},
                "/music/Songs/<Artist>/Live/<Album> (<Year>)/"},
        DirCase{"Songs/<Artist>/", "<Current Folder>/", {Literal("Songs"), Tokens({"<Artist>"})},
                "<Current Folder>/Songs/<Artist>/"},
        DirCase{"", "<Current Folder>/", {}, "<Current Folder>/"},
        // The marker is removed wherever it stands; slashes never make empty levels.
        DirCase{"<Artist>//<Current Folder>/<Album>///", "<Current Folder>/",
                {Tokens({"<Artist>"}), Tokens({"<Album>"})}, "<Current Folder>/<Artist>//<Album>/"},
        // The root is a base of its own, and its "/" is not cut out of the levels.
        DirCase{"/<Genre>/<Artist>", "/", {Tokens({"<Genre>"}), Tokens({"<Artist>"})}, "/<Genre>/<Artist>/"},
        // Fixed text before the first token that does not end a folder starts the first level.
        DirCase{"/music/So<Artist>/", "/music/", {Tokens({"<Artist>"}, {}, "So")}, "/music/So<Artist>/"},
        DirCase{"/music/Songs", "/music/Songs/", {}, "/music/Songs/"},
        // A literal level after the first token is not checked.
        DirCase{"<Artist>/a:b/", "<Current Folder>/", {Tokens({"<Artist>"}), Literal("a:b")},
                "<Current Folder>/<Artist>/a:b/"}),
    [](const testing::TestParamInfo<DirCase>& info) { return fixture::ParamName(info.index, QString::fromUtf8(info.param.text)); });

// The base is checked against a set without /, and this failure adds no Invalid Format after its
// message.
TEST(CDirFormatParse, ForbiddenCharacterInTheBaseIsReportedWithTheFolderSet)
{
    RecordingNotifier notifier;
    CDirFormatParse parse(QStringLiteral("/music/So?ngs/<Artist>/"), notifier);
    EXPECT_FALSE(parse.Parse());
    EXPECT_EQ(notifier.messages,
              QStringList{QStringLiteral("a file or folder name can't contain any of the following \\:*?<>|\"")});
}

// A drive colon and a backslash in the base are each rejected with one message.
TEST(CDirFormatParse, BackslashAndColonBelongToTheFolderSet)
{
    for (const char* text : {"C:/Songs/<Artist>/", "Songs\\Live/<Artist>/"}) {
        RecordingNotifier notifier;
        CDirFormatParse parse(QString::fromUtf8(text), notifier);
        EXPECT_FALSE(parse.Parse()) << text;
        EXPECT_EQ(notifier.messages.size(), 1) << text;
    }
}

TEST(CDirFormatParse, InvalidLevelMakesTheWholeFormatInvalid)
{
    RecordingNotifier notifier;
    CDirFormatParse parse(QStringLiteral("<Current Folder>/<Artist>/<Album><Year>/"), notifier);
    EXPECT_FALSE(parse.Parse());
    // A failed level empties levels, so no part of the format is kept.
    EXPECT_TRUE(parse.format.levels.isEmpty());
    EXPECT_EQ(notifier.messages,
              (QStringList{QStringLiteral("A Null(empty) Separator has been used"), kInvalid}));
}

// A lowercase token raises only Invalid Format, with no other message before it.
TEST(CDirFormatParse, UnknownTokenInALevelIsInvalid)
{
    RecordingNotifier notifier;
    CDirFormatParse parse(QStringLiteral("<Artist>/<album>/"), notifier);
    EXPECT_FALSE(parse.Parse());
    EXPECT_EQ(notifier.messages, QStringList{kInvalid});
}

} // namespace
