// Commands killed at any moment while they write many files: every file of
// the run is left wholly as it was or wholly as the command makes it.

#include "RenameTestSupport.h"
#include "TagOpsTestSupport.h"
#include "ops/CRenameFiles.h"
#include "ops/CWriteTags.h"
#include "undo/CUndoRestore.h"
#include "undo/CUndoStore.h"

using namespace tagops;

namespace {

const fixture::Id3v1Fields kOld = {"Old Title", "Old Artist", "Old Album", "1973", "old", 5, 17};

// Every field of the ID3v1.1 page ticked with a new value.
EditorValues AllFieldsNew()
{
    EditorValues page;
    page.Tick(EditorField::title, QStringLiteral("New Title"));
    page.Tick(EditorField::artist, QStringLiteral("New Artist"));
    page.Tick(EditorField::album, QStringLiteral("New Album"));
    page.Tick(EditorField::year, QStringLiteral("2024"));
    page.Tick(EditorField::comment, QStringLiteral("new"));
    page.Tick(EditorField::genre, QStringLiteral("Jazz"));
    page.Tick(EditorField::track, QStringLiteral("9"));
    return page;
}

class KilledWrites : public TagOpsTest {};

// The seven fields of one file go into its tag in one write, so a kill
// between two files never leaves a tag with some fields new and some old.
TEST_F(KilledWrites, ID3v1FieldsOfAFileAreAllOldOrAllNew)
{
    const EditorValues page = AllFieldsNew();
    const QByteArray before = fixture::Audio(2) + fixture::Id3v1Tag(kOld);
    const QString sample = folder.Write(QStringLiteral("sample.mp3"), before);
    WriteEditorToFile(sample, TagList::V1, page);
    const QByteArray after = ReadFile(sample);
    ASSERT_NE(after, before);
    QFile::remove(sample);

    QStringList paths;
    for (int i = 0; i < 300; ++i)
        paths << folder.Path(QStringLiteral("%1.mp3").arg(i, 3, 10, QLatin1Char('0')));
    for (const int us : {300, 1000, 3000, 10000}) {
        SCOPED_TRACE(testing::Message() << "killed after " << us << " us");
        for (const QString& path : paths)
            fixture::WriteFile(path, before);
        KillDuring([&] {
            for (const QString& path : paths)
                WriteEditorToFile(path, TagList::V1, page);
        }, std::chrono::microseconds(us));
        for (const QString& path : paths) {
            const QByteArray now = ReadFile(path);
            EXPECT_TRUE(now == before || now == after) << path.toStdString();
        }
    }
}

// A command or an undo killed at any moment leaves undo steps that bring
// every file back: the files it had changed, and only those.
class KilledUndoSteps : public TagOpsTest {
protected:
    void SetUp() override
    {
        const QByteArray tag = fixture::Id3v2Builder(3).Text("TIT2", "Old").Padding(8).Build();
        before = tag + fixture::Audio(2) + fixture::Id3v1Tag(kOld);
        for (int i = 0; i < 120; ++i)
            paths << folder.Path(QStringLiteral("%1.mp3").arg(i, 3, 10, QLatin1Char('0')));
    }

    void Reset()
    {
        QDir(state.Path(QStringLiteral("undo"))).removeRecursively();
        for (const QString& path : paths)
            fixture::WriteFile(path, before);
        Load(paths);
    }

    // Write Tags of every field into both tags of every file, recorded.
    void WriteAll()
    {
        runner.undo = {.store = &store};
        RunAll(TagList::V2, QStringLiteral("Mass Tagged"), [](int, const QString& path) {
            WriteEditorToFile(path, TagList::V1, AllFieldsNew());
            WriteEditorToFile(path, TagList::V2, AllFieldsNew());
        });
    }

    // Undoes `id` and every newer step, through the batch frame.
    void UndoFrom(qint64 id)
    {
        QString problem;
        for (const undo::UndoStep& step : store.StepsToUndo(id, problem)) {
            CUndoRestore restore(step);
            CFileListModel files;
            CBatchRunner undoRunner(files, ready, statusLine, notifier);
            undoRunner.undo = {.store = &store, .undoes = step.id};
            restore.Run(files, undoRunner);
            for (int row = 0; row < restore.FileCount(); ++row)
                EXPECT_EQ(files.RowStatus(TagList::V1, row).GetText(), QStringLiteral("OK"));
        }
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    void ExpectAllBefore()
    {
        for (const QString& path : paths)
            EXPECT_EQ(ReadFile(path), before) << path.toStdString();
    }

    QByteArray before;
    QStringList paths;
    fixture::TestFolder state;
    CUndoStore store{state.Path(QStringLiteral("undo"))};
};

TEST_F(KilledUndoSteps, AKilledCommandLeavesAStepThatRestoresEveryFileItChanged)
{
    for (const int ms : {0, 5, 30, 150}) {
        SCOPED_TRACE(testing::Message() << "killed after " << ms << " ms");
        Reset();
        KillDuring([&] { WriteAll(); }, std::chrono::milliseconds(ms));
        const QList<undo::UndoStep> steps = store.Steps();
        if (steps.isEmpty()) {
            ExpectAllBefore();  // killed before the step held a file: nothing changed
            continue;
        }
        UndoFrom(steps.last().id);
        ExpectAllBefore();
    }
}

TEST_F(KilledUndoSteps, AKilledUndoLeavesEveryFileWholeAndCanBeTakenBackWithTheCommand)
{
    Reset();
    WriteAll();
    const QByteArray after = ReadFile(paths.first());
    ASSERT_NE(after, before);
    for (const int ms : {0, 5, 30, 150}) {
        SCOPED_TRACE(testing::Message() << "killed after " << ms << " ms");
        Reset();
        WriteAll();
        const qint64 command = store.StepIds().first();
        KillDuring([&] { UndoFrom(command); }, std::chrono::milliseconds(ms));
        for (const QString& path : paths) {
            const QByteArray now = ReadFile(path);
            EXPECT_TRUE(now == before || now == after) << path.toStdString();
        }
        // Unless the undo finished before the kill, its step and the
        // command's are taken back together.
        QString problem;
        if (!store.StepsToUndo(command, problem).isEmpty())
            UndoFrom(command);
        ExpectAllBefore();
    }
}

class KilledRenames : public renametest::RenameTest {};

// A file renamed and moved takes its final path in one rename: a kill never
// leaves it renamed in its old folder, and only the folders of the run stay.
TEST_F(KilledRenames, RenamedAndMovedFilesAreAtTheirOldOrFinalPath)
{
    const CustomFormats formats =
        renametest::Formats(QStringLiteral("<Title>"), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
    QList<renametest::Song> songs;
    for (int i = 0; i < 300; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        songs.append({QStringLiteral("In/") + n + QStringLiteral(".mp3"), QStringLiteral("Art"),
                      QStringLiteral("Title ") + n, QStringLiteral("Alb")});
    }
    for (const int us : {0, 300, 1000, 3000, 10000}) {
        SCOPED_TRACE(testing::Message() << "killed after " << us << " us");
        QDir(Path(QStringLiteral("In"))).removeRecursively();
        Load(songs);
        KillDuring([&] {
            CRenameFiles renamer(model, TagList::V1, formats, notifier);
            RunAll(TagList::V1, renamer.Label(), [&](int row, const QString& path) { renamer.RenameByFormat(row, path); });
        }, std::chrono::microseconds(us));

        QStringList expected = {QStringLiteral("In/")};
        if (Exists(QStringLiteral("In/Art")))
            expected << QStringLiteral("In/Art/");
        if (Exists(QStringLiteral("In/Art/Alb")))
            expected << QStringLiteral("In/Art/Alb/");
        for (const renametest::Song& song : songs) {
            const QString moved = QStringLiteral("In/Art/Alb/") + song.title + QStringLiteral(".mp3");
            expected << (Exists(moved) ? moved : song.path);
            EXPECT_EQ(Read(expected.last()), ContentOf(song.path));
        }
        expected.sort();
        QStringList tree = Tree();
        tree.sort();
        EXPECT_EQ(tree, expected);
    }
}

}  // namespace
