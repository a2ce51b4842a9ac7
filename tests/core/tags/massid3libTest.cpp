/*
 * Checks the ID3v1 reader and writers in massid3lib against real files in a temporary folder. Most
 * write checks compare a hex dump of the whole file with the expected bytes, so any change outside
 * the edited field shows up. The operations table runs every writer, EnsureID3v1Tag,
 * RemoveID3v1Tag and CleanID3v1Tag once, for the rules that must hold for all of them. Those rules
 * are: paths not ending in .mp3 are left alone, a missing file throws a FileError with its cause,
 * a file without a tag gains one, and an unreadable file is refused. The offsets used follow the
 * 128-byte tag: title at 3, artist 33, album 63, year 93, comment 97, a marker byte at 125, track
 * 126 and genre 127.
 */
#include "tags/massid3lib.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"
#include "model/FileError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fixture::Id3v1Fields;
using fixture::Id3v1Tag;

// Filler audio with no "TAG" in it, so a tag is only found where a case puts one.
const QByteArray audio = QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(2000, '\x55');

class massid3libTest : public ::testing::Test {
protected:
    // The name defaults to song.mp3, so repeated calls overwrite the same file unless a case
    // passes its own name.
    QString Write(const QByteArray& bytes, const QString& name = "song.mp3")
    {
        const QString path = dir.filePath(name);
        fixture::WriteFile(path, bytes);
        return path;
    }
    // ReadID3v1Tag fills the record it is given; the copy returned is what the tests inspect.
    static structID3v11 Read(const QString& path)
    {
        structID3v11 record;
        massid3lib::ReadID3v1Tag(record, path);
        return record;
    }
    QTemporaryDir dir;
};

// The empty record is not all blank: the track reads "0", the genre "Other" and noTag is 1.
void ExpectEmpty(const structID3v11& r)
{
    EXPECT_EQ(r.title, "");
    EXPECT_EQ(r.artist, "");
    EXPECT_EQ(r.album, "");
    EXPECT_EQ(r.year, "");
    EXPECT_EQ(r.comment, "");
    EXPECT_EQ(r.track, "0");
    EXPECT_EQ(r.genre, "Other");
    EXPECT_EQ(r.noTag, 1);
}

// Each operation once, for the tests that must hold for all of them.
const struct Operation {
    const char* name;
    // Wrapped in std::function so writers with different argument lists fit one table, each with a
    // fixed value.
    std::function<void(const QString&)> run;
} operations[] = {
    {"EnsureID3v1Tag", [](const QString& p) { massid3lib::EnsureID3v1Tag(p); }},
    {"WriteID3v1Title", [](const QString& p) { massid3lib::WriteID3v1Title(p, "Title"); }},
    {"WriteID3v1Artist", [](const QString& p) { massid3lib::WriteID3v1Artist(p, "Artist"); }},
    {"WriteID3v1Album", [](const QString& p) { massid3lib::WriteID3v1Album(p, "Album"); }},
    {"WriteID3v1Year", [](const QString& p) { massid3lib::WriteID3v1Year(p, "1999"); }},
    {"WriteID3v1Comment", [](const QString& p) { massid3lib::WriteID3v1Comment(p, "Note"); }},
    {"WriteID3v1Track", [](const QString& p) { massid3lib::WriteID3v1Track(p, 9); }},
    {"WriteID3v1Genre", [](const QString& p) { massid3lib::WriteID3v1Genre(p, 17); }},
    {"RemoveID3v1Tag", [](const QString& p) { massid3lib::RemoveID3v1Tag(p); }},
    {"CleanID3v1Tag", [](const QString& p) { massid3lib::CleanID3v1Tag(p); }},
};

}  // namespace

TEST_F(massid3libTest, ReadsTheFieldsOfATag)
{
    const struct {
        const char* name;
        Id3v1Fields tag;
        // The fields in order are title, artist, album, year, comment, track and genre. A track of
        // -1 builds an ID3v1.0 tag with no marker byte. Genres 200 and 255 read as "Other", as
        // does 12.
        structID3v11 expected;
    } cases[] = {
        {"all fields", {"Title", "Artist", "Album", "1999", "Comment", 7, 17},
         {"Title", "Artist", "Album", "1999", "Comment", "7", "Rock"}},
        {"full widths", {QByteArray(30, 'T'), QByteArray(30, 'A'), QByteArray(30, 'B'), "2024", QByteArray(28, 'C'), 255, 147},
         {QString(30, 'T'), QString(30, 'A'), QString(30, 'B'), "2024", QString(28, 'C'), "255", "Synthpop"}},
        {"genre 255", {"x", {}, {}, {}, {}, 0, 255}, {"x", "", "", "", "", "0", "Other"}},
        {"genre 200", {"x", {}, {}, {}, {}, 0, 200}, {"x", "", "", "", "", "0", "Other"}},
        {"genre 0", {"x", {}, {}, {}, {}, 0, 0}, {"x", "", "", "", "", "0", "Blues"}},
        {"zero byte inside a field reads as a space", {QByteArray("abc\0def", 7), {}, {}, {}, {}, 1, 12},
         {"abc def", "", "", "", "", "1", "Other"}},
        {"trailing white space trimmed, leading kept", {"  Song \t ", "Band   ", {}, "99  ", " c ", 2, 12},
         {"  Song", "Band", "", "99", " c", "2", "Other"}},
        {"ISO-8859-1 bytes", {"Caf\xE9 \xD8rsted", "Motörhead", {}, {}, "\xA9 2001", 3, 12},
         {"Café Ørsted", QString::fromLatin1("Mot\xC3\xB6rhead"), "", "", "© 2001", "3", "Other"}},
        {"ID3v1.0: comment of 30 bytes, its last byte read as the track",
         {"t", {}, {}, {}, "0123456789012345678901234567AZ", -1, 12}, {"t", "", "", "", "0123456789012345678901234567", "90", "Other"}},
        {"empty tag", {{}, {}, {}, {}, {}, 0, 12}, {"", "", "", "", "", "0", "Other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tag always sits at the very end of a .mp3 file, so noTag must come out 0.
        const structID3v11 r = Read(Write(audio + Id3v1Tag(c.tag)));
        EXPECT_EQ(r.title, c.expected.title);
        EXPECT_EQ(r.artist, c.expected.artist);
        EXPECT_EQ(r.album, c.expected.album);
        EXPECT_EQ(r.year, c.expected.year);
        EXPECT_EQ(r.comment, c.expected.comment);
        EXPECT_EQ(r.track, c.expected.track);
        EXPECT_EQ(r.genre, c.expected.genre);
        EXPECT_EQ(r.noTag, 0);
    }
}

TEST_F(massid3libTest, FilesWithoutATagReadAsTheEmptyRecord)
{
    const QByteArray tag = Id3v1Tag({"Title", {}, {}, {}, {}, 5, 17});
    const struct { const char* name; QByteArray bytes; const char* file; } cases[] = {
        {"audio only", audio, "a.mp3"},
        {"tag not at the very end", audio + tag + "x", "b.mp3"},
        {"zero-length file", {}, "c.mp3"},
        {"shorter than a tag", tag.left(100), "d.mp3"},
        {"one byte short of a tag", tag.mid(1), "e.mp3"},
        {"not an MP3 path", audio + tag, "f.txt"},
        {"MP3 path without extension dot", audio + tag, "fmp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every member starts as "old", so the check proves a failed read resets each member
        // rather than leaving it as it was.
        structID3v11 record{"old", "old", "old", "old", "old", "9", "Rock", 0};
        massid3lib::ReadID3v1Tag(record, Write(c.bytes, c.file));
        ExpectEmpty(record);
    }
}

TEST_F(massid3libTest, MatchesTheExtensionInAnyLetterCase)
{
    // Each spelling gets its own file name, so a miss cannot be covered by an earlier file.
    for (const char* name : {"a.mp3", "b.Mp3", "c.mP3", "d.MP3"})
        EXPECT_EQ(Read(Write(audio + Id3v1Tag({"t", {}, {}, {}, {}, 1, 12}), name)).noTag, 0) << name;
}

TEST_F(massid3libTest, ReadsThroughAnOpenFile)
{
    const CReadOnlyFile file(Write(audio + Id3v1Tag({"Open", {}, {}, {}, {}, 4, 13})));
    structID3v11 record;
    // The overload taking an open file returns the record it filled, so its fields can be read off
    // the call.
    EXPECT_EQ(massid3lib::ReadID3v1Tag(record, file).title, "Open");
    EXPECT_EQ(record.genre, "Pop");
}

TEST_F(massid3libTest, SetEmptyTouchesOnlyTheTagMembers)
{
    structszMpgHeader mpeg;
    // The mpeg pointer is set to something real so the check can see SetEmptyID3v1 keeps it.
    structID3v11 record{"a", "b", "c", "d", "e", "5", "Rock", 0, &mpeg};
    ExpectEmpty(massid3lib::SetEmptyID3v1(record));
    EXPECT_EQ(record.mpeg, &mpeg);
}

TEST_F(massid3libTest, TextWritersStoreTheFieldAndNothingElse)
{
    // Every field starts full, so any zero padding a writer adds shows up as changed bytes.
    const QByteArray before = audio + Id3v1Tag({QByteArray(30, 't'), QByteArray(30, 'a'), QByteArray(30, 'b'),
                                                "1234", QByteArray(28, 'c'), 77, 88});
    using Writer = void (*)(const QString&, const QString&);
    const struct {
        const char* name;
        Writer write;
        QString text;
        int offset;
        QByteArray field;
    } cases[] = {
        {"title", massid3lib::WriteID3v1Title, "Song", 3, QByteArray("Song").leftJustified(30, '\0')},
        {"title of 31 characters keeps 30", massid3lib::WriteID3v1Title, QString(30, 'x') + "y", 3, QByteArray(30, 'x')},
        {"empty title", massid3lib::WriteID3v1Title, "", 3, QByteArray(30, '\0')},
        {"artist", massid3lib::WriteID3v1Artist, "Band", 33, QByteArray("Band").leftJustified(30, '\0')},
        {"album", massid3lib::WriteID3v1Album, "LP", 63, QByteArray("LP").leftJustified(30, '\0')},
        {"year", massid3lib::WriteID3v1Year, "2001", 93, "2001"},
        {"year of 5 characters keeps 4", massid3lib::WriteID3v1Year, "20015", 93, "2001"},
        {"short year", massid3lib::WriteID3v1Year, "99", 93, QByteArray("99\0\0", 4)},
        {"comment, marker byte cleared", massid3lib::WriteID3v1Comment, "Hi", 97, QByteArray("Hi").leftJustified(29, '\0')},
        {"comment of 30 characters keeps 28", massid3lib::WriteID3v1Comment, QString(30, 'k'), 97, QByteArray(28, 'k') + '\0'},
        {"Latin-1 letters", massid3lib::WriteID3v1Title, "Café Ørsted", 3, QByteArray("Caf\xE9 \xD8rsted").leftJustified(30, '\0')},
        {"outside Latin-1 becomes ?", massid3lib::WriteID3v1Title, "Ωmega – 東京", 3, QByteArray("?mega ? ??").leftJustified(30, '\0')},
        {"a character beyond 16 bits is one ?", massid3lib::WriteID3v1Title, "a\U0001F600b", 3, QByteArray("a?b").leftJustified(30, '\0')},
        {"separate accent composed", massid3lib::WriteID3v1Title, "Cafe\u0301", 3, QByteArray("Caf\xE9").leftJustified(30, '\0')},
        {"limit counts characters", massid3lib::WriteID3v1Title, QString(29, 'x') + "éé", 3, QByteArray(29, 'x') + '\xE9'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(before);
        c.write(path, c.text);
        QByteArray expected = before;
        // Only the field's own bytes may differ from the original file.
        expected.replace(audio.size() + c.offset, c.field.size(), c.field);
        EXPECT_EQ(fixture::ReadFile(path).toHex(), expected.toHex());
    }
}

TEST_F(massid3libTest, TextRoundTrip)
{
    const QString path = Write(audio + Id3v1Tag({{}, {}, {}, {}, {}, 0, 12}));
    const QString latin1 = QString::fromLatin1("\xC0\xE9\xFF \xA1\xBF\xB5 \xDF\xF7");
    massid3lib::WriteID3v1Title(path, latin1);
    massid3lib::WriteID3v1Artist(path, "Sigur Rós – Ágætis");
    const structID3v11 r = Read(path);
    EXPECT_EQ(r.title, latin1);
    // The en dash is outside Latin-1, so it reads back as '?' while the Icelandic letters survive.
    EXPECT_EQ(r.artist, "Sigur Rós ? Ágætis");
}

TEST_F(massid3libTest, CommentIntoAnId3v10TagMakesTheOldByte126TheTrack)
{
    const QString path = Write(audio + Id3v1Tag({"t", {}, {}, {}, QByteArray(29, 'c') + 'A', -1, 12}));
    // In an ID3v1.0 tag byte 126 holds the last comment character, here 'A', so it already reads
    // as track 65.
    ASSERT_EQ(Read(path).track, "65");
    massid3lib::WriteID3v1Comment(path, "new");
    const QByteArray bytes = fixture::ReadFile(path);
    // Writing a comment clears the marker byte, turning the tag into ID3v1.1; the 'A' stays behind
    // as track 65.
    EXPECT_EQ(bytes[bytes.size() - 3], '\0');
    const structID3v11 r = Read(path);
    EXPECT_EQ(r.comment, "new");
    EXPECT_EQ(r.track, "65");
}

TEST_F(massid3libTest, TrackWriter)
{
    // Numbers outside 0..255 store 0 rather than wrapping: 256 and 1000 give 0, not 0 and 232.
    const struct { int number; quint8 stored; } cases[] = {{7, 7}, {0, 0}, {255, 255}, {256, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // An ID3v1.0 tag: the marker byte holds a comment character.
        const QByteArray before = audio + Id3v1Tag({"t", {}, {}, {}, QByteArray(30, 'c'), -1, 17});
        const QString path = Write(before);
        massid3lib::WriteID3v1Track(path, c.number);
        QByteArray expected = before;
        // The marker byte is cleared whatever number is written, since the track byte means
        // nothing without it.
        expected[expected.size() - 3] = '\0';
        expected[expected.size() - 2] = char(c.stored);
        EXPECT_EQ(fixture::ReadFile(path).toHex(), expected.toHex());
    }
}

TEST_F(massid3libTest, GenreWriter)
{
    // Only 0..255 are written. Out-of-range numbers return false and leave the file as it was.
    const struct { int number; bool written; } cases[] = {{17, true}, {0, true}, {255, true}, {-1, false}, {256, false}, {-2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const QByteArray before = audio + Id3v1Tag({"t", {}, {}, {}, {}, 3, 12});
        const QString path = Write(before);
        EXPECT_EQ(massid3lib::WriteID3v1Genre(path, c.number), c.written);
        QByteArray expected = before;
        if (c.written)
            expected[expected.size() - 1] = char(c.number);
        EXPECT_EQ(fixture::ReadFile(path).toHex(), expected.toHex());
    }
}

TEST_F(massid3libTest, EnsureAddsExactlyOneEmptyTag)
{
    for (const QByteArray& start : {audio, QByteArray(), QByteArray("TA")}) {
        const QString path = Write(start);
        massid3lib::EnsureID3v1Tag(path);
        // The new empty tag is "TAG", 124 zero bytes and genre 12. The start "TA" is not taken for
        // a tag, so it stays and the tag follows it.
        QByteArray expected = start + "TAG" + QByteArray(124, '\0') + '\x0C';
        EXPECT_EQ(fixture::ReadFile(path).toHex(), expected.toHex());
        // A second call must find the tag it just added and append nothing.
        massid3lib::EnsureID3v1Tag(path);
        EXPECT_EQ(fixture::ReadFile(path).toHex(), expected.toHex()) << "second call";
    }
    // A file that already has a tag, even one with an unusual genre 200, is left byte for byte.
    const QByteArray tagged = audio + Id3v1Tag({"Keep", {}, {}, {}, {}, 9, 200});
    const QString path = Write(tagged);
    massid3lib::EnsureID3v1Tag(path);
    EXPECT_EQ(fixture::ReadFile(path), tagged);
}

TEST_F(massid3libTest, WritersGiveAFileWithoutATagANewOneInsteadOfOverwritingAudio)
{
    const QString path = Write(audio);
    massid3lib::WriteID3v1Title(path, "New");
    const QByteArray bytes = fixture::ReadFile(path);
    // The title lands in a new 128-byte tag after the audio; the last 128 audio bytes are not
    // taken over as a tag.
    ASSERT_EQ(bytes.size(), audio.size() + 128);
    EXPECT_EQ(bytes.left(audio.size()), audio);
    const structID3v11 r = Read(path);
    EXPECT_EQ(r.title, "New");
    // The other fields of the new tag are empty, so the genre reads as "Other".
    EXPECT_EQ(r.genre, "Other");
    EXPECT_EQ(r.noTag, 0);

    for (const Operation& op : operations) {
        // Only the Write… operations are checked here, each on a fresh untagged copy.
        if (QByteArray(op.name).startsWith("Write")) {
            const QString other = Write(audio, "other.mp3");
            op.run(other);
            const QByteArray written = fixture::ReadFile(other);
            EXPECT_EQ(written.size(), audio.size() + 128) << op.name;
            EXPECT_TRUE(written.startsWith(audio + "TAG")) << op.name;
        }
    }
}

TEST_F(massid3libTest, OtherPathsAreNeverOpened)
{
    const QByteArray bytes = audio + Id3v1Tag({"t", {}, {}, {}, QByteArray(30, 'c'), -1, 12});
    const QString existing = Write(bytes, "notes.txt");
    const QString missing = dir.filePath("missing.txt");
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        // A path without the .mp3 extension neither throws nor is touched, even when the file does
        // not exist.
        EXPECT_NO_THROW(op.run(missing));
        EXPECT_NO_THROW(op.run(existing));
        EXPECT_EQ(fixture::ReadFile(existing), bytes);
    }
    EXPECT_FALSE(QFile::exists(missing));
    // Reading such a path gives the empty record instead of an error.
    ExpectEmpty(Read(missing));
}

TEST_F(massid3libTest, RemoveCutsOnlyTheLastTag)
{
    const QByteArray first = Id3v1Tag({"first", {}, {}, {}, {}, 1, 1});
    const QByteArray second = Id3v1Tag({"second", {}, {}, {}, {}, 2, 2});
    const struct { const char* name; QByteArray before; QByteArray after; } cases[] = {
        {"one tag", audio + first, audio},
        {"stacked tags", audio + first + second, audio + first},
        {"no tag", audio, audio},
        {"tag only", first, {}},
        {"shorter than a tag", first.left(127), first.left(127)},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.before);
        // Only the last 128 bytes go, so with stacked tags the earlier one remains.
        massid3lib::RemoveID3v1Tag(path);
        EXPECT_EQ(fixture::ReadFile(path).toHex(), c.after.toHex());
    }
}

TEST_F(massid3libTest, CleanZeroesWhatFollowsEachText)
{
    auto tag = [](const Id3v1Fields& f) { return Id3v1Tag(f); };
    const struct { const char* name; QByteArray before; QByteArray after; } cases[] = {
        {"bytes behind a zero byte", tag({QByteArray("abc\0def", 7), QByteArray("x\0y", 3), {}, QByteArray("1\0002", 3), QByteArray("c\0d", 3), 4, 5}),
         tag({"abc", "x", {}, "1", "c", 4, 5})},
        {"trailing white space", tag({"Song   ", "Band\t", "LP \r\n", "99  ", "note ", 4, 5}),
         tag({"Song", "Band", "LP", "99", "note", 4, 5})},
        {"ID3v1.0 comment of 30 bytes: 28 kept, 30th becomes the track",
         tag({"t", {}, {}, {}, "0123456789012345678901234567AZ", -1, 9}),
         tag({"t", {}, {}, {}, "0123456789012345678901234567", 'Z', 9})},
        {"ID3v1.0 comment of 29 bytes", tag({"t", {}, {}, {}, QByteArray(29, 'q'), -1, 9}),
         tag({"t", {}, {}, {}, QByteArray(28, 'q'), 0, 9})},
        {"clean tag unchanged", tag({"Clean", "Tag", "LP", "2000", "Note", 12, 13}), tag({"Clean", "Tag", "LP", "2000", "Note", 12, 13})},
        {"full fields unchanged", tag({QByteArray(30, 'a'), QByteArray(30, 'b'), QByteArray(30, 'c'), "1999", QByteArray(28, 'd'), 255, 255}),
         tag({QByteArray(30, 'a'), QByteArray(30, 'b'), QByteArray(30, 'c'), "1999", QByteArray(28, 'd'), 255, 255})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(audio + c.before);
        massid3lib::CleanID3v1Tag(path);
        EXPECT_EQ(fixture::ReadFile(path).toHex(), (audio + c.after).toHex());
    }
    // Without a tag, cleaning changes nothing; it does not add a tag the way the writers do.
    const QString untagged = Write(audio);
    massid3lib::CleanID3v1Tag(untagged);
    EXPECT_EQ(fixture::ReadFile(untagged), audio);
}

TEST_F(massid3libTest, FileErrorsCarryTheirCause)
{
    const QString missing = dir.filePath("missing.mp3");
    // A missing .mp3 path must fail with fileNotFound and name that path; the writers do not
    // create it.
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        try {
            op.run(missing);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.cause(), FileCause::fileNotFound);
            EXPECT_EQ(e.path(), missing);
        }
    }
    EXPECT_FALSE(QFile::exists(missing));
    try {
        Read(missing);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.cause(), FileCause::fileNotFound);
    }
    // A folder with an .mp3 name cannot be opened as a file, so reading it and writing to it both
    // throw.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mp3"));
    EXPECT_THROW(Read(dir.filePath("folder.mp3")), FileError);
    EXPECT_THROW(massid3lib::WriteID3v1Title(dir.filePath("folder.mp3"), "x"), FileError);
}

// Run without privileges, since root reads and writes whatever the
// permission bits say; the folder lets everyone in, so only the file's own
// bits keep the user out.
TEST_F(massid3libTest, UnreadableFileIsAnAccessError)
{
    const QByteArray bytes = audio + Id3v1Tag({"t", {}, {}, {}, {}, 1, 1});
    const QString path = Write(bytes);
    // The folder is opened to everyone, so the only thing in the way is the file's own permission
    // bits.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    const auto deniedOrNot = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const FileError& e) {
            // Any other cause counts as wrong, just like no error at all.
            return e.cause() == FileCause::accessDenied ? 0 : 1;
        }
        return 1;
    };
    const int wrong = fixture::RunWithoutPrivileges([&] {
        int count = deniedOrNot([&] { Read(path); });
        for (const Operation& op : operations)
            count += deniedOrNot([&] { op.run(path); });
        return count;
    });
    // The value 100 is what the message names for privileges that could not be dropped.
    EXPECT_EQ(wrong, 0) << "operations not refused with accessDenied (100: could not drop privileges)";
    // Permissions are put back so the bytes can be compared and the temporary folder removed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(fixture::ReadFile(path), bytes);
}

TEST_F(massid3libTest, WritersMakeAReadOnlyFileWritable)
{
    const QString path = Write(audio + Id3v1Tag({"old", {}, {}, {}, {}, 1, 1}));
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    massid3lib::WriteID3v1Title(path, "new");
    // The ReadUser and WriteUser bits are masked out of the check, so only the owner, group and
    // other bits are compared: the writer adds WriteOwner and nothing more.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), readOnly | QFile::WriteOwner);
    EXPECT_EQ(Read(path).title, "new");
}
