/*
 * Tests the batch runner, which walks the selected rows of one tag list, calls a per-file work
 * function with each row and path, and records an OK or ERROR status for each file. The fixture
 * builds a three-file model in a temporary folder. It wires the runner to a status line over a
 * recording view, a recording notifier and a shared ready flag. A test can then check row
 * statuses, the status and percent texts, the messages shown and whether the flag is free again.
 * The cases cover each kind of failure, preserved modification times, empty and cancelled runs,
 * nesting while busy, walk order and stopping between files.
 */
#include "ops/CBatchRunner.h"

#include "OpsTestSupport.h"
#include "fixtures/FixtureFiles.h"
#include "model/FileError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace opstest;

namespace {

// The label the runner puts into the status line; the tests expect it inside texts such as
// "Status: Copied Tags 2 of 3 Files".
const QString kLabel = QStringLiteral("Copied Tags");

// The per-file work of the tests: appends bytes to the file, as a tag write
// changes it; a file that cannot be opened is a file error.
void AppendToFile(const QString& path, const QByteArray& bytes = "+tag")
{
    // O_APPEND without O_CREAT, so a removed file fails here instead of being made anew, and the
    // runner sees a file error built from errno.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
    if (fd < 0)
        throw FileError::FromErrno(errno, path);
    // A short write counts as a failure, as does -1; the descriptor is closed on both paths before
    // any throw.
    const bool written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    ::close(fd);
    if (!written)
        throw FileError::FromErrno(errno, path);
}

// Builds a timespec from whole seconds and nanoseconds; nanos defaults to 0, so most tests pass
// seconds alone.
timespec At(time_t seconds, long nanos = 0)
{
    timespec t {};
    t.tv_sec = seconds;
    t.tv_nsec = nanos;
    return t;
}

// The array order is access time first, then modification time, as utimensat expects; on failure
// the ASSERT returns from this helper only, not from the calling test.
void SetTimes(const QString& path, timespec access, timespec modification)
{
    const timespec times[2] = {access, modification};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Uses EXPECT rather than ASSERT because the helper returns a value; a failed stat returns the
// zeroed struct and prints the path with the failure.
struct stat StatOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// The runner holds the model, ready flag, status line and notifier, so those members are declared
// before it and are therefore built first.
class BatchRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A temporary folder that could not be made would leave every path below meaningless, so
        // the test stops here.
        ASSERT_TRUE(dir.isValid());
        // Creates a.mp3, b.mp3 and c.mp3 with "<name> content" and fills both tag lists; later
        // tests rely on that content and on the titles Zebra, Yak and Xerus for a, b and c.
        FillModel(model, dir.path(), kThreeFiles);
    }

    QString PathOf(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QString StatusOf(TagList list, int row) { return model.RowStatus(list, row).GetText(); }
    // Runs over every row of the ID3v1.1 list with the shared label; options default to none.
    BatchResult RunAll(const PerFileWork& work, const BatchOptions& options = {})
    {
        return runner.RunBatch(TagList::V1, CRowSelection::All(model.RowCount(TagList::V1)), kLabel, work, options);
    }

    QTemporaryDir dir;
    CFileListModel model;
    RecordingView view;
    CStatusLine statusLine{&view};
    RecordingNotifier notifier;
    CReadyFlag ready;
    CBatchRunner runner{model, ready, statusLine, notifier};
};

}  // namespace

TEST_F(BatchRunnerTest, SecondOfThreeFailsAndTheOthersAreDone)
{
    // Removing b makes its open in AppendToFile fail, which puts one failure in the middle of the
    // walk.
    ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("b.mp3"))));
    QStringList walked;
    const BatchResult result = RunAll([&](int, const QString& path) {
        walked << path;
        AppendToFile(path);
    });

    // The failing file is still handed to the work, and the walk goes on past it in row order.
    EXPECT_EQ(walked, QStringList({PathOf("a.mp3"), PathOf("b.mp3"), PathOf("c.mp3")}));
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(model.RowStatus(TagList::V1, 1).fileCause, static_cast<int>(FileCause::fileNotFound));
    EXPECT_TRUE(StatusOf(TagList::V1, 1).startsWith(QStringLiteral("ERROR: ")));
    EXPECT_EQ(StatusOf(TagList::V1, 2), QStringLiteral("OK"));
    EXPECT_EQ(fixture::ReadFile(PathOf("a.mp3")), QByteArray("a.mp3 content+tag"));
    EXPECT_EQ(fixture::ReadFile(PathOf("c.mp3")), QByteArray("c.mp3 content+tag"));

    // Counts successes only, 2 of 3; the percent is 2/3 truncated to 66, not rounded to 67.
    EXPECT_EQ(statusLine.StatusText(), QStringLiteral("Status: Copied Tags 2 of 3 Files"));
    EXPECT_EQ(statusLine.PercentText(), QStringLiteral("66%"));
    EXPECT_EQ(result.succeeded, 2);
    EXPECT_EQ(result.failed, 1);
    // A per-file failure shows up only in the row status, never as a notifier message.
    EXPECT_TRUE(notifier.messages.isEmpty());
    // The ready flag is free again once the run is over.
    EXPECT_TRUE(ready.IsReady());
}

TEST_F(BatchRunnerTest, EveryKindOfFailureIsRecordedInTheRowStatus)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        int fileCause;
        int osError;
    };
    // Each case maps a thrown thing to the cause and OS error stored on the row. A FileError
    // without a cause is stored as generic, and an OsError keeps its code. A plain std::exception
    // takes the errno current at the throw, and anything else thrown is stored as EIO.
    const Case cases[] = {
        {"file error", [] { throw FileError(FileCause::accessDenied); }, static_cast<int>(FileCause::accessDenied), 0},
        {"file error without cause", [] { throw FileError(FileCause::none); }, static_cast<int>(FileCause::generic), 0},
        {"os error", [] { throw OsError(ENOSPC); }, 0, ENOSPC},
        {"other exception, errno set", [] {
             // errno is set just before the throw, so the runner's use of errno for a plain
             // exception can be checked.
             errno = EACCES;
             throw std::runtime_error("x");
         }, 0, EACCES},
        {"anything thrown, no errno", [] { throw 42; }, 0, EIO},
    };
    // The same fixture serves every case, so each run must overwrite row 0's earlier status and
    // the earlier status line text.
    for (const Case& c : cases) {
        const BatchResult result = runner.RunBatch(TagList::V1, CRowSelection({0, 1}), kLabel,
                                                   [&](int row, const QString&) {
                                                       if (row == 0)
                                                           c.fail();
                                                   });
        EXPECT_EQ(model.RowStatus(TagList::V1, 0).fileCause, c.fileCause) << c.what;
        EXPECT_EQ(model.RowStatus(TagList::V1, 0).osError, c.osError) << c.what;
        EXPECT_TRUE(StatusOf(TagList::V1, 0).startsWith(QStringLiteral("ERROR: "))) << c.what;
        EXPECT_EQ(StatusOf(TagList::V1, 1), QStringLiteral("OK")) << c.what;
        // result.rows lists every walked row, the failed one included.
        EXPECT_EQ(result.rows, QList<int>({0, 1})) << c.what;
        // Shows 1 of 2 and 50% because only row 1 counts as done.
        EXPECT_EQ(statusLine.StatusText(), QStringLiteral("Status: Copied Tags 1 of 2 Files")) << c.what;
        EXPECT_EQ(statusLine.PercentText(), QStringLiteral("50%")) << c.what;
    }
}

TEST_F(BatchRunnerTest, PreservedTimeKeepsModificationTimeWhileContentChanges)
{
    const QString path = PathOf("a.mp3");
    // The nonzero nanoseconds show that the restore keeps sub-second precision, not only whole
    // seconds.
    const timespec oldAccess = At(1000000000, 123);
    const timespec oldModified = At(1000000500, 456789);
    const timespec newAccess = At(1600000000);
    SetTimes(path, oldAccess, oldModified);

    // With preserveTime set, the test expects the file's modification time after the work to equal
    // the one it had before the work.
    runner.preserveTime = true;
    runner.RunBatch(TagList::V1, CRowSelection({0}), kLabel, [&](int, const QString& p) {
        AppendToFile(p);
        // The work itself moves both times, so the checks show that only the modification time is
        // put back.
        SetTimes(p, newAccess, At(1700000000));  // the work read and wrote the file
    });

    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    const struct stat st = StatOf(path);  // before reading the file changes its access time
    // Both seconds and nanoseconds must match the value set before the run.
    EXPECT_EQ(st.st_mtim.tv_sec, oldModified.tv_sec);
    EXPECT_EQ(st.st_mtim.tv_nsec, oldModified.tv_nsec);
    // The access time stays as the work left it.
    EXPECT_EQ(st.st_atim.tv_sec, newAccess.tv_sec);
    EXPECT_EQ(fixture::ReadFile(path), QByteArray("a.mp3 content+tag"));
}

TEST_F(BatchRunnerTest, WithoutPreservedTimeTheModificationTimeMoves)
{
    const QString path = PathOf("a.mp3");
    SetTimes(path, At(1000000000), At(1000000000));
    // This is the control case for the test above: without preserveTime, the append alone moves
    // the modification time.
    runner.preserveTime = false;
    RunAll([](int, const QString& p) { AppendToFile(p); });
    // Only "later than before" is checked, because the exact current time is not known.
    EXPECT_GT(StatOf(path).st_mtim.tv_sec, 1000000000);
}

TEST_F(BatchRunnerTest, PreservedTimeFollowsAFileTheWorkRenamed)
{
    const QString oldPath = PathOf("a.mp3");
    const QString newPath = PathOf("renamed.mp3");
    SetTimes(oldPath, At(1000000000), At(1000000000));
    runner.preserveTime = true;
    runner.RunBatch(TagList::V1, CRowSelection({0}), kLabel, [&](int row, const QString& p) {
        ASSERT_TRUE(QFile::rename(p, newPath));
        // The row's path is updated inside the work, and the test expects the restored time on
        // that new path, so the runner must look the path up after the work.
        model.UpdateRowPath(TagList::V1, row, newPath);
        AppendToFile(newPath);
    });
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(StatOf(newPath).st_mtim.tv_sec, 1000000000);
}

TEST_F(BatchRunnerTest, PreservedTimeOfAMissingFileIsAFileError)
{
    ASSERT_TRUE(QFile::remove(PathOf("b.mp3")));
    runner.preserveTime = true;
    int calls = 0;
    RunAll([&](int, const QString&) { ++calls; });
    // Reading the times of the missing b fails before its work runs, so the work is called only
    // for a and c, and b is recorded as file-not-found.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(model.RowStatus(TagList::V1, 1).fileCause, static_cast<int>(FileCause::fileNotFound));
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(StatusOf(TagList::V1, 2), QStringLiteral("OK"));
}

TEST_F(BatchRunnerTest, EmptySelectionShowsOneMessageAndTouchesNothing)
{
    int calls = 0;
    int begins = 0;
    int ends = 0;
    int walks = 0;
    // Begin and end still run once for an empty selection; walked does not run at all.
    runner.hooks.begin = [&] { ++begins; };
    runner.hooks.end = [&] { ++ends; };
    runner.hooks.walked = [&] { ++walks; };
    // A status shown beforehand, which the run must clear to a bare "Status:" and 0%.
    statusLine.ShowStatus(QStringLiteral("Status: 3 Files"));

    const BatchResult result = runner.RunBatch(TagList::V1, CRowSelection(), kLabel,
                                               [&](int, const QString& p) {
                                                   ++calls;
                                                   AppendToFile(p);
                                               });

    EXPECT_FALSE(result.ran);
    EXPECT_EQ(calls, 0);
    // The empty selection gives exactly one notifier message, and the work is never called.
    EXPECT_EQ(notifier.messages, QStringList({QStringLiteral("No items were selected!\n")}));
    EXPECT_EQ(statusLine.StatusText(), QStringLiteral("Status:"));
    EXPECT_EQ(statusLine.PercentText(), QStringLiteral("0%"));
    for (const QString& name : {QStringLiteral("a.mp3"), QStringLiteral("b.mp3"), QStringLiteral("c.mp3")})
        EXPECT_EQ(fixture::ReadFile(PathOf(name)), (name + QStringLiteral(" content")).toUtf8());
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(walks, 0);
    EXPECT_TRUE(ready.IsReady());
}

TEST_F(BatchRunnerTest, CancelledPromptTouchesNothingAndLeavesCommandsUsable)
{
    int calls = 0;
    BatchOptions cancelled;
    // A prompt that returns false ends the run before anything is shown or touched.
    cancelled.optionPrompt = [] { return false; };
    const BatchResult first = RunAll([&](int, const QString&) { ++calls; }, cancelled);
    EXPECT_FALSE(first.ran);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(notifier.messages.isEmpty());
    // No status text reaches the view, so the prompt is asked before the status line is reset.
    EXPECT_TRUE(view.statusTexts.isEmpty());
    // The flag is freed after the cancel, and the second run below depends on that.
    EXPECT_TRUE(ready.IsReady());

    BatchOptions accepted;
    accepted.optionPrompt = [] { return true; };
    const BatchResult second = RunAll([&](int, const QString&) { ++calls; }, accepted);
    EXPECT_TRUE(second.ran);
    // The count is 3 because the cancelled run added nothing.
    EXPECT_EQ(calls, 3);
}

TEST_F(BatchRunnerTest, SecondRunStartsAfreshAndClearsAnEarlierError)
{
    const QString b = PathOf("b.mp3");
    ASSERT_TRUE(QFile::remove(b));
    RunAll([](int, const QString& p) { AppendToFile(p); });
    ASSERT_TRUE(StatusOf(TagList::V1, 1).startsWith(QStringLiteral("ERROR: ")));

    // Recreating b lets the second run succeed where the first one failed.
    fixture::WriteFile(b, "b");
    QStringList statusAtFirstFile;
    RunAll([&](int row, const QString& p) {
        // Captured inside the work for the first file, to see the state the runner sets up before
        // walking.
        if (row == 0)
            statusAtFirstFile << statusLine.StatusText() << statusLine.PercentText();
        AppendToFile(p);
    });

    // The earlier "Copied Tags 2 of 3" and 66% are cleared before the first file is worked on.
    EXPECT_EQ(statusAtFirstFile, QStringList({QStringLiteral("Status:"), QStringLiteral("0%")}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(StatusOf(TagList::V1, row), QStringLiteral("OK")) << row;
    EXPECT_EQ(statusLine.StatusText(), QStringLiteral("Status: Copied Tags 3 of 3 Files"));
    // A complete run leaves the percent text empty, while the partial run in the first test showed
    // 66%.
    EXPECT_EQ(statusLine.PercentText(), QString());
}

TEST_F(BatchRunnerTest, ReadyGuardRefusesNestingAndARunWhileBusy)
{
    int inner = 0;
    BatchResult nested;
    const BatchResult outer = RunAll([&](int row, const QString&) {
        // The flag stays held for the whole walk, on every row.
        EXPECT_FALSE(ready.IsReady());
        if (row == 0)
            nested = RunAll([&](int, const QString&) { ++inner; });
    });
    EXPECT_TRUE(outer.ran);
    EXPECT_EQ(outer.succeeded, 3);
    // The nested run is refused with no message, and the outer run's status line keeps its own
    // text.
    EXPECT_FALSE(nested.ran);
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(statusLine.StatusText(), QStringLiteral("Status: Copied Tags 3 of 3 Files"));
    EXPECT_TRUE(ready.IsReady());

    // Another command holds the flag: the run does nothing at all.
    CReadyGuard busy(ready);
    // Counting the view's texts shows that a refused run does not even reset the status line.
    const int texts = static_cast<int>(view.statusTexts.size());
    EXPECT_FALSE(RunAll([&](int, const QString&) { ++inner; }).ran);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(view.statusTexts.size(), texts);
    // Release frees the flag while busy is still in scope, so the next run is allowed.
    busy.Release();
    EXPECT_TRUE(RunAll([&](int, const QString&) { ++inner; }).ran);
    EXPECT_EQ(inner, 3);
}

TEST_F(BatchRunnerTest, WalksSelectedRowsOfTheWorkingListInRowOrder)
{
    // The ID3v2.x list by title: c (Xerus), b (Yak), a (Zebra).
    model.SortRows(TagList::V2, 1, true);
    struct Visit {
        int row;
        QString path;
    };
    QList<Visit> visits;
    int walked = 0;
    runner.hooks.walked = [&] { ++walked; };
    // The selection {2, 0} is walked as 0 then 2: rows go in list order, not in the order the
    // selection gives.
    const BatchResult result = runner.RunBatch(TagList::V2, CRowSelection({2, 0}), kLabel,
                                               [&](int row, const QString& path) {
                                                   visits.append({row, path});
                                                   // The failure on the first visited row shows that
                                                   // the walk goes on after it.
                                                   if (row == 0)
                                                       throw OsError(EPERM);
                                               });

    ASSERT_EQ(visits.size(), 2);
    EXPECT_EQ(visits[0].row, 0);
    EXPECT_EQ(visits[0].path, PathOf("c.mp3"));
    EXPECT_EQ(visits[1].row, 2);
    EXPECT_EQ(visits[1].path, PathOf("a.mp3"));
    EXPECT_EQ(result.rows, QList<int>({0, 2}));
    // walked runs once per run, not once per file.
    EXPECT_EQ(walked, 1);
    // The status belongs to the file: the ID3v1.1 list shows it on c's row.
    EXPECT_EQ(model.RowStatus(TagList::V1, 2).osError, EPERM);
    // Row 0 of the ID3v1.1 list is a, which was walked second and succeeded.
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(statusLine.StatusText(), QStringLiteral("Status: Copied Tags 1 of 2 Files"));
}

TEST_F(BatchRunnerTest, NextRowIsTakenBeforeTheFileIsTouched)
{
    // A selection that changes while a file is worked on (the window's
    // selection follows the list) does not disturb the walk.
    class ShrinkingSelection : public RowSelection {
    public:
        // Always reports three rows, so the run is not treated as empty.
        int SelectedCount() const override { return 3; }
        // Yields the row after the one given, starting from -1; once dropped is set, it yields
        // nothing past row 1.
        int NextSelected(int row) const override
        {
            if (dropped && row >= 1)
                return -1;
            return row < 2 ? row + 1 : -1;
        }
        bool dropped = false;
    } selection;
    QList<int> rows;
    runner.RunBatch(TagList::V1, selection, kLabel, [&](int row, const QString&) {
        rows << row;
        if (row == 1)
            selection.dropped = true;
    });
    // Row 2 is still walked, so the runner took it before calling the work on row 1, which set
    // dropped.
    EXPECT_EQ(rows, QList<int>({0, 1, 2}));
}

TEST(WorkingList, FollowsTheCurrentTab)
{
    // Tab 0 works on the ID3v1.1 list; tabs 1 and 2 both work on the ID3v2.x list.
    EXPECT_EQ(WorkingListForTab(0), TagList::V1);
    EXPECT_EQ(WorkingListForTab(1), TagList::V2);
    EXPECT_EQ(WorkingListForTab(2), TagList::V2);
}

TEST_F(BatchRunnerTest, BetweenFilesHookStopsTheWalkBetweenTwoFiles)
{
    QList<int> rows;
    int pauses = 0;
    int walked = 0;
    runner.hooks.walked = [&] { ++walked; };
    // Asked after each file but the last; it returns true on its second call, after row 1, which
    // stops the walk before row 2.
    runner.hooks.betweenFiles = [&] { return ++pauses == 2; };
    const BatchResult result = RunAll([&](int row, const QString& path) {
        rows << row;
        AppendToFile(path);
    });

    // Two files done, whole; the third never touched.
    EXPECT_EQ(rows, QList<int>({0, 1}));
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.succeeded, 2);
    EXPECT_EQ(pauses, 2);
    // walked still runs once for a stopped run.
    EXPECT_EQ(walked, 1);
    EXPECT_TRUE(ready.IsReady());
    EXPECT_FALSE(fixture::ReadFile(PathOf("c.mp3")).endsWith("+tag"));
    EXPECT_TRUE(fixture::ReadFile(PathOf("b.mp3")).endsWith("+tag"));
    // A stopped run reads "stopped after" with the number of files done so far.
    EXPECT_EQ(statusLine.StatusText(), QStringLiteral("Status: Copied Tags stopped after 2 of 3 Files"));
}

TEST_F(BatchRunnerTest, BetweenFilesHookIsNotAskedAfterTheLastFile)
{
    int pauses = 0;
    runner.hooks.betweenFiles = [&] {
        ++pauses;
        return false;
    };
    const BatchResult result = RunAll([](int, const QString&) {});
    EXPECT_FALSE(result.stopped);
    // Three files leave two gaps, so the hook is asked twice and never after the last row.
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(statusLine.StatusText(), QStringLiteral("Status: Copied Tags 3 of 3 Files"));
}
