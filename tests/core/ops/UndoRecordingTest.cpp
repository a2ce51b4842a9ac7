// The batch frame records each run as an undo step: its size, the limits of
// the steps kept, and a restore of the step through the frame.

#include "TagOpsTestSupport.h"
#include "ops/CWriteTags.h"
#include "undo/CUndoRestore.h"
#include "undo/CUndoStore.h"

#include <QDir>

using namespace tagops;

namespace {

EditorValues NewTitle(const QString& title)
{
    EditorValues page;
    page.Tick(EditorField::title, title);
    return page;
}

class UndoRecording : public TagOpsTest {
protected:
    void SetUp() override { runner.undo = {.store = &store}; }

    QStringList MakeFiles(int count, const QByteArray& audio = fixture::Audio(4))
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const QByteArray tag = fixture::Id3v2Builder(3).Text("TIT2", QStringLiteral("old %1").arg(i)).Padding(20).Build();
            paths << folder.Write(QStringLiteral("%1.mp3").arg(i), tag + audio + fixture::Id3v1Tag({"old", "", "", "", "", 0, 0}));
        }
        return paths;
    }

    BatchResult WriteTitles(const QString& title)
    {
        return RunAll(TagList::V2, QStringLiteral("Mass Tagged"),
                      [&](int, const QString& path) { WriteEditorToFile(path, TagList::V2, NewTitle(title)); });
    }

    // Undoes `step` through the batch frame, as the window and the CLI do.
    BatchResult Undo(const undo::UndoStep& step)
    {
        CUndoRestore restore(step);
        CFileListModel files;
        CBatchRunner undoRunner(files, ready, statusLine, notifier);
        undoRunner.undo = {.store = &store, .undoes = step.id};
        return restore.Run(files, undoRunner);
    }

    // Undoes the newest step and expects each of `paths` as it was `before`.
    void UndoNewestRestores(const QStringList& paths, const QList<QByteArray>& before)
    {
        QString problem;
        const QList<undo::UndoStep> chain = store.StepsToUndo(0, problem);
        ASSERT_EQ(chain.size(), 1) << problem.toStdString();
        EXPECT_EQ(Undo(chain[0]).succeeded, paths.size());
        for (int i = 0; i < paths.size(); ++i)
            EXPECT_EQ(ReadFile(paths[i]), before[i]) << i;
    }

    fixture::TestFolder state;
    CUndoStore store{state.Path(QStringLiteral("undo"))};
};

// A tag-only command keeps the bytes around the audio, never the audio: a
// few KiB per file whatever the size of the file.
TEST_F(UndoRecording, AStepOfATagCommandHoldsAFewKiBPerFileNotTheAudio)
{
    const QStringList paths = MakeFiles(10, fixture::Audio(2500));  // about 1 MiB each
    Load(paths);
    const BatchResult result = WriteTitles(QStringLiteral("new"));
    ASSERT_GT(result.undoStep, 0);
    const QList<undo::UndoStep> steps = store.Steps();
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0].files.size(), 10);
    EXPECT_LT(steps[0].bytes / 10, 4 * 1024);
}

// An ID3v1.1 write reaches only the end of each file: its step keeps the
// appended tags, not the ID3v2 tag before the audio.
TEST_F(UndoRecording, AnID3v1WriteKeepsOnlyTheEndOfEachFile)
{
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        const QByteArray tag = fixture::Id3v2Builder(3).Text("TIT2", QStringLiteral("old")).Padding(8000).Build();
        paths << folder.Write(QStringLiteral("%1.mp3").arg(i), tag + fixture::Audio(4) + fixture::Id3v1Tag({"old", "", "", "", "", 0, 0}));
    }
    Load(paths);
    ASSERT_GT(RunAll(TagList::V1, QStringLiteral("Mass Tagged"),
                     [&](int, const QString& path) { WriteEditorToFile(path, TagList::V1, NewTitle(QStringLiteral("new"))); })
                  .undoStep,
              0);
    const QList<undo::UndoStep> steps = store.Steps();
    ASSERT_EQ(steps.size(), 1);
    EXPECT_LT(steps[0].bytes / 4, 1024);
}

// A file changed at its end and then at its start keeps its start too,
// before that change: the first one while it is changed already, the later
// ones when they are captured. Each comes back byte for byte, whether its
// ID3v2 tag was written in place or the file rewritten.
TEST_F(UndoRecording, AChangeThatReachesMoreOfAChangedFileKeepsThatFirst)
{
    const QStringList paths = MakeFiles(6);
    QList<QByteArray> before;
    for (const QString& path : paths)
        before << ReadFile(path);
    Load(paths);
    const BatchResult result = RunAll(TagList::V1, QStringLiteral("Mass Tagged"), [&](int row, const QString& path) {
        WriteEditorToFile(path, TagList::V1, NewTitle(QStringLiteral("new")));
        if (row >= 2)
            WriteEditorToFile(path, TagList::V2,
                              NewTitle(row % 3 == 2 ? QStringLiteral("a title longer than the padding") : QStringLiteral("short")));
    });
    ASSERT_EQ(result.succeeded, 6);
    for (const QString& path : paths)
        ASSERT_NE(ReadFile(path), before[paths.indexOf(path)]);

    UndoNewestRestores(paths, before);
}

// A run whose captures fill the journal in several pieces before their
// flush comes back whole.
TEST_F(UndoRecording, ARunOfManyFilesComesBackByteForByte)
{
    QStringList paths;
    QList<QByteArray> before;
    for (int i = 0; i < 40; ++i) {
        const QByteArray tag = fixture::Id3v2Builder(3).Text("TIT2", QStringLiteral("old %1").arg(i)).Padding(4000).Build();
        paths << folder.Write(QStringLiteral("%1.mp3").arg(i), tag + fixture::Audio(4) + fixture::Id3v1Tag({"old", "", "", "", "", 0, 0}));
        before << ReadFile(paths.last());
    }
    Load(paths);
    ASSERT_EQ(WriteTitles(QStringLiteral("new")).succeeded, 40);

    UndoNewestRestores(paths, before);
}

// A step that would pass the size limit is announced first; the command then
// runs without undo information, or, when the window's question is
// answered No, does not run.
TEST_F(UndoRecording, ACommandWhoseStepWouldPassTheLimitSaysSoAndRunsWithoutIt)
{
    const QStringList paths = MakeFiles(3);
    const QByteArray before = ReadFile(paths[0]);
    store.maxBytes = 200;
    Load(paths);

    runner.undo.askOverLimit = true;
    notifier.answer = false;
    BatchResult result = WriteTitles(QStringLiteral("new"));
    EXPECT_FALSE(result.ran);
    EXPECT_EQ(ReadFile(paths[0]), before);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].contains(QStringLiteral("Run it without undo information?")));

    runner.undo.askOverLimit = false;
    result = WriteTitles(QStringLiteral("new"));
    EXPECT_EQ(result.succeeded, 3);
    EXPECT_NE(ReadFile(paths[0]), before);
    EXPECT_EQ(result.undoStep, 0);
    EXPECT_TRUE(store.StepIds().isEmpty());
    EXPECT_TRUE(notifier.messages.last().endsWith(QStringLiteral("it runs without undo information.")));
}

// The newest 50 steps are kept, and within the byte limit; the oldest go.
TEST_F(UndoRecording, TheOldestStepsGoFirst)
{
    const QStringList paths = MakeFiles(1);
    Load(paths);
    for (int i = 0; i < CUndoStore::kMaxSteps + 2; ++i)
        ASSERT_GT(WriteTitles(QStringLiteral("title %1").arg(i)).undoStep, 0);
    QList<qint64> ids = store.StepIds();
    EXPECT_EQ(ids.size(), CUndoStore::kMaxSteps);
    EXPECT_EQ(ids.last(), 3);

    const qint64 oneStep = store.Steps().first().bytes;
    store.maxBytes = oneStep * 3 + oneStep / 2;
    ASSERT_GT(WriteTitles(QStringLiteral("last")).undoStep, 0);
    ids = store.StepIds();
    EXPECT_EQ(ids.size(), 3);
    EXPECT_EQ(ids.first(), CUndoStore::kMaxSteps + 3);
}

// An undo is a step of its own: undoing it does the command again. A run
// that changed nothing leaves no step.
TEST_F(UndoRecording, UndoAndRedoThroughTheBatchFrame)
{
    const QStringList paths = MakeFiles(3);
    QList<QByteArray> before;
    for (const QString& path : paths)
        before << ReadFile(path);
    Load(paths);
    ASSERT_GT(WriteTitles(QStringLiteral("a much longer title than the padding holds")).undoStep, 0);
    QList<QByteArray> after;
    for (const QString& path : paths)
        after << ReadFile(path);

    QString problem;
    QList<undo::UndoStep> chain = store.StepsToUndo(0, problem);
    ASSERT_EQ(chain.size(), 1) << problem.toStdString();
    EXPECT_EQ(Undo(chain[0]).succeeded, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadFile(paths[i]), before[i]);

    chain = store.StepsToUndo(0, problem);
    ASSERT_EQ(chain.size(), 1);
    EXPECT_EQ(chain[0].header.label, QStringLiteral("Undo Mass Tagged"));
    EXPECT_EQ(Undo(chain[0]).succeeded, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadFile(paths[i]), after[i]);

    const int steps = int(store.StepIds().size());
    RunAll(TagList::V2, QStringLiteral("Nothing"), [](int, const QString&) {});
    EXPECT_EQ(store.StepIds().size(), steps);
}

}  // namespace
