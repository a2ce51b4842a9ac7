// The new name and the move target of a file, worked out without touching
// it: what Rename Files and Create Directory then do on disk.

#include "core/format/FormatFixtures.h"
#include "model/FileError.h"
#include "ops/RenameTargets.h"

#include <gtest/gtest.h>

namespace {

// Fills either tag struct the same way from one template: the given title and track, artist fixed
// to "Art", noTag cleared so the record counts as tagged, and the MPEG header attached by pointer
// so appended bitrate and mode can be read from it.
template <class Record>
Record Tagged(const QString& title, const QString& track, structszMpgHeader* mpeg)
{
    Record record;
    record.title = title;
    record.artist = QStringLiteral("Art");
    record.track = track;
    record.noTag = 0;
    record.mpeg = mpeg;
    return record;
}

// One row of the parameterised name test: a format text, the title and track put into both
// records, the rename options, and the name expected from each tag list; `what` names the row.
struct NewNameCase {
    const char* what;
    QString format;
    QString title;
    QString track;
    RenameOptions options;
    QString expectedV1;
    QString expectedV2;

    // Lets gtest print a failing row by its `what` text instead of dumping the struct's bytes.
    friend void PrintTo(const NewNameCase& c, std::ostream* os) { *os << c.what; }
};

class NewFileNameCases : public ::testing::TestWithParam<NewNameCase> {};

TEST_P(NewFileNameCases, BuildsWhatTheRenameWouldGive)
{
    const NewNameCase& c = GetParam();
    // Both records keep this header's address, so it has to live until the two checks below have
    // run.
    structszMpgHeader mpeg;
    mpeg.bitrate = QStringLiteral("128 kbps");
    mpeg.mode = QStringLiteral("Joint Stereo");
    const auto v1 = Tagged<structID3v11>(c.title, c.track, &mpeg);
    const auto v2 = Tagged<structID3v2x>(c.title, c.track, &mpeg);

    RecordingNotifier notifier;
    const cfid3lib engine(NameFormat(c.format), {}, notifier, c.options);
    EXPECT_EQ(NewFileNameV1(engine, v1), c.expectedV1);
    EXPECT_EQ(NewFileNameV2(engine, v2), c.expectedV2);
}

const RenameOptions kLeadZeros{.useLeadZeros = true};
const RenameOptions kAppendBoth{.appendBitrate = true, .appendMode = true};

// The name generator below turns each `what` into the test name, so every `what` must be unique
// and made only of letters, digits and underscores. In "5/12" the slash is dropped as a forbidden
// character, giving "512". "(<Title>)" with an empty title builds nothing even with bitrate and
// mode to append. A title of "::" loses both colons, and a name that would be only ".mp3" counts
// as no name.
INSTANTIATE_TEST_SUITE_P(
    Names, NewFileNameCases,
    ::testing::Values(
        NewNameCase{"LeadZeroForTrackSeven", "<Track> - <Title>", "T", "7", kLeadZeros, "07 - T.mp3", "07 - T.mp3"},
        NewNameCase{"TrackTextKeptWithoutLeadZeros", "<Track> - <Title>", "T", "5/12", {}, "512 - T.mp3", "512 - T.mp3"},
        NewNameCase{"BitrateThenModeBeforeTheExtension", "<Artist>", "T", "", kAppendBoth,
                    "Art - 128 kbps - Joint Stereo.mp3", "Art - 128 kbps - Joint Stereo.mp3"},
        NewNameCase{"ForbiddenCharactersRemoved", "<Title>", "a:b/c", "", {}, "abc.mp3", "abc.mp3"},
        NewNameCase{"EmptyFieldsBuildNothing", "(<Title>)", "", "", kAppendBoth, "", ""},
        NewNameCase{"OnlyTheExtensionIsNoName", "<Title>", "::", "", {}, "", ""}),
    [](const auto& info) { return std::string(info.param.what); });

// Unlike Tagged, this leaves noTag at its default, and the expected empty name shows that this
// default counts as no tag.
TEST(NewFileName, NoTagBuildsNothing)
{
    RecordingNotifier notifier;
    const cfid3lib engine(NameFormat(QStringLiteral("<Title>")), {}, notifier);
    structID3v11 v1;
    v1.title = QStringLiteral("T");
    EXPECT_EQ(NewFileNameV1(engine, v1), QString());
}

TEST(TargetFolders, CurrentFolderBaseKeepsTheFilesFolderAndSkipsEmptyLevels)
{
    RecordingNotifier notifier;
    const cfid3lib engine({}, DirFormat(QStringLiteral("<Current Folder>/<Artist>/<Album>/<Year>/")), notifier);
    structFilePathData path{QStringLiteral("x.mp3"), QStringLiteral("/music/In/x.mp3")};
    structID3v2x record;
    record.artist = QStringLiteral("Zorud");
    record.year = QStringLiteral("1959");
    record.noTag = 0;
    record.path = &path;

    // With a current-folder base, the root is the folder of "/music/In/x.mp3". The empty album
    // level is skipped, so only artist and year become names.
    const FolderTarget target =
        TargetFolders(engine.BuildFolderListV2(record), engine.dirFormat.levels.size());
    EXPECT_EQ(target.root, QStringLiteral("/music/In/"));
    EXPECT_EQ(target.names, QStringList({QStringLiteral("Zorud"), QStringLiteral("1959")}));
    EXPECT_EQ(target.Folder(), QStringLiteral("/music/In/Zorud/1959/"));
}

TEST(TargetFolders, AbsoluteBaseStartsAtTheRoot)
{
    // An empty first entry makes the path start at "/", with the other entries following as
    // folders.
    const FolderTarget target = TargetFolders({QString(), QStringLiteral("music"), QStringLiteral("A")}, 1);
    EXPECT_EQ(target.Folder(), QStringLiteral("/music/A/"));
}

TEST(TargetFolders, LevelThatWouldLeaveItsPlaceIsRefused)
{
    // "..", a name holding "/" and a name holding a NUL would each take the folder out of its
    // place, so all three throw OsError, and so does an empty list.
    for (const QString& level : {QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("a") + QChar(0)})
        EXPECT_THROW(TargetFolders({QStringLiteral("/in/"), level}, 1), OsError) << level.toStdString();
    EXPECT_THROW(TargetFolders({}, 0), OsError);
}

}  // namespace
