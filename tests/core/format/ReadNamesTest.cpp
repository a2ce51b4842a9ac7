/*
 * Tests how the cfid3lib engine reads field values back out of file names and folder paths.
 * ParseName splits a name at the separators of a parsed format. FileNameFields pairs each value
 * with the token it came from and keeps the values on the engine. SplitFolders picks the folders
 * that the directory format's levels are matched against, and FolderFields parses each of those
 * folders with its level. The engines are built from the parsed-format fixtures, so any format
 * text that fails to parse fails the test.
 */
#include "FormatFixtures.h"
#include "fixtures/ParamNames.h"
#include "format/FormatTokens.h"
#include "format/cfid3lib.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* format;
    const char* name;
    QStringList values;  // empty: no match
};

class ParseName : public testing::TestWithParam<NameCase> {};

TEST_P(ParseName, MatchesLeftToRight)
{
    const NameCase& c = GetParam();
    // Seeding the list with "stale" shows that ParseName replaces the list rather than appending
    // to it, both when a name matches and when it does not.
    QStringList values{QStringLiteral("stale")};
    cfid3lib::ParseName(QString::fromUtf8(c.name), NameFormat(QString::fromUtf8(c.format)), values);
    EXPECT_EQ(values, c.values);
}

// These cases show several rules. Separators are taken left to right, and the last token takes the
// rest: "Time - Live". Blanks and control characters around a separator are trimmed, but a
// trailing blank on the last value is kept. Separators are case-sensitive: "X" does not match "x".
// A name that ends before a separator, such as "[", does not match.
INSTANTIATE_TEST_SUITE_P(
    Names, ParseName,
    testing::Values(
        NameCase{"<Artist> - <Title>", "Pink Floyd - Time", {"Pink Floyd", "Time"}},
        NameCase{"<Artist> - <Title>", "Pink Floyd - Time - Live", {"Pink Floyd", "Time - Live"}},
        NameCase{"<Artist> - <Title>", "Pink Floyd-Time", {}},
        NameCase{"<Artist> - <Title>", "A  -  B ", {"A", "B "}},
        NameCase{"<Artist> - <Title>", " - Song", {"", "Song"}},
        NameCase{"<Artist> - <Title>", "A\t - \v\f\r\nB", {"A", "B"}},
        NameCase{"<Track>. <Artist> - <Title>", "07. Zorud Rozud - So What", {"07", "Zorud Rozud", "So What"}},
        NameCase{"<Track>. <Artist> - <Title>", "7 Zorud Rozud - So What", {}},
        NameCase{"[<Year>] <Album>", "[1959] Kind of Blue", {"1959", "Kind of Blue"}},
        NameCase{"[<Year>] <Album>", "1959 Kind of Blue", {}},
        NameCase{"[<Year>] <Album>", "[", {}},
        NameCase{"<Title>", "  Song ", {"  Song "}},
        NameCase{"(<Title>)", "(Song)", {"Song"}},
        NameCase{"(<Title>)", "Song", {}},
        NameCase{"(<Title>)", "(", {}},
        NameCase{"<Ignore> - <Title>", "Track 01 - Intro", {"Track 01", "Intro"}},
        NameCase{"<Artist> - <Title>", "AC - DC - Song", {"AC", "DC - Song"}},
        NameCase{"<Artist> - <Artist>", "A - B", {"A", "B"}},
        NameCase{"<Artist> - <Title>", "a - b", {"a", "b"}},
        NameCase{"<Artist> X <Title>", "a x b", {}}),
    [](const testing::TestParamInfo<NameCase>& info) {
        // The test name is built from the case index plus the format and name texts.
        return fixture::ParamName(info.index, QString::fromUtf8(info.param.format) + QLatin1Char(' ') +
                                                  QString::fromUtf8(info.param.name));
    });

TEST(ParseName, LiteralLevelGivesNoValues)
{
    // A level holding only a literal has no tokens, so even a name equal to the literal gives no
    // values.
    CParsedFormat literal;
    literal.literal = QStringLiteral("Live");
    QStringList values;
    cfid3lib::ParseName(QStringLiteral("Live"), literal, values);
    EXPECT_TRUE(values.isEmpty());
}

cfid3lib Engine(const char* nameFormat, const char* dirFormat, Notifier& notifier)
{
    // Both texts go through the fixture parsers, so a bad format fails the test before the engine
    // is built.
    return cfid3lib(NameFormat(QString::fromUtf8(nameFormat)), DirFormat(QString::fromUtf8(dirFormat)), notifier);
}

TEST(FileNameFields, PairEachValueWithItsTokenNumber)
{
    RecordingNotifier notifier;
    cfid3lib engine = Engine("<Track>. <Ignore> - <Title> (<Genre>)", "", notifier);
    const QString path = QStringLiteral("/music/In/07. x - So What (Jazz).MP3");
    // "<Ignore>" still produces a field tagged tokenIgnore, so each token keeps its place in the
    // list.
    EXPECT_EQ(engine.FileNameFields(cfid3lib::NameWithoutExtension(path)),
              (QList<FieldValue>{{tokenTrack, "07"}, {tokenIgnore, "x"}, {tokenTitle, "So What"}, {tokenGenre, "Jazz"}}));
    // FileNameFields also leaves the raw values on the engine, in token order.
    EXPECT_EQ(engine.values, (QStringList{"07", "x", "So What", "Jazz"}));
    EXPECT_TRUE(engine.FileNameFields(QStringLiteral("no match")).isEmpty());
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST(NameWithoutExtension, CutsTheFolderAndFourCharacters)
{
    // Everything up to the last '/' is cut, and then four characters. The dot in "a.b" does not
    // matter.
    EXPECT_EQ(cfid3lib::NameWithoutExtension(u"/a.b/c/Song.mp3"), u"Song");
    EXPECT_EQ(cfid3lib::NameWithoutExtension(u"Song.MP3"), u"Song");
    // ".mp" has only three characters, and cutting four leaves an empty name rather than failing.
    EXPECT_EQ(cfid3lib::NameWithoutExtension(u"/a/.mp"), u"");
}

struct FolderCase {
    const char* dirFormat;
    const char* path;
    QStringList folders;
};

class SplitFolders : public testing::TestWithParam<FolderCase> {};

TEST_P(SplitFolders, FindsTheFoldersTheLevelsArePairedWith)
{
    const FolderCase& c = GetParam();
    RecordingNotifier notifier;
    cfid3lib engine = Engine("<Title>", c.dirFormat, notifier);
    // Seeded like ParseName above, to show that SplitFolders replaces the list.
    engine.folders = QStringList{QStringLiteral("stale")};
    engine.SplitFolders(QString::fromUtf8(c.path));
    EXPECT_EQ(engine.folders, c.folders);
}

// The base must match the start of the path with the same case. Folders below the base are all
// listed, even more folders than there are levels: "/music/A/musical" gives two. Trailing blanks
// of a folder name are trimmed, but leading ones are kept. With "<Current Folder>", the innermost
// folders are taken, fewer when the path is shallower.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitFolders,
    testing::Values(
        FolderCase{"/music/Songs/<Artist>/<Album> (<Year>)/", "/music/Songs/Zorud Rozud/Kind of Blue (1959)/01 So What.mp3",
                   {"Zorud Rozud", "Kind of Blue (1959)"}},
        FolderCase{"/music/Songs/<Artist>/", "/music/Songs/x.mp3", {}},
        FolderCase{"/music/Songs/<Artist>/", "/music/Other/Zorud Rozud/x.mp3", {}},
        FolderCase{"/music/Songs/<Artist>/", "/Music/songs/A/x.mp3", {}},
        // A base that ends inside a folder name: the rest of that name is dropped.
        FolderCase{"/music/Son/<Artist>/", "/music/Songs/A/x.mp3", {"A"}},
        // Only the start of the path counts: the base text further in is not a base.
        FolderCase{"/music/<Artist>/", "/home/music/A/x.mp3", {}},
        FolderCase{"/music/<Artist>/", "/music/A/musical/x.mp3", {"A", "musical"}},
        FolderCase{"/music/<Artist>/", "/music/Zorud Rozud  / Live/x.mp3", {"Zorud Rozud", " Live"}},
        FolderCase{"/<Artist>/", "/A/B/x.mp3", {"A", "B"}},
        // The current folder: the innermost folders, as many as there are levels.
        FolderCase{"<Current Folder>/<Artist>/<Album>/", "/music/In/A/B/x.mp3", {"A", "B"}},
        FolderCase{"<Current Folder>/<Artist>/<Album>/", "/A/x.mp3", {"A"}},
        FolderCase{"<Current Folder>/<Artist>/<Album>/", "/x.mp3", {}},
        FolderCase{"<Current Folder>/<Artist>/", "/music/In/A  /x.mp3", {"A"}},
        FolderCase{"", "/music/In/A/x.mp3", {}}),
    [](const testing::TestParamInfo<FolderCase>& info) {
        return fixture::ParamName(info.index, QString::fromUtf8(info.param.dirFormat));
    });

TEST(FolderFields, ReadsEveryLevelFromItsFolder)
{
    RecordingNotifier notifier;
    // One folder can fill several tokens: "Kind of Blue (1959)" yields both the album and the
    // year.
    cfid3lib engine = Engine("<Title>", "/music/Songs/<Artist>/<Album> (<Year>)/", notifier);
    EXPECT_EQ(engine.FolderFields(u"/music/Songs/Zorud Rozud/Kind of Blue (1959)/01 So What.mp3"),
              (QList<FieldValue>{{tokenArtist, "Zorud Rozud"}, {tokenAlbum, "Kind of Blue"}, {tokenYear, "1959"}}));
}

TEST(FolderFields, LiteralLevelSkipsOneFolder)
{
    RecordingNotifier notifier;
    // The literal level is paired with the folder "Any" and reads nothing from it. The album level
    // then takes the folder that follows.
    cfid3lib engine = Engine("<Title>", "Live/<Album>/", notifier);
    EXPECT_EQ(engine.FolderFields(u"/m/Any/Kind of Blue/x.mp3"), (QList<FieldValue>{{tokenAlbum, "Kind of Blue"}}));
}

TEST(FolderFields, UnmatchedLevelLeavesTheOthers)
{
    RecordingNotifier notifier;
    cfid3lib engine = Engine("<Title>", "/m/<Artist> - <Year>/<Album>/<Comment>/", notifier);
    // Level 1 does not match, level 3 has no folder.
    EXPECT_EQ(engine.FolderFields(u"/m/Zorud/Blue/x.mp3"), (QList<FieldValue>{{tokenAlbum, "Blue"}}));
}

TEST(FolderFields, CurrentFolderReadsTheInnermostFolders)
{
    RecordingNotifier notifier;
    cfid3lib engine = Engine("<Title>", "<Current Folder>/<Artist>/<Album>/", notifier);
    EXPECT_EQ(engine.FolderFields(u"/music/In/A/B/x.mp3"),
              (QList<FieldValue>{{tokenArtist, "A"}, {tokenAlbum, "B"}}));
}

} // namespace
