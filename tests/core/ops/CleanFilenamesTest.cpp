// Clean Filenames on real files: each name in corrected letter case, in its
// own folder, with a lower-case extension, never over another file.

#include "RenameTestSupport.h"

#include "fixtures/ParamNames.h"
#include "ops/CCleanFilenames.h"


using namespace renametest;

namespace {

class CleanFilenamesTest : public RenameTest {
protected:
    // One CCleanFilenames serves the whole batch, and RunAll hands it each row and its path.
    BatchResult Clean(TagList list = TagList::V1)
    {
        CCleanFilenames cleaner(model, list);
        return RunAll(list, CCleanFilenames::Label(), [&](int row, const QString& path) { cleaner.CleanRow(row, path); });
    }
    Song File(const QString& relative) { return {relative}; }
};

struct CleanCase {
    QString before;
    QString after;
};

class CleanFilenameCases : public CleanFilenamesTest, public ::testing::WithParamInterface<CleanCase> {};

// After the rename the folder holds only the new name with the old content. Both the V1 and the V2
// row carry the new path.
TEST_P(CleanFilenameCases, RenamesInItsFolder)
{
    const CleanCase& c = GetParam();
    Load({File(QStringLiteral("In/") + c.before)});
    Clean();
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/") + c.after}));
    EXPECT_EQ(Read(QStringLiteral("In/") + c.after), ContentOf(QStringLiteral("In/") + c.before));
    EXPECT_EQ(model.RowPath(TagList::V1, 0).fileName, c.after);
    EXPECT_EQ(model.RowPath(TagList::V2, 0).filePath, Path(QStringLiteral("In/") + c.after));
}

// The names cover underscores, words with fixed casing, apostrophe names, a percent-encoded space,
// an upper-case extension and a name that needs no change. Each instance is named from its before
// name through ParamName.
INSTANTIATE_TEST_SUITE_P(
    Names, CleanFilenameCases,
    ::testing::Values(CleanCase{"the_beatles - help!.MP3", "The Beatles - Help!.mp3"},
                      CleanCase{"mc hammer feat. dj jazzy jeff.mp3", "MC Hammer feat. DJ Jazzy Jeff.mp3"},
                      CleanCase{"o'brien and mcdonald.Mp3", "O'Brien and McDonald.mp3"},
                      CleanCase{"two%20words.mp3", "Two Words.mp3"},
                      CleanCase{"Already Clean.mp3", "Already Clean.mp3"}),
    [](const auto& info) { return fixture::ParamName(info.param.before); });

// "the beatles.mp3" is handled first and takes "The Beatles.mp3". "the_beatles.mp3" cleans to the
// same name, so it fails with "File exists" and keeps both its name and its row path.
TEST_F(CleanFilenamesTest, NameThatIsTakenFailsAndBothFilesStay)
{
    Load({File(QStringLiteral("In/the beatles.mp3")), File(QStringLiteral("In/the_beatles.mp3"))});
    const BatchResult result = Clean();

    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(StatusOf(TagList::V1, 1), QStringLiteral("ERROR: File exists"));
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/The Beatles.mp3"),
                                   QStringLiteral("In/the_beatles.mp3")}));
    EXPECT_EQ(Read(QStringLiteral("In/The Beatles.mp3")), ContentOf(QStringLiteral("In/the beatles.mp3")));
    EXPECT_EQ(PathOfRow(TagList::V1, 1), Path(QStringLiteral("In/the_beatles.mp3")));
}

// "___" cleans to an empty name, so the rename is refused with the invalid-path error and the file
// stays.
TEST_F(CleanFilenamesTest, NameThatCleansToNothingIsRefused)
{
    Load({File(QStringLiteral("In/___.mp3"))});
    Clean();
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("ERROR: All or part of the path is invalid."));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/___.mp3")}));
}

TEST_F(CleanFilenamesTest, ShortNameStaysInItsFolder)
{
    // A file listed on its own may have any name; its "extension" is never
    // taken from the folder part of its path.
    Load({File(QStringLiteral("Dir/ab"))});
    Clean();
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("Dir/"), QStringLiteral("Dir/ab")}));
}

// The removed first file fails with the system's not-found message, and the batch still goes on to
// rename the second file.
TEST_F(CleanFilenamesTest, VanishedFileFailsAndTheNextIsCleaned)
{
    Load({File(QStringLiteral("In/a one.mp3")), File(QStringLiteral("In/b two.mp3"))});
    QFile::remove(Path(QStringLiteral("In/a one.mp3")));
    Clean(TagList::V2);
    EXPECT_EQ(StatusOf(TagList::V2, 0), QStringLiteral("ERROR: No such file or directory"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/B Two.mp3")}));
}

// The modification time must match exactly after the rename.
TEST_F(CleanFilenamesTest, TimeStampsAreKept)
{
    Load({File(QStringLiteral("In/late night.mp3"))});
    const QDateTime before = QFileInfo(Path(QStringLiteral("In/late night.mp3"))).lastModified();
    Clean();
    EXPECT_EQ(QFileInfo(Path(QStringLiteral("In/Late Night.mp3"))).lastModified(), before);
}

// CleanFileName returns the new full path and also renames the file on disk, as the Exists check
// shows.
TEST_F(CleanFilenamesTest, CaseSettingsAreThoseGiven)
{
    Load({File(QStringLiteral("In/abc rules.mp3"))});
    CaseSettings settings;
    settings.upperWords = QStringLiteral("abc");
    CCleanFilenames cleaner(model, TagList::V1, settings);
    EXPECT_EQ(cleaner.CleanFileName(Path(QStringLiteral("In/abc rules.mp3"))), Path(QStringLiteral("In/ABC Rules.mp3")));
    EXPECT_TRUE(Exists(QStringLiteral("In/ABC Rules.mp3")));
}

}  // namespace
