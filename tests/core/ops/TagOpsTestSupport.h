#pragma once
// What the tests of the batch tag operations share: a model listed from real
// files by the loader, the batch frame around it, and child processes that
// run a rewrite under a full disk or get killed in the middle of one.

#include "OpsTestSupport.h"
#include "core/tags/ID3v2ReadAgreement.h"  // every fixture file is read both ways
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/RecordingNotifier.h"
#include "fixtures/TagFixture.h"
#include "model/CFileListModel.h"
#include "model/CStatusLine.h"
#include "model/FileError.h"
#include "ops/CBatchRunner.h"
#include "ops/CFileListLoader.h"
#include "ops/CRowSelection.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tagops {

// The fixture's builders and readers the tag operation tests use.
using fixture::DescribedBody;
using fixture::PlainFrames;
using fixture::ReadFile;
using fixture::TextBody;

class TagOpsTest : public ::testing::Test {
protected:
    // Lists the files in the given order, both lists alike.
    void Load(const QStringList& paths) { CFileListLoader::LoadFiles(model, paths, statusLine); }

    // Runs `work` on every row of `list` through the batch frame.
    BatchResult RunAll(TagList list, const QString& label, const PerFileWork& work)
    {
        return runner.RunBatch(list, CRowSelection::All(model.RowCount(list)), label, work);
    }

    QString Status(TagList list, int row) { return model.RowStatus(list, row).GetText(); }
    const structID3v11& V1(int row) const { return *model.v1Rows[size_t(row)]; }
    const structID3v2x& V2(int row) const { return *model.v2Rows[size_t(row)]; }

    fixture::TestFolder folder;
    CFileListModel model;
    opstest::RecordingView view;
    CStatusLine statusLine{&view};
    RecordingNotifier notifier;
    CReadyFlag ready;
    CBatchRunner runner{model, ready, statusLine, notifier};
};

// Exit codes of RunWithFileSizeLimit.
enum ChildOutcome { childReturned = 0, childDiskFull = 1, childOtherError = 2, childCrashed = 3 };

// Runs `work` in a child process that may not write past `limit` bytes of
// any file, as on a full disk: SIGXFSZ is ignored, so the write fails with
// EFBIG instead of killing the process.
inline ChildOutcome RunWithFileSizeLimit(rlim_t limit, const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &cap) != 0)
            ::_exit(childCrashed);
        try {
            work();
            ::_exit(childReturned);
        } catch (const FileError& e) {
            ::_exit(e.cause() == FileCause::diskFull ? childDiskFull : childOtherError);
        } catch (...) {
            ::_exit(childOtherError);
        }
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return childCrashed;
    return ChildOutcome(WEXITSTATUS(status));
}

// Starts `work` in a child process and kills it with SIGKILL after `delay`
// (or lets it finish first, for a long delay).
inline void KillDuring(const std::function<void()>& work, std::chrono::microseconds delay)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
        }
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
}

// Writes `before` to `name` in `folder`, kills a child running `rewrite`
// after each of a few delays from "at once" to "probably done", and checks
// every time that the file holds the whole of `before` or of `after`, and
// that nothing else was left: the temporary file has no name until the
// moment it is renamed over the file.
inline void ExpectOldOrNewAfterKills(const fixture::TestFolder& folder, const QString& name,
                                     const QByteArray& before, const QByteArray& after,
                                     const std::function<void()>& rewrite)
{
    const QString path = folder.Path(name);
    for (const int ms : {0, 1, 3, 10, 30, 100, 300}) {
        SCOPED_TRACE(testing::Message() << "killed after " << ms << " ms");
        fixture::WriteFile(path, before);
        KillDuring(rewrite, std::chrono::milliseconds(ms));
        const QByteArray now = fixture::ReadFile(path);
        EXPECT_TRUE(now == before || now == after) << "size " << now.size();
        EXPECT_EQ(folder.Names(), QStringList{name});
        for (const QString& other : folder.Names()) {
            if (other != name)
                QFile::remove(folder.Path(other));
        }
    }
}

// The permission bits of the file.
inline mode_t ModeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

inline void MakeReadOnly(const QString& path)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
}

}  // namespace tagops
