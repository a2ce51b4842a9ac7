/*
 * Checks how cfid3lib turns ID3v1.1 and ID3v2.x records into file names, folder names and folder
 * lists through parsed formats. V1 and V2 build records with a tag present, LeadZeros sets the
 * text put before short track numbers, and a RecordingNotifier collects each message the engine
 * raises. File names get .mp3, are cut to 239 characters before it and lose leading dots of tag
 * text; folder cases check that tag text cannot add or climb folders. DropLeadingDots and
 * RemoveForbiddenChars are also tested on their own.
 */
#include "FormatFixtures.h"
#include "fixtures/ParamNames.h"
#include "format/FormatText.h"
#include "format/cfid3lib.h"

#include <gtest/gtest.h>

namespace {

// Expected once for each file name built from a format holding <Genre>.
const QString kRenameError = QStringLiteral("Error in Renaming");

// noTag = 0 marks the record as having a tag; the tests set it to 1 to see what is built without
// one.
structID3v11 V1(const char* title, const char* artist, const char* track, const char* album = "")
{
    structID3v11 r;
    r.title = QString::fromUtf8(title);
    r.artist = QString::fromUtf8(artist);
    r.album = QString::fromUtf8(album);
    r.track = QString::fromUtf8(track);
    r.noTag = 0;
    return r;
}

structID3v2x V2(const char* title, const char* artist, const char* track)
{
    structID3v2x r;
    r.title = QString::fromUtf8(title);
    r.artist = QString::fromUtf8(artist);
    r.track = QString::fromUtf8(track);
    r.noTag = 0;
    return r;
}

// leadZeros1 goes before tracks below 10 and leadZeros2 before tracks below 100: with a and b, 9
// gives a9, 10 and 99 give b10 and b99, 100 gets nothing, and -3 counts as below 10.
RenameOptions LeadZeros(const char* below10 = "0", const char* below100 = "0")
{
    RenameOptions o;
    o.useLeadZeros = true;
    o.leadZeros1 = QString::fromUtf8(below10);
    o.leadZeros2 = QString::fromUtf8(below100);
    return o;
}

struct TrackCase {
    const char* track;
    RenameOptions options;
    const char* v1;  // built from an ID3v1.1 record
    const char* v2;  // built from an ID3v2.x record
};

class TrackRules : public testing::TestWithParam<TrackCase> {};

TEST_P(TrackRules, LeadTextsPerRecordKind)
{
    const TrackCase& c = GetParam();
    RecordingNotifier notifier;
    const cfid3lib engine(NameFormat(QStringLiteral("<Track> - <Title>")), {}, notifier, c.options);
    EXPECT_EQ(engine.BuildFileNameV1(V1("Song", "", c.track)), QString::fromUtf8(c.v1));
    EXPECT_EQ(engine.BuildFileNameV2(V2("Song", "", c.track)), QString::fromUtf8(c.v2));
}

// Track 0 and x are dropped from v1 names like an empty field, while v2 writes them as typed or as
// 00 with lead text; with lead text v1 keeps 5/12 whole as 05/12 but v2 keeps only 05, and v1
// keeps the trailing blank of "3 ".
INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackRules,
    testing::Values(
        TrackCase{"7", LeadZeros(), "07 - Song.mp3", "07 - Song.mp3"},
        TrackCase{"12", LeadZeros(), "012 - Song.mp3", "012 - Song.mp3"},
        TrackCase{"12", LeadZeros("0", ""), "12 - Song.mp3", "12 - Song.mp3"},
        TrackCase{"123", LeadZeros("00", "0"), "123 - Song.mp3", "123 - Song.mp3"},
        TrackCase{"7", RenameOptions{}, "7 - Song.mp3", "7 - Song.mp3"},
        TrackCase{"9", LeadZeros("a", "b"), "a9 - Song.mp3", "a9 - Song.mp3"},
        TrackCase{"10", LeadZeros("a", "b"), "b10 - Song.mp3", "b10 - Song.mp3"},
        TrackCase{"99", LeadZeros("a", "b"), "b99 - Song.mp3", "b99 - Song.mp3"},
        TrackCase{"100", LeadZeros("a", "b"), "100 - Song.mp3", "100 - Song.mp3"},
        TrackCase{"-3", LeadZeros("a", "b"), "a-3 - Song.mp3", "a-3 - Song.mp3"},
        TrackCase{"0", RenameOptions{}, "Song.mp3", "0 - Song.mp3"},
        TrackCase{"0", LeadZeros(), "Song.mp3", "00 - Song.mp3"},
        TrackCase{"", LeadZeros(), "Song.mp3", "Song.mp3"},
        TrackCase{"5/12", RenameOptions{}, "5/12 - Song.mp3", "5/12 - Song.mp3"},
        TrackCase{"5/12", LeadZeros(), "05/12 - Song.mp3", "05 - Song.mp3"},
        TrackCase{"x", LeadZeros(), "Song.mp3", "00 - Song.mp3"},
        TrackCase{"x", RenameOptions{}, "Song.mp3", "x - Song.mp3"},
        TrackCase{"3 ", LeadZeros("#"), "#3  - Song.mp3", "#3 - Song.mp3"}),
    [](const testing::TestParamInfo<TrackCase>& info) { return fixture::ParamName(info.index, QString::fromUtf8(info.param.track)); });

TEST(BuildFileName, WorkedExample)
{
    RecordingNotifier notifier;
    const cfid3lib engine(NameFormat(QStringLiteral("<Track>. <Artist> - <Title>")), {}, notifier, LeadZeros());
    // The trailing blank of the artist is trimmed and track 3 becomes 03 with the default lead
    // text.
    EXPECT_EQ(engine.BuildFileNameV1(V1("So What", "Zorud Rozud ", "3")), u"03. Zorud Rozud - So What.mp3");
}

TEST(BuildFileName, EmptyFieldDropsItsSeparator)
{
    RecordingNotifier notifier;
    const cfid3lib engine(NameFormat(QStringLiteral("(<Artist> - <Album> - <Title>)")), {}, notifier);
    // An empty field takes the separator after it along: with no album, T follows "A - " directly;
    // an empty title leaves the artist's separator before the suffix, and with every field empty
    // or blank no name is built.
    EXPECT_EQ(engine.BuildFileNameV1(V1("T", "A", "", "")), u"(A - T).mp3");
    EXPECT_EQ(engine.BuildFileNameV1(V1("", "A", "", "")), u"(A - ).mp3");
    EXPECT_EQ(engine.BuildFileNameV1(V1("", "", "", "")), u"");
    EXPECT_EQ(engine.BuildFileNameV1(V1("  ", " ", "", "")), u"");
}

TEST(BuildFileName, TrailingSeparatorBlanksAreRemoved)
{
    RecordingNotifier notifier;
    const cfid3lib engine(NameFormat(QStringLiteral("<Artist> - <Title>")), {}, notifier);
    // With no title the separator after A shrinks to " -", unlike the "(A - )" case where a suffix
    // follows the blank.
    EXPECT_EQ(engine.BuildFileNameV2(V2("", "A", "")), u"A -.mp3");
}

TEST(BuildFileName, NothingIsBuiltWithoutATag)
{
    RecordingNotifier notifier;
    const cfid3lib engine(NameFormat(QStringLiteral("<Artist> - <Title> <Genre>")), {}, notifier);
    structID3v11 v1 = V1("T", "A", "1");
    v1.noTag = 1;
    structID3v2x v2 = V2("T", "A", "1");
    v2.noTag = 1;
    // Both record kinds give an empty name, and <Genre> in the format raises no message when there
    // is no tag.
    EXPECT_EQ(engine.BuildFileNameV1(v1), u"");
    EXPECT_EQ(engine.BuildFileNameV2(v2), u"");
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST(BuildFileName, GenreBuildsNothingAndIsReportedEachTime)
{
    RecordingNotifier notifier;
    const cfid3lib engine(NameFormat(QStringLiteral("<Genre> - <Artist> - <Title>")), {}, notifier);
    structID3v2x record = V2("T", "A", "");
    record.genre = QStringLiteral("Jazz");
    // Jazz is not used and the separator after <Genre> goes with it; each of the two builds adds
    // one message.
    EXPECT_EQ(engine.BuildFileNameV2(record), u"A - T.mp3");
    EXPECT_EQ(engine.BuildFileNameV1(V1("T", "A", "")), u"A - T.mp3");
    EXPECT_EQ(notifier.messages, (QStringList{kRenameError, kRenameError}));
}

TEST(BuildFileName, CutTo239CharactersBeforeTheExtension)
{
    RecordingNotifier notifier;
    const cfid3lib engine(NameFormat(QStringLiteral("<Artist> - <Title>!")), {}, notifier);
    const QString artist = QString(236, QLatin1Char('a'));
    structID3v2x record = V2("Title", "", "");
    record.artist = artist;
    // 236 + " - " = 239: the cut lands after the blank, which is then removed.
    EXPECT_EQ(engine.BuildFileNameV2(record), artist + QStringLiteral(" -.mp3"));
    // A 300-character artist is cut at 239 inside the artist, so neither the separator nor the
    // title appears.
    record.artist = QString(300, QLatin1Char('b'));
    EXPECT_EQ(engine.BuildFileNameV2(record), QString(239, QLatin1Char('b')) + QStringLiteral(".mp3"));
}

// A name starting with a dot would name a hidden file.
TEST(BuildFileName, LeadingDotsOfTagTextAreDropped)
{
    RecordingNotifier notifier;
    const cfid3lib engine(NameFormat(QStringLiteral("<Artist> - <Title>")), {}, notifier);
    EXPECT_EQ(engine.BuildFileNameV1(V1("T", ".38 Special", "")), u"38 Special - T.mp3");
    EXPECT_EQ(engine.BuildFileNameV2(V2("...Baby One More Time", "", "")), u"Baby One More Time.mp3");
    EXPECT_EQ(engine.BuildFileNameV2(V2("x", "*.", "")), u"- x.mp3");  // "*" would go, bringing the dot forward
    // Built, but nothing is left: only the extension, which the rename refuses.
    EXPECT_EQ(engine.BuildFileNameV1(V1(". .", "", "")), u".mp3");
    // A dot typed in the format is kept; only dots coming from tag text are dropped.
    const cfid3lib typed(NameFormat(QStringLiteral(".<Title>")), {}, notifier);
    EXPECT_EQ(typed.BuildFileNameV1(V1("T", "", "")), u".T.mp3");
}

TEST(DropLeadingDots, DropsTheDotsAndBlanksAStartOnly)
{
    // Inner dots stay, and leading blanks go only together with a leading dot; with true a leading
    // ? is dropped too, and dots alone leave an empty string.
    EXPECT_EQ(DropLeadingDots(QStringLiteral(" . .a. b"), false), u"a. b");
    EXPECT_EQ(DropLeadingDots(QStringLiteral("  a"), false), u"  a");  // no dot: unchanged
    EXPECT_EQ(DropLeadingDots(QStringLiteral("?.a"), false), u"?.a");
    EXPECT_EQ(DropLeadingDots(QStringLiteral("?.a"), true), u"a");
    EXPECT_EQ(DropLeadingDots(QStringLiteral("..."), true), u"");
}

TEST(RemoveForbiddenChars, RemovesTheNameSetAndControlCharacters)
{
    // Outer blanks are trimmed, the listed characters and control characters such as tab removed,
    // and non-ASCII text kept.
    EXPECT_EQ(RemoveForbiddenChars(u" a\\b/c:d*e?f<g>h|i\"j\x01k\tl\x1f.mp3 "), u"abcdefghijkl.mp3");
    EXPECT_EQ(RemoveForbiddenChars(u"5/12 - Song.mp3"), u"512 - Song.mp3");
    EXPECT_EQ(RemoveForbiddenChars(u"Café Ørsted – ü.mp3"), u"Café Ørsted – ü.mp3");
}

// --- Folder names ---

struct FolderNameCase {
    const char* level;
    const char* artist;
    const char* folder;
};

class FolderName : public testing::TestWithParam<FolderNameCase> {};

// The same level and artist must give the same folder name from a V1 and a V2 record.
TEST_P(FolderName, TagTextNeverSteersThePath)
{
    const FolderNameCase& c = GetParam();
    RecordingNotifier notifier;
    const cfid3lib engine({}, {}, notifier);
    const CParsedFormat level = DirFormat(QString::fromUtf8(c.level)).levels.value(0);
    EXPECT_EQ(engine.BuildFolderNameV1(level, V1("", c.artist, "")), QString::fromUtf8(c.folder));
    EXPECT_EQ(engine.BuildFolderNameV2(level, V2("", c.artist, "")), QString::fromUtf8(c.folder));
}

// Slashes are removed rather than making folders, and leading dots and blanks go, so .. and .
// leave nothing; a level whose tag text ends empty gives an empty name even inside brackets;
// unlike file names, : and ? stay, and dots after the first character stay.
INSTANTIATE_TEST_SUITE_P(
    Levels, FolderName,
    testing::Values(
        FolderNameCase{"<Artist>", "Zorud Rozud  ", "Zorud Rozud"},
        FolderNameCase{"<Artist>", "AC/DC", "ACDC"},
        FolderNameCase{"<Artist>", "../../etc", "etc"},
        FolderNameCase{"<Artist>", ".38 Special", "38 Special"},
        FolderNameCase{"<Artist>", "... . And You Will Know Us", "And You Will Know Us"},
        FolderNameCase{".<Artist>", "x", ".x"},
        FolderNameCase{"<Album> <Artist>", ".x", "x"},
        FolderNameCase{".hidden", "anything", ".hidden"},
        FolderNameCase{"<Artist>", "/etc", "etc"},
        FolderNameCase{"<Artist>", "..", ""},
        FolderNameCase{"<Artist>", ".", ""},
        FolderNameCase{"<Artist>", "../", ""},
        FolderNameCase{"<Artist>", ". ", ""},
        FolderNameCase{"<Artist>", "...", ""},
        FolderNameCase{"<Artist>", ".. \x01/", ""},
        FolderNameCase{".<Artist>", ".", ""},
        FolderNameCase{"(<Artist>)", "/", ""},
        FolderNameCase{"<Artist>", "a\nb\x7f", "ab\x7f"},
        FolderNameCase{"<Artist>", "AC:DC?", "AC:DC?"},
        FolderNameCase{"<Artist>", "..a", "a"},
        FolderNameCase{"<Artist>", "a..", "a.."},
        FolderNameCase{"Live", "anything", "Live"},
        FolderNameCase{"(<Artist>)", "", ""}),
    [](const testing::TestParamInfo<FolderNameCase>& info) {
        return fixture::ParamName(info.index, QString::fromUtf8(info.param.level) + QLatin1Char(' ') + QString::fromUtf8(info.param.artist));
    });

TEST(FolderName, GenreAndNulCannotCutThePath)
{
    RecordingNotifier notifier;
    const cfid3lib engine({}, {}, notifier);
    // Unlike a file name, a folder level fills <Genre> and reports nothing; the slashes and the
    // NUL are removed, and the dots stay since they no longer start the name.
    const CParsedFormat level = NameFormat(QStringLiteral("<Genre> <Artist>"));
    structID3v2x record = V2("", "", "");
    record.genre = QStringLiteral("Rock/Pop");
    record.artist = QString::fromUtf8("..\0/x", 5);
    EXPECT_EQ(engine.BuildFolderNameV2(level, record), u"RockPop ..x");
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST(FolderName, LiteralStandsEvenWithoutATag)
{
    RecordingNotifier notifier;
    const cfid3lib engine({}, {}, notifier);
    structID3v11 record = V1("", "A", "");
    record.noTag = 1;
    // With noTag = 1 a fixed level still gives Live while a token level gives an empty name.
    EXPECT_EQ(engine.BuildFolderNameV1(DirFormat(QStringLiteral("Live/")).levels.value(0), record), u"Live");
    EXPECT_EQ(engine.BuildFolderNameV1(NameFormat(QStringLiteral("<Artist>")), record), u"");
}

// --- Folder lists ---

TEST(BuildFolderList, CurrentFolderRootIsTheFilesFolder)
{
    RecordingNotifier notifier;
    const cfid3lib engine({}, DirFormat(QStringLiteral("<Current Folder>/<Artist>/<Album>/")), notifier);
    structFilePathData path{QStringLiteral("x.mp3"), QStringLiteral("/music/In/x.mp3")};
    structID3v11 record = V1("", "A", "", "B");
    record.path = &path;
    // With a <Current Folder> base the first entry is the folder of path's full path, ending in a
    // slash, then one entry per level.
    EXPECT_EQ(engine.BuildFolderListV1(record), (QStringList{"/music/In/", "A", "B"}));
    record.album.clear();
    // An empty album gives an empty entry rather than a shorter list; a missing tag empties every
    // token level but keeps the base.
    EXPECT_EQ(engine.BuildFolderListV1(record), (QStringList{"/music/In/", "A", ""}));
    record.noTag = 1;
    EXPECT_EQ(engine.BuildFolderListV1(record), (QStringList{"/music/In/", "", ""}));
    record.path = nullptr;
    EXPECT_TRUE(engine.BuildFolderListV1(record).isEmpty());
}

TEST(BuildFolderList, AbsoluteBaseIsCutIntoFolders)
{
    RecordingNotifier notifier;
    structID3v2x record = V2("", "A", "");
    record.genre = QStringLiteral("Jazz");
    const cfid3lib songs({}, DirFormat(QStringLiteral("/music/Songs/<Genre>/Live/<Artist>/")), notifier);
    // The absolute base is split at its slashes, the leading empty entry standing for the root;
    // <Genre> is filled and Live stays as typed.
    EXPECT_EQ(songs.BuildFolderListV2(record), (QStringList{"", "music", "Songs", "Jazz", "Live", "A"}));
    const cfid3lib root({}, DirFormat(QStringLiteral("/<Artist>")), notifier);
    EXPECT_EQ(root.BuildFolderListV2(record), (QStringList{"", "A"}));
}

} // namespace
