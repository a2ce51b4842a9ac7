/*
 * Tests how the enqueue command setting turns into process runs. EnqueueRuns splits the command
 * into a program and its arguments and adds one run per non-empty path, with the path as the last
 * argument. CShellCommands::Enqueue starts those runs against a recording player. Paths full of
 * shell syntax must reach the player as single arguments and leave the folder untouched.
 */
#include "shell/CShellCommands.h"
#include "shell/EnqueueRuns.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/RecordingNotifier.h"
#include "settings/CAppSettings.h"
#include "ui/shell/RecordingPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct RunsCase {
    const char* name;
    const char* command;
    QStringList paths;
    QList<ProcessRun> expected;
};

// Each path holds blanks, quotes or shell syntax, yet each must arrive as a single argument.
const QString kA = QStringLiteral("/music/a b.mp3");
const QString kB = QStringLiteral("/music/b; rm -rf ~.mp3");
const QString kC = QStringLiteral("/music/$(touch x) `id` \"q\" 'p'.mp3");

// A quoted program keeps its blanks and loses its quotes. Empty paths are skipped, and an empty or
// blank command gives no runs at all.
const RunsCase runsCases[] = {
    {"DefaultPlayerOneRunPerFileInOrder", "audacious -e", {kA, kB, kC},
     {{"audacious", {"-e", kA}}, {"audacious", {"-e", kB}}, {"audacious", {"-e", kC}}}},
    {"QuotedProgramWithBlanks", "\"/opt/my player/run\" --enqueue --quiet", {kA},
     {{"/opt/my player/run", {"--enqueue", "--quiet", kA}}}},
    {"ProgramAlone", "player", {kC}, {{"player", {kC}}}},
    {"EmptyPathsSkipped", "player", {QString(), kA, QString()}, {{"player", {kA}}}},
    {"EmptyCommandRunsNothing", "", {kA}, {}},
    {"BlankCommandRunsNothing", "   ", {kA}, {}},
};

class EnqueueRunsTable : public testing::TestWithParam<RunsCase> {};

TEST_P(EnqueueRunsTable, PathIsAlwaysItsOwnLastArgument)
{
    EXPECT_EQ(EnqueueRuns(QString::fromUtf8(GetParam().command), GetParam().paths), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, EnqueueRunsTable, testing::ValuesIn(runsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Enqueue, StartsThePlayerWithoutAShellOncePerFile)
{
    fixture::TestFolder folder;
    const QString base = QFileInfo(folder.Write(QStringLiteral("canary.mp3"), "keep")).absolutePath();
    const QStringList paths{
        base + QStringLiteral("/a; rm -rf canary.mp3; .mp3"),
        base + QStringLiteral("/$(touch pwned) `touch pwned2`.mp3"),
        base + QStringLiteral("/it's \"quoted\" & | > out.mp3"),
        base + QStringLiteral("/ünïcode * ?.mp3"),
    };
    RecordingPlayer player;
    CAppSettings settings;
    settings.enqueueCommand = player.Command();
    RecordingNotifier notifier;
    CShellCommands(settings, notifier).Enqueue(paths);

    // The runs are detached, so the test waits for all of them before reading what the player
    // recorded.
    ASSERT_TRUE(player.WaitForRuns(paths.size()));
    QList<QStringList> recorded = player.Runs();
    QList<QStringList> expected;
    for (const QString& path : paths)
        expected.append({QStringLiteral("-e"), path});
    // The runs are detached, so they may finish in any order.
    std::sort(recorded.begin(), recorded.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(recorded, expected);
    // Only the canary file remains in the folder, which shows that no command inside a file name
    // ran.
    EXPECT_EQ(QDir(base).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("canary.mp3")});
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST(Enqueue, PlayerThatCannotStartIsASilentNoOp)
{
    fixture::TestFolder folder;
    const QString path = folder.Write(QStringLiteral("a.mp3"), "x");
    CAppSettings settings;
    settings.enqueueCommand = QStringLiteral("/nonexistent/quorvel-player -e");
    RecordingNotifier notifier;
    // A player that cannot start gives no message, and the file passed to it, twice, keeps its
    // contents.
    CShellCommands(settings, notifier).Enqueue({path, path});
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(fixture::ReadFile(path), QByteArray("x"));
}

} // namespace
