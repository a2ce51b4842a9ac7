#include "model/CDirectoryScan.h"
#include "model/FileError.h"
#include "model/RowRefresh.h"

#include "core/tags/ID3v2ReadAgreement.h"  // every fixture file is read both ways
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/MpegFixture.h"
#include "fixtures/TagFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

QByteArray Frames(int count = 20) { return fixture::MpegFrames(fixture::FrameSpec {}, count); }

struct Scan {
    CFileListModel model;
    CStatusLine status;

    explicit Scan(const QString& folder, bool recurse = false, std::function<void(CDirectoryScan&)> pump = {})
    {
        CDirectoryScan scan(model, status, recurse);
        if (pump)
            scan.pumpMessages = [&] { pump(scan); };
        scan.Run(folder);
    }
    QStringList Names(TagList list = TagList::V1) const
    {
        QStringList names;
        for (int r = 0; r < model.RowCount(list); ++r)
            names << model.RowPath(list, r).fileName;
        return names;
    }
    int Row(const QString& name) const { return model.FindRow(TagList::V1, name, 0, true, false); }
    const structID3v11& V1(const QString& name) const { return *model.v1Rows[Row(name)]; }
    const structID3v2x& V2(const QString& name) const
    {
        return *model.v2Rows[model.FindRow(TagList::V2, name, 0, true, false)];
    }
};

}  // namespace

TEST(DirectoryScan, ListsMp3NamesInAnyCaseAndRecursesBySetting)
{
    QTemporaryDir dir;
    for (const char* name : {"a.MP3", "b.mP3", "c.mp3.txt", ".mp3", "mp3", "d.mp3/e.mp3", "d.mp3/f/g.Mp3"})
        fixture::WriteFile(dir.filePath(QString::fromUtf8(name)), Frames());

    Scan flat(dir.path());
    EXPECT_EQ(flat.Names(), (QStringList {QStringLiteral(".mp3"), QStringLiteral("a.MP3"), QStringLiteral("b.mP3")}));
    EXPECT_EQ(flat.model.foundCount, 3);
    EXPECT_EQ(flat.status.StatusText(), QStringLiteral("Status: 3 Files"));

    Scan deep(dir.path(), true);
    EXPECT_EQ(deep.Names(), (QStringList {QStringLiteral(".mp3"), QStringLiteral("a.MP3"), QStringLiteral("b.mP3"),
                                          QStringLiteral("e.mp3"), QStringLiteral("g.Mp3")}));
    EXPECT_EQ(deep.model.RowPath(TagList::V2, 4).filePath, dir.filePath(QStringLiteral("d.mp3/f/g.Mp3")));
    EXPECT_EQ(deep.status.StatusText(), QStringLiteral("Status: 5 Files"));
}

TEST(DirectoryScan, ReadsBothTagsAndTheStreamOfEachFile)
{
    QTemporaryDir dir;
    fixture::Id3v1Fields v1;
    v1.title = "One";
    v1.artist = "Band";
    v1.track = 7;
    v1.genre = 17;
    const QByteArray tag = fixture::Id3v2Builder(3)
                               .Text("TIT2", QStringLiteral("Café"), fixture::Id3Text::utf16LE)
                               .Text("TPE2", QStringLiteral("Ørsted"))
                               .Frame("USLT", fixture::DescribedBody("eng", {}, QStringLiteral("la la")))
                               .Padding(100)
                               .Build();
    fixture::WriteFile(dir.filePath(QStringLiteral("tagged.mp3")), tag + Frames() + fixture::Id3v1Tag(v1));
    fixture::WriteFile(dir.filePath(QStringLiteral("plain.mp3")), Frames());

    Scan scan(dir.path());
    ASSERT_EQ(scan.model.fileCount, 2);
    const structID3v11& t1 = scan.V1(QStringLiteral("tagged.mp3"));
    EXPECT_EQ(t1.title, QStringLiteral("One"));
    EXPECT_EQ(t1.track, QStringLiteral("7"));
    EXPECT_EQ(t1.genre, QStringLiteral("Rock"));
    EXPECT_EQ(t1.noTag, 0);
    EXPECT_EQ(t1.mpeg->headerPosition, QStringLiteral("%1 bytes").arg(tag.size()));
    EXPECT_EQ(t1.mpeg->mpegVersion, QStringLiteral("MPEG 1.0 Layer 3"));
    EXPECT_EQ(t1.status->GetText(), QStringLiteral("OK"));
    const structID3v2x& t2 = scan.V2(QStringLiteral("tagged.mp3"));
    EXPECT_EQ(t2.title, QStringLiteral("Café"));
    EXPECT_EQ(t2.artist, QStringLiteral("Ørsted"));
    EXPECT_EQ(t2.noTag, 0);
    EXPECT_EQ(t2.noLyrics, 0);
    EXPECT_EQ(t2.noPicture, 1);
    EXPECT_EQ(t2.mpeg, t1.mpeg);  // both lists link the same records
    EXPECT_EQ(t2.path, t1.path);
    EXPECT_EQ(t2.status, t1.status);

    const structID3v11& p1 = scan.V1(QStringLiteral("plain.mp3"));
    EXPECT_EQ(CellText(p1, 9), QStringLiteral("No ID3v1.1 Tag"));
    EXPECT_EQ(p1.track, QStringLiteral("0"));
    EXPECT_EQ(p1.genre, QStringLiteral("Other"));
    EXPECT_EQ(CellText(scan.V2(QStringLiteral("plain.mp3")), 9), QStringLiteral("No ID3v2.x Tag"));
}

TEST(DirectoryScan, BadFilesAreListedWithAStatusNeverACrash)
{
    QTemporaryDir dir;
    fixture::WriteFile(dir.filePath(QStringLiteral("empty.mp3")), {});
    fixture::WriteFile(dir.filePath(QStringLiteral("tiny.mp3")), "ID3");
    fixture::WriteFile(dir.filePath(QStringLiteral("beyond.mp3")),
                       fixture::Id3v2Builder(3).Text("TIT2", QStringLiteral("x")).DeclaredSize(900000).Build() + Frames(2));
    const QByteArray before = fixture::ReadFile(dir.filePath(QStringLiteral("beyond.mp3")));
    // A name that is not valid UTF-8.
    const QByteArray rawName = QFile::encodeName(dir.path()) + "/bad\xff\xfe.mp3";
    const int fd = ::open(rawName.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "xxxx", 4), 4);
    ::close(fd);

    Scan scan(dir.path());
    ASSERT_EQ(scan.model.fileCount, 4);
    const structID3v11& empty = scan.V1(QStringLiteral("empty.mp3"));
    EXPECT_EQ(empty.mpeg->fileSize, QStringLiteral("0 bytes"));
    EXPECT_EQ(empty.mpeg->invalid, QStringLiteral("Yes"));
    EXPECT_EQ(empty.noTag, 1);
    EXPECT_EQ(scan.V1(QStringLiteral("tiny.mp3")).noTag, 1);
    EXPECT_TRUE(scan.V2(QStringLiteral("beyond.mp3")).status->GetText().startsWith(QStringLiteral("ERROR: ")));
    EXPECT_EQ(scan.V2(QStringLiteral("beyond.mp3")).noTag, 1);
    EXPECT_EQ(fixture::ReadFile(dir.filePath(QStringLiteral("beyond.mp3"))), before);
    // The undecodable name is listed; it cannot be opened under its decoded name.
    const int bad = scan.model.FindRow(TagList::V1, QStringLiteral("bad"), 0, false, true);
    ASSERT_GE(bad, 0);
    EXPECT_TRUE(scan.model.v1Rows[bad]->status->GetText().startsWith(QStringLiteral("ERROR: ")));
    ::unlink(rawName.constData());  // Qt cannot name it to clean up the folder
}

// A frame whose size runs past the tag ends what is read: the frames before
// it are listed, the status says the tag is damaged and was left as it is.
TEST(DirectoryScan, DamagedTagListsTheFramesBeforeTheDamage)
{
    QTemporaryDir dir;
    const QByteArray bytes = fixture::Id3v2Builder(3)
                                 .Text("TIT2", QStringLiteral("Title"))
                                 .Text("TPE1", QStringLiteral("Artist"))
                                 .Frame("TALB", fixture::TextBody({QStringLiteral("Album")}), {.declaredSize = 5000})
                                 .Padding(200)
                                 .Build() + Frames(4);
    fixture::WriteFile(dir.filePath(QStringLiteral("damaged.mp3")), bytes);

    Scan scan(dir.path());
    const structID3v2x& v2 = scan.V2(QStringLiteral("damaged.mp3"));
    EXPECT_EQ(v2.title, QStringLiteral("Title"));
    EXPECT_EQ(v2.artist, QStringLiteral("Artist"));
    EXPECT_EQ(v2.album, QString());
    EXPECT_EQ(v2.noTag, 0);
    EXPECT_EQ(v2.status->GetText(), QStringLiteral("ERROR: ") + FileCauseMessage(FileCause::damagedFrame));
    EXPECT_EQ(fixture::ReadFile(dir.filePath(QStringLiteral("damaged.mp3"))), bytes);
}

TEST(DirectoryScan, UnreadableFileKeepsDefaultsAndShowsAnError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.mp3"));
    fixture::WriteFile(path, Frames() + fixture::Id3v1Tag({}));
    QFile::setPermissions(path, {});
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                          | QFile::ExeOther);
    // Permissions bind only a process without privileges.
    const int result = fixture::RunWithoutPrivileges([&] {
        Scan scan(dir.path());
        if (scan.model.fileCount != 1)
            return 1;
        const structID3v11& v1 = scan.V1(QStringLiteral("locked.mp3"));
        if (v1.noTag != 1 || v1.genre != QStringLiteral("Other") || v1.track != QStringLiteral("0"))
            return 2;
        return v1.status->GetText().startsWith(QStringLiteral("ERROR: ")) ? 0 : 3;
    });
    EXPECT_EQ(result, 0);
}

TEST(DirectoryScan, FollowsFolderLinksButNeverLoops)
{
    QTemporaryDir dir;
    fixture::WriteFile(dir.filePath(QStringLiteral("a/x.mp3")), Frames());
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("a/loop"))));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("a/up"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("b"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a/x.mp3")), dir.filePath(QStringLiteral("y.mp3"))));

    Scan scan(dir.path(), true);
    // a/x.mp3, b/x.mp3 (another way in, not a loop) and the linked y.mp3.
    EXPECT_EQ(scan.Names(), (QStringList {QStringLiteral("x.mp3"), QStringLiteral("x.mp3"), QStringLiteral("y.mp3")}));
}

// A folder of folders (Artist/Album) scanned without its subfolders lists
// nothing; the status line says why.
TEST(DirectoryScan, EmptyListOfAFolderOfFoldersSaysSubfoldersWereNotScanned)
{
    struct Case {
        const char* what;
        QStringList files;  // below the scanned folder; a name ending in "/" is an empty folder
        bool recurse;
        const char* status;
    };
    const Case cases[] = {
        {"FoldersOnly", {"Artist/Album/a.mp3", "Other/"}, false, "Status: 0 Files (subfolders not scanned)"},
        {"FoldersOnlyWithSubfolders", {"Artist/Album/a.mp3", "Other/"}, true, "Status: 1 Files"},
        {"NothingAtAll", {"notes.txt"}, false, "Status: 0 Files"},
        {"FilesBesideFolders", {"a.mp3", "Artist/b.mp3"}, false, "Status: 1 Files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (const QString& file : c.files) {
            if (file.endsWith(QLatin1Char('/')))
                QDir(dir.path()).mkpath(file);
            else
                fixture::WriteFile(dir.filePath(file), Frames(3));
        }
        EXPECT_EQ(Scan(dir.path(), c.recurse).status.StatusText(), QString::fromLatin1(c.status));
    }
}

TEST(DirectoryScan, MissingFolderAndCancelledScan)
{
    Scan missing(QStringLiteral("/nonexistent/quorvel"));
    EXPECT_EQ(missing.model.fileCount, 0);
    EXPECT_EQ(missing.status.StatusText(), QStringLiteral("Status:"));

    QTemporaryDir dir;
    for (int i = 0; i < 6; ++i)
        fixture::WriteFile(dir.filePath(QStringLiteral("%1.mp3").arg(i)), Frames(3));
    // The pump runs for each entry of the counting pass (6), then of the
    // reading pass: a stop at the third entry read lists the two before it.
    int entries = 0;
    Scan cancelled(dir.path(), false, [&](CDirectoryScan& scan) {
        if (++entries == 6 + 3)
            scan.cancelRequested = true;
    });
    EXPECT_EQ(cancelled.model.fileCount, 2);
    EXPECT_EQ(cancelled.model.RowCount(TagList::V2), 2);
    EXPECT_EQ(cancelled.status.StatusText(), QStringLiteral("Status: 2 Files"));
    EXPECT_LT(cancelled.Names().at(0), cancelled.Names().at(1));

    // A stop while counting reads nothing.
    entries = 0;
    Scan whileCounting(dir.path(), false, [&](CDirectoryScan& scan) {
        if (++entries == 3)
            scan.cancelRequested = true;
    });
    EXPECT_EQ(entries, 3);
    EXPECT_EQ(whileCounting.model.fileCount, 0);
    EXPECT_EQ(whileCounting.model.RowCount(TagList::V1), 0);
    EXPECT_EQ(whileCounting.status.StatusText(), QStringLiteral("Status: 0 Files"));

    // A list left empty by a stop before the first file blames no subfolder.
    QTemporaryDir mixed;
    for (const char* name : {"1.mp3", "A/2.mp3"})
        fixture::WriteFile(mixed.filePath(QString::fromLatin1(name)), Frames(3));
    entries = 0;
    Scan stopped(mixed.path(), false, [&](CDirectoryScan& scan) {
        if (++entries == 2 + 1)
            scan.cancelRequested = true;
    });
    EXPECT_EQ(stopped.model.fileCount, 0);
    EXPECT_EQ(stopped.status.StatusText(), QStringLiteral("Status: 0 Files"));
}

// Texts that repeat from file to file are held once: the records refer to
// one copy, and a title equal in both tags is one text.
TEST(DirectoryScan, RepeatedTextsAreSharedNotCopied)
{
    QTemporaryDir dir;
    fixture::Id3v1Fields v1;
    v1.title = "Same title";
    v1.artist = "Band";
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        const QByteArray tag = fixture::Id3v2Builder(3).Text("TIT2", QStringLiteral("Same title")).Text("TPE1", QStringLiteral("Band")).Build();
        fixture::WriteFile(dir.filePath(QString::fromLatin1(name)), tag + Frames(5) + fixture::Id3v1Tag(v1));
    }

    Scan scan(dir.path());
    ASSERT_EQ(scan.model.fileCount, 3);
    const structID3v11& a = scan.V1(QStringLiteral("a.mp3"));
    const structID3v11& c = scan.V1(QStringLiteral("c.mp3"));
    EXPECT_EQ(a.mpeg->bitrate.constData(), c.mpeg->bitrate.constData());
    EXPECT_EQ(a.mpeg->mpegVersion.constData(), c.mpeg->mpegVersion.constData());
    EXPECT_EQ(a.artist.constData(), c.artist.constData());
    EXPECT_EQ(a.artist.constData(), scan.V2(QStringLiteral("c.mp3")).artist.constData());
    EXPECT_EQ(a.title.constData(), scan.V2(QStringLiteral("a.mp3")).title.constData());
    EXPECT_EQ(scan.V2(QStringLiteral("a.mp3")).title, QStringLiteral("Same title"));
}

// Reading ahead never changes what is listed: a file that grows, shrinks or
// goes after the scan began is read as it is when its turn comes.
TEST(DirectoryScan, FilesChangedDuringTheScanAreReadAsTheyAreThen)
{
    QTemporaryDir dir;
    const QByteArray tagged = fixture::Id3v2Builder(3).Text("TIT2", QStringLiteral("Before")).Build() + Frames(5);
    for (int i = 0; i < 40; ++i)
        fixture::WriteFile(dir.filePath(QStringLiteral("%1.mp3").arg(i, 2, 10, QLatin1Char('0'))), tagged);
    const QByteArray changed = fixture::Id3v2Builder(3).Text("TIT2", QStringLiteral("After")).Build() + Frames(9);
    // From the disk, the scan reads ahead from the first file on.
    for (int i = 0; i < 40; ++i)
        fixture::EvictFromPageCache(dir.filePath(QStringLiteral("%1.mp3").arg(i, 2, 10, QLatin1Char('0'))));
    int entries = 0;
    Scan scan(dir.path(), false, [&](CDirectoryScan&) {
        if (++entries != 40 + 2)  // the counting pass, then the second file read
            return;
        // Every file is rewritten or removed once the scan has begun.
        for (int i = 0; i < 40; ++i) {
            const QString path = dir.filePath(QStringLiteral("%1.mp3").arg(i, 2, 10, QLatin1Char('0')));
            if (i % 2)
                QFile::remove(path);
            else
                fixture::WriteFile(path, changed);
        }
    });
    // The one file read before the change shows what it held; every other
    // one what it holds now, or the error of a file that is gone.
    int before = 0;
    int after = 0;
    for (int r = 0; r < scan.model.RowCount(TagList::V2); ++r) {
        const structID3v2x& row = *scan.model.v2Rows[size_t(r)];
        if (row.title == QStringLiteral("Before"))
            ++before;
        else if (row.title == QStringLiteral("After") && row.status->GetText() == QStringLiteral("OK"))
            ++after;
        else
            EXPECT_TRUE(row.status->GetText().startsWith(QStringLiteral("ERROR: "))) << r;
    }
    EXPECT_EQ(before, 1);
    EXPECT_GE(after, 19);
}

// A scan of files that are not in memory reads ahead from the first file
// it waits for; it lists the same rows, in the same order, as a scan from
// memory, and a stop between two files lists only the files taken.
TEST(DirectoryScan, AScanFromTheDiskListsWhatAScanFromMemoryLists)
{
    QTemporaryDir dir;
    QStringList paths;
    for (int artist = 0; artist < 3; ++artist) {
        for (int song = 0; song < 30; ++song) {
            const QString name = QStringLiteral("Artist %1/%2.mp3").arg(artist).arg(song, 2, 10, QLatin1Char('0'));
            paths << dir.filePath(name);
            fixture::WriteFile(paths.back(), fixture::Id3v2Builder(3).Text("TIT2", name).Build() + Frames(4));
        }
    }
    const auto evictAll = [&] {
        return std::all_of(paths.begin(), paths.end(), [](const QString& path) { return fixture::EvictFromPageCache(path); });
    };
    Scan fromMemory(dir.path(), true);
    if (!evictAll())
        GTEST_SKIP() << "the file system keeps files in memory";
    Scan fromDisk(dir.path(), true);
    ASSERT_EQ(fromDisk.model.fileCount, 90);
    for (const TagList list : {TagList::V1, TagList::V2})
        EXPECT_EQ(fromDisk.Names(list), fromMemory.Names(list));
    for (int r = 0; r < 90; ++r) {
        const structID3v2x& row = *fromDisk.model.v2Rows[size_t(r)];
        EXPECT_EQ(row.title, QFileInfo(row.path->filePath).dir().dirName() + QLatin1Char('/') + row.path->fileName);
        EXPECT_EQ(row.status->GetText(), QStringLiteral("OK"));
    }

    ASSERT_TRUE(evictAll());
    int entries = 0;
    Scan stopped(dir.filePath(QStringLiteral("Artist 1")), false, [&](CDirectoryScan& scan) {
        if (++entries == 30 + 12)
            scan.cancelRequested = true;
    });
    EXPECT_EQ(stopped.model.fileCount, 11);
    EXPECT_EQ(stopped.model.RowCount(TagList::V2), 11);
}

TEST(DirectoryScan, RefreshFileRowsRereadsBothListsOfOneFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.mp3"));
    fixture::WriteFile(path, Frames());
    fixture::WriteFile(dir.filePath(QStringLiteral("b.mp3")), Frames());
    Scan scan(dir.path());
    scan.model.SortRows(TagList::V2, 0, false);  // a.mp3 is row 0 of one list, row 1 of the other

    fixture::Id3v1Fields v1;
    v1.title = "New";
    const QByteArray tag = fixture::Id3v2Builder(3).Text("TALB", QStringLiteral("Album")).Build();
    fixture::WriteFile(path, tag + Frames() + fixture::Id3v1Tag(v1));
    RefreshFileRows(scan.model, TagList::V1, 0);

    EXPECT_EQ(scan.V1(QStringLiteral("a.mp3")).title, QStringLiteral("New"));
    EXPECT_EQ(scan.V1(QStringLiteral("a.mp3")).noTag, 0);
    EXPECT_EQ(scan.V2(QStringLiteral("a.mp3")).album, QStringLiteral("Album"));
    EXPECT_EQ(scan.V2(QStringLiteral("a.mp3")).mpeg->headerPosition, QStringLiteral("%1 bytes").arg(tag.size()));
    EXPECT_EQ(scan.V2(QStringLiteral("b.mp3")).album, QString());
}
