// Number Tracks on real files: digits, totals, numbering per folder, the
// ID3v1.1 track byte and its limit, and files that already have their number.

#include "TagOpsTestSupport.h"
#include "ops/CNumberTracks.h"

#include <QDir>

using namespace tagops;

namespace {

// The same audio bytes follow every tag, so comparing whole files shows that only the tag was
// changed.
const QByteArray kAudio = fixture::Audio(4);

// Number builds one command over the chosen rows and keeps its preview. It then runs the command
// through the batch runner, so the result counts come from the runner and the status line shows
// the command's label.
class NumberTracksTest : public TagOpsTest {
protected:
    // Numbers `rows` (all rows when empty) of `list`.
    BatchResult Number(TagList list, NumberingOptions options, QList<int> rows = {})
    {
        // An empty row list stands for every row of the list, counted from the model at the time
        // of the call.
        if (rows.isEmpty()) {
            for (int row = 0; row < model.RowCount(list); ++row)
                rows.append(row);
        }
        // The preview is taken before the batch runs, so it holds the values the files had before
        // this run, such as "old -> 01".
        const CNumberTracks command(model, list, rows, options);
        preview = command.Preview(model);
        return runner.RunBatch(list, CRowSelection(rows), CNumberTracks::Label(),
                               [&](int row, const QString&) { command.NumberRow(model, row); });
    }

    // Each name may hold a subfolder, as in "One/a.mp3". The parent folder is made first, then tag
    // plus audio is written, and all the files are loaded so that the rows follow the order of
    // `names`.
    QStringList Files(const QStringList& names, const QByteArray& tag = {})
    {
        QStringList paths;
        for (const QString& name : names) {
            QDir().mkpath(QFileInfo(folder.Path(name)).path());
            paths.append(folder.Write(name, tag + kAudio));
        }
        Load(paths);
        return paths;
    }

    QList<QByteArray> Tracks(const QStringList& paths)
    {
        QList<QByteArray> tracks;
        for (const QString& path : paths) {
            // mid(1) drops the frame body's first byte, which is the ID3v2 text encoding, and
            // leaves the number text. A file without a TRCK frame gives an empty entry, so the
            // list always has one entry per path.
            const QList<QByteArray> frames = PlainFrames(ReadFile(path), "TRCK");
            tracks.append(frames.isEmpty() ? QByteArray() : frames.first().mid(1));
        }
        return tracks;
    }

    ChangePreview preview;
};

TEST_F(NumberTracksTest, ID3v2DigitsAndTotal)
{
    struct Case {
        const char* name;
        NumberingOptions options;
        QList<QByteArray> tracks;
    };
    // In the last case the numbers run 9, 10, 11 with three digits ("009", "010", "011"). The
    // total is the count of numbered files, 3, and it is padded to the same width ("003").
    const Case cases[] = {
        {"plain", {}, {"1", "2", "3"}},
        {"two digits", {.digits = 2}, {"01", "02", "03"}},
        {"with the total", {.addTotal = true}, {"1/3", "2/3", "3/3"}},
        {"from 9, three digits, total", {.start = 9, .digits = 3, .addTotal = true}, {"009/003", "010/003", "011/003"}},
    };
    // The tag holds a title that has to survive and an old track text "old", which each preview
    // line shows as the value before the change.
    const QByteArray tag = fixture::Id3v2Builder(3).Text("TIT2", "Keep").Text("TRCK", "old").Padding(50).Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files are written again for each case, so every case starts from the "old" track
        // text.
        const QStringList paths = Files({QStringLiteral("a.mp3"), QStringLiteral("b.mp3"), QStringLiteral("c.mp3")}, tag);

        EXPECT_EQ(Number(TagList::V2, c.options).succeeded, 3);

        EXPECT_EQ(Tracks(paths), c.tracks);
        EXPECT_EQ(PlainFrames(ReadFile(paths[2]), "TIT2"), PlainFrames(tag, "TIT2"));
        EXPECT_EQ(V2(1).track, QString::fromLatin1(c.tracks[1]));
        EXPECT_EQ(preview.lines.size(), 3);
        EXPECT_EQ(preview.lines[0].Change(), QStringLiteral("old -> ") + QString::fromLatin1(c.tracks[0]));
    }
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Numbered Tracks 3 of 3 Files"));
}

// The selection is numbered in the list's order; per folder, each folder
// counts from the start and its own files are its total, even when the
// list's order mixes the folders.
TEST_F(NumberTracksTest, PerFolderAndSelectedRowsOnly)
{
    const QStringList paths = Files({QStringLiteral("One/a.mp3"), QStringLiteral("Two/a.mp3"), QStringLiteral("One/b.mp3"),
                                     QStringLiteral("Two/b.mp3"), QStringLiteral("Two/c.mp3"), QStringLiteral("One/skip.mp3")});

    // Per-folder trace: One has a and b selected (skip is left out), so its total is 2. Two has a,
    // b and c, so its total is 3. In list order this gives One/a 1/2, Two/a 1/3, One/b 2/2, Two/b
    // 2/3 and Two/c 3/3. Row 5 keeps no TRCK.
    Number(TagList::V2, {.addTotal = true, .perFolder = true}, {0, 1, 2, 3, 4});
    EXPECT_EQ(Tracks(paths), QList<QByteArray>({"1/2", "1/3", "2/2", "2/3", "3/3", ""}));

    // Without per-folder numbering, rows 1 and 4 count from 5 as 5 and 6. Their total is the 2
    // selected rows, not the 6 listed. Rows 0, 2 and 3 keep the first run's numbers.
    Number(TagList::V2, {.start = 5, .addTotal = true}, {1, 4});
    EXPECT_EQ(Tracks(paths), QList<QByteArray>({"1/2", "5/2", "2/2", "2/3", "6/2", ""}));
}

TEST_F(NumberTracksTest, ID3v1TrackByteUpTo255)
{
    const fixture::Id3v1Fields tagged = {"Title", {}, {}, {}, {}, 0, 17};
    const QString a = folder.Write(QStringLiteral("a.mp3"), kAudio + fixture::Id3v1Tag(tagged));
    const QString b = folder.Write(QStringLiteral("b.mp3"), kAudio);
    const QString c = folder.Write(QStringLiteral("c.mp3"), kAudio + fixture::Id3v1Tag(tagged));
    Load({a, b, c});

    // Three rows from 254 give 254, 255 and 256. The third does not fit the one-byte ID3v1.1
    // track, so c is refused. Digits and total do not appear in the byte at all.
    const BatchResult result = Number(TagList::V1, {.start = 254, .digits = 3, .addTotal = true});

    EXPECT_EQ(result.succeeded, 2);
    fixture::Id3v1Fields after = tagged;
    after.track = 254;
    EXPECT_EQ(ReadFile(a), kAudio + fixture::Id3v1Tag(after));
    // b had no ID3v1 tag, so a new one is made to hold track 255.
    EXPECT_EQ(ReadFile(b), kAudio + fixture::Id3v1Tag({{}, {}, {}, {}, {}, 255, 12}));  // a tag is made
    EXPECT_EQ(ReadFile(c), kAudio + fixture::Id3v1Tag(tagged));
    EXPECT_TRUE(Status(TagList::V1, 2).startsWith(QStringLiteral("ERROR: The ID3v1.1 track")));
    EXPECT_EQ(preview.changedFiles, 2);
    EXPECT_EQ(preview.refusedFiles, 1);
    // The refused file still has a preview line. It shows the change it would have made and
    // carries a problem text, and it is counted under refusedFiles rather than changedFiles.
    EXPECT_EQ(preview.lines[2].Change(), QStringLiteral("0 -> 256"));
    EXPECT_FALSE(preview.lines[2].problem.isEmpty());
}

// A second run finds every file numbered already: nothing is written.
TEST_F(NumberTracksTest, FilesThatHaveTheirNumberAreNotTouched)
{
    for (const TagList list : {TagList::V1, TagList::V2}) {
        SCOPED_TRACE(list == TagList::V1 ? "ID3v1.1" : "ID3v2.x");
        const QStringList paths = Files({QStringLiteral("a.mp3"), QStringLiteral("b.mp3")});
        Number(list, {.digits = 2, .addTotal = true});
        const QByteArray a = ReadFile(paths[0]);
        // b is removed after the first run. The second run still counts 2 successes, which shows
        // that a file already carrying the wanted number is neither opened nor written.
        QFile::remove(paths[1]);  // a write would fail now

        const BatchResult again = Number(list, {.digits = 2, .addTotal = true});

        EXPECT_EQ(again.succeeded, 2);
        // a stays byte for byte as the first run left it, so the second run wrote nothing to it.
        EXPECT_EQ(ReadFile(paths[0]), a);
        EXPECT_EQ(preview.Summary(), QStringLiteral("Nothing changes"));
    }
}

}  // namespace
