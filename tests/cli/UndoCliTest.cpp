// quorvel-cli undo: every command that changes files is taken back, and the
// undo in turn; files changed since, taken paths and damaged steps.

#include "CliRun.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/ImageFixture.h"
#include "fixtures/TagFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using fixture::DescribedBody;

namespace {

// Audio bytes shared by all three fixture files.
const QByteArray kAudio = fixture::Audio(6);

// Every entry below `root`: a folder by its path, a file by its path, bytes,
// permissions and modification time.
QStringList Snapshot(const QString& root)
{
    // One sorted line per entry, so two snapshots are equal only when the tree below root has the
    // same entries with the same bytes, permission bits and modification times to the nanosecond.
    QStringList entries;
    // Subfolders, hidden and system entries are walked too, so a folder left behind by an undone
    // rename or move still shows.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Paths are kept relative to root, each starting with "/", e.g. "/a_song%20one.mp3", which
        // a later test filters by.
        const QString name = path.mid(root.size());
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        // A folder is recorded by its path alone; its times and mode are not compared.
        if (S_ISDIR(st.st_mode)) {
            entries << name + QStringLiteral("/");
            continue;
        }
        // E.g. "/b.mp3 <md5> mode 444 mtime 1100000000.123456789": the permission bits in octal
        // and the time with its nanoseconds.
        entries << QStringLiteral("%1 %2 mode %3 mtime %4.%5")
                       .arg(name,
                            QString::fromLatin1(QCryptographicHash::hash(fixture::ReadFile(path),
                                                                         QCryptographicHash::Md5).toHex()))
                       .arg(st.st_mode & 07777, 0, 8)
                       .arg(st.st_mtim.tv_sec)
                       .arg(st.st_mtim.tv_nsec);
    }
    // Directory iteration order is not fixed, so the lines are sorted before any comparison.
    entries.sort();
    return entries;
}

void SetTime(const QString& path, qint64 seconds)
{
    // Access time at whole seconds, modification time with 123456789 nanoseconds, so a restore
    // that loses the sub-second part shows in Snapshot.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 123456789}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

class UndoCliTest : public ::testing::Test {
protected:
    // Three files of every kind of tag: an ID3v2.3 tag with lyrics, an APE
    // tag and ID3v1.1; Lyrics3 and ID3v1.1 on a read-only file; an ID3v2.4
    // tag alone.
    void SetUp() override
    {
        // File a's ID3v2.3 tag: title, artist, album, lyrics and 64 bytes of padding.
        const QByteArray v23 = fixture::Id3v2Builder(3)
                                   .Text("TIT2", "song one")
                                   .Text("TPE1", "the artist")
                                   .Text("TALB", "the album")
                                   .Frame("USLT", DescribedBody("eng", "", "old words"))
                                   .Padding(64)
                                   .Build();
        const QByteArray ape = fixture::ApeTag(2, {{"Title", "ape title"}});
        // The underscore and "%20" in a's name give clean-names something to change; a also
        // carries an APE tag and a v1 tag with the comment "c".
        a = folder.Write(QStringLiteral("In/a_song%20one.mp3"),
                         v23 + kAudio + ape + fixture::Id3v1Tag({"song one", "the artist", "the album", "1999", "c", 1, 17}));
        b = folder.Write(QStringLiteral("In/b.mp3"),
                         kAudio + fixture::Lyrics3v2Tag({{"LYR", "la la"}}) +
                             fixture::Id3v1Tag({"lower case title", "artist b", "album b", "2001", "", 2, 12}));
        // c has only an ID3v2.4 tag without padding and no ID3v1 tag.
        c = folder.Write(QStringLiteral("In/c.mp3"),
                         fixture::Id3v2Builder(4).Text("TIT2", "v24 title").Text("TPE1", "v24 artist").Build() + kAudio);
        // Distinct old modification times, each with nanoseconds, so Snapshot tells whether undo
        // brings back each file's own time; b is then made read-only (0444), so its mode must
        // survive too.
        SetTime(a, 1000000000);
        SetTime(b, 1100000000);
        SetTime(c, 1200000000);
        ::chmod(QFile::encodeName(b).constData(), 0444);
        // The commands are given this folder; Snapshot covers only it, not files such as the cover
        // image beside it.
        root = folder.Path(QStringLiteral("In"));
    }

    // undo is given no path: it works on the newest recorded step in the state folder unless more
    // arguments pick another.
    CliRun Undo(const QStringList& more = {}) { return RunCli(QStringList{QStringLiteral("undo")} + more); }

    fixture::TestFolder folder;
    QString a, b, c, root;
};

// One parameter: name becomes the suffix of the test's name, and args come before the folder.
struct ChangingCommand {
    const char* name;
    QStringList args;  // before the folder
};

class EveryChangingCommand : public UndoCliTest, public ::testing::WithParamInterface<ChangingCommand> {};

// Run, undo, redo, undo: each time the whole tree is exactly as it was,
// bytes, paths, permissions, modification times and folders.
TEST_P(EveryChangingCommand, UndoRestoresTheTreeAndTheUndoOfTheUndoDoesTheCommandAgain)
{
    // "IMAGE" stands for a cover image outside the tree.
    QStringList args = GetParam().args;
    // The cover is written in the test folder but outside root, so it never enters a Snapshot.
    args.replaceInStrings(QStringLiteral("IMAGE"), folder.Write(QStringLiteral("front.jpg"), fixture::JpegImage()));
    const QStringList before = Snapshot(root);
    const CliRun run = RunCli(args + QStringList{root});
    // Exit code 1, a file that failed, is accepted; 2 would be a usage error, with nothing done.
    ASSERT_NE(run.exitCode, 2) << run.err.toStdString();
    const QStringList after = Snapshot(root);
    // The command must change something, or an undo that restores the tree would prove nothing.
    ASSERT_NE(after, before) << run.out.toStdString() << run.err.toStdString();

    const CliRun undo = Undo();
    EXPECT_EQ(undo.exitCode, 0) << undo.out.toStdString() << undo.err.toStdString();
    EXPECT_FALSE(undo.out.contains("ERROR")) << undo.out.toStdString();
    EXPECT_EQ(Snapshot(root), before);

    // Undo of the undo applies the command again, so the tree matches the one after the first run,
    // times included.
    const CliRun redo = Undo();
    EXPECT_EQ(redo.exitCode, 0) << redo.out.toStdString() << redo.err.toStdString();
    EXPECT_EQ(Snapshot(root), after);

    // A third undo takes the redo back again.
    EXPECT_EQ(Undo().exitCode, 0);
    EXPECT_EQ(Snapshot(root), before);
}

// 600 characters cannot fit in the 64 bytes of padding in a's tag, so this write has to grow the
// tag and move the audio behind it.
const QString kLongComment = QString(600, QLatin1Char('x'));

// Each value runs the whole run, undo, redo, undo cycle; the last argument names each instance
// after ChangingCommand::name.
INSTANTIATE_TEST_SUITE_P(
    Commands, EveryChangingCommand,
    ::testing::Values(
        ChangingCommand{"WriteV1", {"write", "--title=New", "--comment=Note"}},
        ChangingCommand{"WriteV2Outgrown", {"write", "--v2", "--album=Other", "--comment=" + kLongComment}},
        ChangingCommand{"TagByFormat", {"tag", "--v2", "--name-format", "<Title>"}},
        ChangingCommand{"Lyrics", {"lyrics", "--text", "new words"}},
        ChangingCommand{"RenameAndMove", {"rename", "--name-format", "<Title>", "--dir-format", "<Current Folder>/<Artist>/"}},
        ChangingCommand{"MakeDirectories", {"mkdirs", "--dir-format", "<Current Folder>/<Artist>/<Album>/"}},
        ChangingCommand{"CleanNames", {"clean-names"}},
        ChangingCommand{"RemoveV1", {"remove"}},
        ChangingCommand{"RemoveV2", {"remove", "--v2"}},
        ChangingCommand{"RemoveLyrics", {"remove", "--lyrics"}},
        ChangingCommand{"Strip", {"strip"}},
        ChangingCommand{"CopyToV2", {"copy", "--to-v2"}},
        ChangingCommand{"CopyToV1", {"copy", "--to-v1", "--keep-time"}},
        ChangingCommand{"Sync", {"sync"}},
        ChangingCommand{"CaseV1", {"case"}},
        ChangingCommand{"CaseV2KeepingTime", {"case", "--v2", "--keep-time"}},
        ChangingCommand{"CleanV1", {"clean-v1"}},
        ChangingCommand{"ReplaceV1", {"replace", "--field", "title", "--find", "o", "--replace", "0"}},
        ChangingCommand{"ReplaceV2Regex", {"replace", "--v2", "--field", "title", "--regex", "--find", "(\\w+) (\\w+)", "--replace", "\\2 \\1"}},
        ChangingCommand{"NumberV1", {"number", "--start", "7", "--total"}},
        ChangingCommand{"NumberV2", {"number", "--v2", "--digits", "2"}},
        ChangingCommand{"SetCoverV2", {"cover", "--set", "IMAGE"}}),
    [](const ::testing::TestParamInfo<ChangingCommand>& info) { return std::string(info.param.name); });

TEST_F(UndoCliTest, AFileChangedAfterTheStepIsLeftAsItIsAndTheOthersAreRestored)
{
    const QStringList before = Snapshot(root);
    const QByteArray oldB = fixture::ReadFile(b);
    // A recorded write of every file, then a write of a that --no-undo keeps out of the record, so
    // a now differs from what the step left.
    ASSERT_EQ(RunCli({QStringLiteral("write"), QStringLiteral("--title=New"), root}).exitCode, 0);
    ASSERT_EQ(RunCli({QStringLiteral("write"), QStringLiteral("--no-undo"), QStringLiteral("--artist=Later"), a}).exitCode, 0);
    const QByteArray changedA = fixture::ReadFile(a);

    const CliRun undo = Undo();

    // a is reported and keeps the later artist, b is restored, and the one refused file makes the
    // exit code 1.
    EXPECT_EQ(undo.exitCode, 1);
    EXPECT_TRUE(undo.out.contains(
        ResultLine(a, "ERROR: The file was changed after Mass Tagged; it was left as it is.")))
        << undo.out.toStdString();
    EXPECT_TRUE(undo.out.contains(ResultLine(b))) << undo.out.toStdString();
    EXPECT_EQ(fixture::ReadFile(a), changedA);
    EXPECT_EQ(fixture::ReadFile(b), oldB);
    QStringList now = Snapshot(root);
    // Entries of a are dropped from both lists, since a differs on purpose; every other entry, c
    // and the folder included, must match the first snapshot.
    now.removeIf([](const QString& e) { return e.startsWith(QStringLiteral("/a_")); });
    QStringList expected = before;
    expected.removeIf([](const QString& e) { return e.startsWith(QStringLiteral("/a_")); });
    EXPECT_EQ(now, expected);
}

TEST_F(UndoCliTest, AnUndoneRenameNeverReplacesTheFileNowAtTheOldPath)
{
    const QByteArray oldA = fixture::ReadFile(a);
    const CliRun clean = RunCli({QStringLiteral("clean-names"), a});
    ASSERT_EQ(clean.exitCode, 0);
    // clean-names prints "path\t..."; the first field is a's new path.
    const QString cleaned = QString::fromUtf8(clean.out).section(QLatin1Char('\t'), 0, 0);
    ASSERT_NE(cleaned, a);
    ASSERT_TRUE(QFile::exists(cleaned));
    // A new file takes a's old name after the rename.
    fixture::WriteFile(a, "a newcomer");

    const CliRun undo = Undo();

    EXPECT_EQ(undo.exitCode, 1);
    // Undo refuses to move the cleaned file back over the newcomer: exit 1, one error line for the
    // cleaned path, and both files keep their bytes.
    EXPECT_EQ(undo.out, ResultLine(cleaned, "ERROR: File exists"));
    EXPECT_EQ(fixture::ReadFile(a), QByteArray("a newcomer"));
    EXPECT_EQ(fixture::ReadFile(cleaned), oldA);
}

TEST_F(UndoCliTest, ListShowsEachStepNewestFirst)
{
    ASSERT_EQ(RunCli({QStringLiteral("write"), QStringLiteral("--title=New"), root}).exitCode, 0);
    ASSERT_EQ(RunCli({QStringLiteral("remove"), QStringLiteral("--v2"), a, c}).exitCode, 0);
    // Written with --no-undo, so it adds no step and only two lines remain after filtering.
    ASSERT_EQ(RunCli({QStringLiteral("write"), QStringLiteral("--title=Not kept"), QStringLiteral("--no-undo"), root}).exitCode, 0);

    const CliRun list = Undo({QStringLiteral("--list")});

    EXPECT_EQ(list.exitCode, 0);
    // Only the steps of this test's folder: the state folder is the test program's.
    QStringList lines = QString::fromUtf8(list.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([&](const QString& l) { return !l.endsWith(QLatin1Char('\t') + root); });
    ASSERT_EQ(lines.size(), 2) << list.out.toStdString();
    // A list line: step id, time with seconds and UTC offset, command, count of files, then the
    // folder given, separated by tabs.
    const QRegularExpression line(QStringLiteral(
        "^(\\d+)\\t\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d\\t([^\\t]+)\\t(\\d+)\\t(.*)$"));
    const auto newest = line.match(lines[0]);
    const auto older = line.match(lines[1]);
    ASSERT_TRUE(newest.hasMatch()) << lines[0].toStdString();
    ASSERT_TRUE(older.hasMatch()) << lines[1].toStdString();
    // Ids grow with time, and the newest step comes first.
    EXPECT_GT(newest.captured(1).toLongLong(), older.captured(1).toLongLong());
    EXPECT_EQ(newest.captured(2), QStringLiteral("remove"));
    // remove --v2 was given a and c, so 2 files; write on the folder touched 3.
    EXPECT_EQ(newest.captured(3), QStringLiteral("2"));
    EXPECT_EQ(older.captured(2), QStringLiteral("write"));
    EXPECT_EQ(older.captured(3), QStringLiteral("3"));
    EXPECT_EQ(older.captured(4), root);
}

TEST_F(UndoCliTest, UndoOfAnIdTakesBackThatStepAndEveryNewerOne)
{
    const QStringList before = Snapshot(root);
    ASSERT_EQ(RunCli({QStringLiteral("write"), QStringLiteral("--title=New"), root}).exitCode, 0);
    // Right after the write its step is the newest, so the first field of the list's first line is
    // its id.
    const QString firstId = QString::fromUtf8(Undo({QStringLiteral("--list")}).out).section(QLatin1Char('\t'), 0, 0);
    ASSERT_EQ(RunCli({QStringLiteral("remove"), QStringLiteral("--v2"), root}).exitCode, 0);
    // This rename may fail on a file (exit 1) but must not be a usage error; it is the third step
    // taken back below.
    ASSERT_NE(RunCli({QStringLiteral("rename"), QStringLiteral("--name-format"), QStringLiteral("<Title>"), root}).exitCode, 2);

    const CliRun undo = Undo({firstId});

    EXPECT_EQ(undo.exitCode, 0) << undo.out.toStdString() << undo.err.toStdString();
    // Undoing the oldest of the three steps took back the two newer ones too, leaving the tree as
    // before.
    EXPECT_EQ(Snapshot(root), before);
    EXPECT_EQ(Undo({firstId}).exitCode, 1);  // undone already
}

TEST_F(UndoCliTest, ADamagedStepIsReportedAndNeverAppliedWhileAnOlderOneStillCanBe)
{
    const QByteArray oldA = fixture::ReadFile(a);
    ASSERT_EQ(RunCli({QStringLiteral("write"), QStringLiteral("--title=New"), a}).exitCode, 0);
    const QString firstId = QString::fromUtf8(Undo({QStringLiteral("--list")}).out).section(QLatin1Char('\t'), 0, 0);
    ASSERT_EQ(RunCli({QStringLiteral("write"), QStringLiteral("--title=Newer"), b, c}).exitCode, 0);
    const QString newestId = QString::fromUtf8(Undo({QStringLiteral("--list")}).out).section(QLatin1Char('\t'), 0, 0);
    const QStringList written = Snapshot(root);

    // Path of the newest step's journal under CliStateHome().
    const QString journal = CliStateHome() + QStringLiteral("/quorvel/undo/") + newestId + QStringLiteral("/journal");
    // Three kinds of damage: one byte in the middle flipped by XOR with 0x5a, the last 40 bytes
    // cut off, and the file replaced by foreign text.
    for (const auto& [what, damage] : std::initializer_list<std::pair<const char*, std::function<void(QByteArray&)>>>{
             {"a changed byte", [](QByteArray& bytes) { bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5a); }},
             {"cut short", [](QByteArray& bytes) { bytes.chop(40); }},
             {"foreign", [](QByteArray& bytes) { bytes = "not an undo step\n"; }}}) {
        SCOPED_TRACE(what);
        const QByteArray sound = fixture::ReadFile(journal);
        QByteArray bytes = sound;
        damage(bytes);
        fixture::WriteFile(journal, bytes);
        // Plain undo picks the newest step, whose journal is damaged: refused with exit 1 and a
        // message on stderr, nothing on stdout, and the tree unchanged.
        const CliRun undo = Undo();
        EXPECT_EQ(undo.exitCode, 1);
        EXPECT_TRUE(undo.err.contains("cannot be undone: ")) << undo.err.toStdString();
        EXPECT_EQ(undo.out, QByteArray());
        EXPECT_EQ(Snapshot(root), written);
        // The sound journal goes back before the next kind of damage, so each kind is tested on
        // its own.
        fixture::WriteFile(journal, sound);
    }
    // Left damaged for good; undo of the older id must still work past it.
    fixture::WriteFile(journal, "damaged");
    const QByteArray newB = fixture::ReadFile(b);
    const CliRun older = Undo({firstId});
    EXPECT_EQ(older.exitCode, 0) << older.err.toStdString();
    // Only a, the older step's file, is restored.
    EXPECT_EQ(older.out, ResultLine(a));
    // The damaged newer step is passed over and its files stay as it left them.
    EXPECT_EQ(fixture::ReadFile(a), oldA);
    EXPECT_EQ(fixture::ReadFile(b), newB);
}

TEST_F(UndoCliTest, ACommandGivenRelativePathsIsUndoneFromAnyFolder)
{
    const QStringList before = Snapshot(root);
    const QString parent = folder.Path(QString());
    // Run from the test folder with the relative path "In".
    const CliRun run = RunCli({QStringLiteral("rename"), QStringLiteral("--name-format"), QStringLiteral("<Title>"),
                               QStringLiteral("--dir-format"), QStringLiteral("<Current Folder>/<Artist>/"),
                               QStringLiteral("In")},
                              parent);
    ASSERT_NE(run.exitCode, 2) << run.err.toStdString();
    ASSERT_NE(Snapshot(root), before);
    // Listed from "/", the step names the folder by its absolute path, at the end of its line.
    const CliRun list = RunCli({QStringLiteral("undo"), QStringLiteral("--list")}, QStringLiteral("/"));
    EXPECT_TRUE(list.out.contains(QFile::encodeName(root) + "\n")) << list.out.toStdString();

    // Undo from "/" works from the recorded absolute paths and restores the tree.
    const CliRun undo = RunCli({QStringLiteral("undo")}, QStringLiteral("/"));
    EXPECT_EQ(undo.exitCode, 0) << undo.out.toStdString();
    EXPECT_EQ(Snapshot(root), before);
}

TEST_F(UndoCliTest, TheStateFolderIsPrivateAndNoUndoIsRefusedForUndo)
{
    ASSERT_EQ(RunCli({QStringLiteral("write"), QStringLiteral("--title=New"), root}).exitCode, 0);
    struct stat st {};
    // The undo folder under the state home must be open to its owner only (0700).
    ASSERT_EQ(::stat(QFile::encodeName(CliStateHome() + QStringLiteral("/quorvel/undo")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // --no-undo is refused for undo itself, and "x1" is refused as an id, each as a usage error.
    EXPECT_EQ(Undo({QStringLiteral("--no-undo")}).exitCode, 2);
    EXPECT_EQ(Undo({QStringLiteral("x1")}).exitCode, 2);
}

}  // namespace
