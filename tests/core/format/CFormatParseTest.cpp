/*
 * Checks CFormatParse on file name formats: a valid one is split into the text before its first
 * token, the tokens, the separators between them and the text after the last. An invalid one
 * leaves tokens and separators empty and raises its messages in order, any specific message coming
 * before Invalid Format. IsKnownToken and CheckFormatPart are also tested directly.
 */
#include "fixtures/ParamNames.h"
#include "fixtures/QtPrinters.h"
#include "fixtures/RecordingNotifier.h"
#include "format/CFormatParse.h"

#include <gtest/gtest.h>

namespace {

// Unlike the set reported for folder bases, this set includes /.
const QString kForbidden = QStringLiteral("a file or folder name can't contain any of the following \\/:*?<>|\"");
const QString kInvalid = QStringLiteral("Invalid Format");
const QString kNullSeparator = QStringLiteral("A Null(empty) Separator has been used");

struct ValidCase {
    const char* text;
    const char* prefix;
    QStringList tokens;
    QStringList separators;
    const char* suffix;
};

class ValidFormat : public testing::TestWithParam<ValidCase> {};

TEST_P(ValidFormat, ParsesIntoItsParts)
{
    const ValidCase& c = GetParam();
    RecordingNotifier notifier;
    CFormatParse parse(QString::fromUtf8(c.text), notifier);
    ASSERT_TRUE(parse.Parse());
    EXPECT_EQ(parse.format.prefix, QString::fromUtf8(c.prefix));
    EXPECT_EQ(parse.format.tokens, c.tokens);
    EXPECT_EQ(parse.format.separators, c.separators);
    EXPECT_EQ(parse.format.suffix, QString::fromUtf8(c.suffix));
    EXPECT_TRUE(parse.format.literal.isEmpty());
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// <Ignore> is accepted as a token, the same token may appear twice, and .live after the last token
// is suffix text.
INSTANTIATE_TEST_SUITE_P(
    Formats, ValidFormat,
    testing::Values(
        ValidCase{"<Artist> - <Title>", "", {"<Artist>", "<Title>"}, {" - "}, ""},
        ValidCase{"(<Album>) <Artist> - <Title>!", "(", {"<Album>", "<Artist>", "<Title>"}, {") ", " - "}, "!"},
        ValidCase{"<Artist>", "", {"<Artist>"}, {}, ""},
        ValidCase{"<Artist>_<Title>.live", "", {"<Artist>", "<Title>"}, {"_"}, ".live"},
        ValidCase{"<Artist> - <Title> - <Genre>", "", {"<Artist>", "<Title>", "<Genre>"}, {" - ", " - "}, ""},
        ValidCase{"[<Year>] <Album>", "[", {"<Year>", "<Album>"}, {"] "}, ""},
        ValidCase{"<Track>. <Ignore> - <Title>", "", {"<Track>", "<Ignore>", "<Title>"}, {". ", " - "}, ""},
        ValidCase{"<Comment>~<Comment>", "", {"<Comment>", "<Comment>"}, {"~"}, ""}),
    [](const testing::TestParamInfo<ValidCase>& info) { return fixture::ParamName(info.index, QString::fromUtf8(info.param.text)); });

struct InvalidCase {
    const char* text;
    QStringList messages;
};

class InvalidFormat : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidFormat, IsRejectedWithMessagesInOrder)
{
    const InvalidCase& c = GetParam();
    RecordingNotifier notifier;
    CFormatParse parse(QString::fromUtf8(c.text), notifier);
    EXPECT_FALSE(parse.Parse());
    EXPECT_TRUE(parse.format.tokens.isEmpty());
    EXPECT_TRUE(parse.format.separators.isEmpty());
    EXPECT_EQ(notifier.messages, c.messages);
}

// A forbidden character or two adjacent tokens get their own message first; text without tokens, a
// stray >, a lowercase token or <Current Folder> give only Invalid Format.
INSTANTIATE_TEST_SUITE_P(
    Formats, InvalidFormat,
    testing::Values(
        InvalidCase{"", {kInvalid}},
        InvalidCase{"Artist - Title", {kInvalid}},
        InvalidCase{"<artist> - <title>", {kInvalid}},
        InvalidCase{"<Artist><Title>", {kNullSeparator, kInvalid}},
        InvalidCase{"<Artist>/<Title>", {kForbidden, kInvalid}},
        InvalidCase{"a:b<Artist>", {kForbidden, kInvalid}},
        InvalidCase{"<Artist>?", {kForbidden, kInvalid}},
        InvalidCase{"<Artist> - Title>", {kInvalid}},
        InvalidCase{"<Artist> - <Title", {kForbidden, kInvalid}},
        InvalidCase{"<Artist> - <Current Folder>", {kInvalid}},
        InvalidCase{">Artist<", {kInvalid}}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return fixture::ParamName(info.index, QString::fromUtf8(info.param.text)); });

TEST(CFormatParse, KnownTokensAreExactlyTheEight)
{
    // Matching is exact: case and inner blanks count, and <Current Folder> is not one of the
    // eight.
    for (const char* token : {"<Ignore>", "<Artist>", "<Title>", "<Album>", "<Year>", "<Comment>", "<Track>", "<Genre>"})
        EXPECT_TRUE(CFormatParse::IsKnownToken(QString::fromLatin1(token))) << token;
    for (const char* text : {"<ARTIST>", "<Artist >", "Artist", "<Current Folder>", ""})
        EXPECT_FALSE(CFormatParse::IsKnownToken(QString::fromLatin1(text))) << text;
}

TEST(CFormatParse, CheckFormatPartNamesEveryForbiddenCharacter)
{
    RecordingNotifier notifier;
    // A parse of empty text serves only to call CheckFormatPart, which raises the same single
    // message for each forbidden character.
    CFormatParse parse(QString(), notifier);
    for (QChar c : QStringLiteral("\\/:*?<>|\"")) {
        notifier.messages.clear();
        EXPECT_FALSE(parse.CheckFormatPart(QStringLiteral("a") + c)) << int(c.unicode());
        EXPECT_EQ(notifier.messages, QStringList{kForbidden});
    }
    notifier.messages.clear();
    // Blanks, brackets, braces and common punctuation pass without a message.
    EXPECT_TRUE(parse.CheckFormatPart(QStringLiteral(" - ({})!.,")));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

} // namespace
