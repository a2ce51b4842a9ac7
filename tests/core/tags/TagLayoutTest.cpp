/*
 * Checks how the tag layout code measures the ID3v2 tag at the front of a file and the tags at its
 * end (ID3v1, Lyrics3 v1 and v2, APE, MusicMatch). Each case writes its bytes to a new file in a
 * temporary folder and runs PrependedTagSize or FindAppendedTags on it through a CReadOnlyFile.
 * The fixture tags are built once and glued behind filler audio in different orders and
 * combinations. Broken copies of them must be passed over while the intact tags around them are
 * still found.
 */
#include "tags/TagLayout.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Four fixed bytes then 3000 filler bytes, so no tag marker can turn up inside the audio.
const QByteArray audio = QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(3000, '\x55');

// Builds the 10-byte header: 3 marker bytes, major version, a zero revision, flags and the 4-byte
// synchsafe size, which leaves the tag body out.
QByteArray Id3v2Header(char major, char flags, quint32 size)
{
    return QByteArray("ID3", 3) + major + '\0' + flags + fixture::Synchsafe(size);
}

class TagLayoutTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes)
    {
        // The running count gives each call its own file (f1.mp3, f2.mp3, …), so a case never
        // reads bytes an earlier case wrote.
        const QString path = dir.filePath(QString("f%1.mp3").arg(++count));
        fixture::WriteFile(path, bytes);
        return path;
    }
    qint64 Prepended(const QByteArray& bytes) { return PrependedTagSize(CReadOnlyFile(Write(bytes))); }
    AppendedTags Appended(const QByteArray& bytes) { return FindAppendedTags(CReadOnlyFile(Write(bytes))); }

    QTemporaryDir dir;
    int count = 0;
};

// Putting all five sizes in one string means a mismatch prints every size together instead of one
// field at a time.
std::string Describe(const AppendedTags& t)
{
    return "id3v1 " + std::to_string(t.id3v1) + ", lyrics3v1 " + std::to_string(t.lyrics3v1) + ", lyrics3v2 "
         + std::to_string(t.lyrics3v2) + ", ape " + std::to_string(t.ape) + ", musicMatch "
         + std::to_string(t.musicMatch);
}

void ExpectTags(const AppendedTags& found, const AppendedTags& expected)
{
    EXPECT_EQ(Describe(found), Describe(expected));
}

// Each tag is built once and reused, so every test compares against the same sizes.
const QByteArray id3v1 = fixture::Id3v1Tag({"Title", "Artist", {}, {}, {}, 1, 17});
const QByteArray lyrics3v1 = fixture::Lyrics3v1Tag("[00:01]Line one\r\n[00:05]Line two");
const QByteArray lyrics3v2 = fixture::Lyrics3v2Tag({{"IND", "10"}, {"LYR", "[00:01]Line one\r\n"}, {"ETT", "Title"}});
const QByteArray apeV1 = fixture::ApeTag(1000, {{"Title", "Song"}, {"Artist", "Band"}});
const QByteArray apeV2 = fixture::ApeTag(2000, {{"Title", "Song"}, {"Album", "LP"}});
const QByteArray musicMatch = fixture::MusicMatchTag({.image = QByteArray(500, '\x11'), .tagOffset = 7});

}  // namespace

TEST_F(TagLayoutTest, PrependedTagSize)
{
    struct Case { const char* name; QByteArray bytes; qint64 expected; };
    // A v2.3 tag of 200 bytes gives 10 + 200 = 210. In v2.4 the 0x10 flag adds a 10-byte footer,
    // so 10 + 100 + 10 = 120. v2.3 does not count that flag. Sizes that run past the end are cut
    // to the file length.
    const Case cases[] = {
        {"v2.3 tag", Id3v2Header(3, 0, 200) + QByteArray(200, 0) + audio, 210},
        {"v2.2 tag", Id3v2Header(2, 0, 50) + QByteArray(50, 0) + audio, 60},
        {"v2.4 with footer", Id3v2Header(4, 0x10, 100) + QByteArray(110, 0) + audio, 120},
        {"v2.3 ignores the footer flag", Id3v2Header(3, 0x10, 100) + QByteArray(100, 0) + audio, 110},
        {"largest size, clamped", Id3v2Header(4, 0, 0x0FFFFFFF) + audio, 10 + audio.size()},
        {"beyond the file, clamped", Id3v2Header(3, 0, 5000) + audio, 10 + audio.size()},
        {"footer beyond the file, clamped", Id3v2Header(4, 0x10, 100) + QByteArray(100, 0), 110},
        {"no tag", audio, 0},
        {"version 5", Id3v2Header(5, 0, 20) + audio, 0},
        {"version 1", Id3v2Header(1, 0, 20) + audio, 0},
        {"size byte >= 0x80", [] { QByteArray h = Id3v2Header(3, 0, 20); h[9] = char(0x94); return h; }() + audio, 0},
        {"header only", Id3v2Header(3, 0, 0), 10},
        {"truncated header", Id3v2Header(3, 0, 0).left(9), 0},
        {"empty", QByteArray(), 0},
    };
    // The case name goes into the message because the loop shares one test and a failure must say
    // which row broke.
    for (const Case& c : cases)
        EXPECT_EQ(Prepended(c.bytes), c.expected) << c.name;
}

TEST_F(TagLayoutTest, FindsEveryCombinationOfAppendedTags)
{
    // An ID3v2 tag and audio come first, so the appended tags are never the whole file.
    const QByteArray front = Id3v2Header(3, 0, 100) + QByteArray(100, '\0') + audio;
    // 2 × 3 × 3 × 2 = 36 layouts, always in the order MusicMatch, APE, Lyrics3, ID3v1, with at
    // most one Lyrics3 version at a time.
    for (const QByteArray& mm : {QByteArray(), musicMatch})
        for (const QByteArray& ape : {QByteArray(), apeV1, apeV2})
            for (int lyrics = 0; lyrics < 3; ++lyrics)
                for (const QByteArray& v1 : {QByteArray(), id3v1}) {
                    const QByteArray l1 = lyrics == 1 ? lyrics3v1 : QByteArray();
                    const QByteArray l2 = lyrics == 2 ? lyrics3v2 : QByteArray();
                    AppendedTags expected;
                    expected.id3v1 = v1.size();
                    expected.lyrics3v1 = l1.size();
                    expected.lyrics3v2 = l2.size();
                    expected.ape = ape.size();
                    expected.musicMatch = mm.size();
                    SCOPED_TRACE(Describe(expected));
                    // An absent tag is an empty array, so it adds nothing to the file and its
                    // expected size is 0.
                    const AppendedTags found = Appended(front + mm + ape + l1 + l2 + v1);
                    ExpectTags(found, expected);
                    EXPECT_EQ(found.total(), mm.size() + ape.size() + l1.size() + l2.size() + v1.size());
                    EXPECT_EQ(found.hasLyrics3(), lyrics != 0);
                }
}

TEST_F(TagLayoutTest, TakesTheAppendedTagsInAnyOrder)
{
    // The designated initializers leave the other members at their defaults, which Describe then
    // expects to be 0.
    ExpectTags(Appended(audio + lyrics3v2 + apeV2 + id3v1),
               {.id3v1 = 128, .lyrics3v2 = lyrics3v2.size(), .ape = apeV2.size()});
    ExpectTags(Appended(audio + apeV1 + musicMatch), {.ape = apeV1.size(), .musicMatch = musicMatch.size()});
    // A lone 128-byte ID3v1 tag with nothing before it is still found.
    ExpectTags(Appended(id3v1), {.id3v1 = 128});
    ExpectTags(Appended(lyrics3v2 + id3v1), {.id3v1 = 128, .lyrics3v2 = lyrics3v2.size()});
}

TEST_F(TagLayoutTest, MusicMatchLayouts)
{
    using fixture::MusicMatchParts;
    const struct { const char* name; MusicMatchParts parts; } cases[] = {
        {"defaults", {}},
        {"no header", {.header = false}},
        {"image", {.imageExtension = "jpg ", .image = QByteArray(20000, '\xD8')}},
        {"offsets where the tag now stands", {.tagOffset = quint32(audio.size())}},
        {"offsets far off", {.tagOffset = 0x7FFF0000}},
        {"small metadata", {.metadata = QByteArray(12, 'm')}},
        {"no metadata", {.metadata = {}}},
        {"sync text inside the metadata", {.metadata = QByteArray(3000, 'm') + "18273645" + QByteArray(3000, 'm')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray tag = fixture::MusicMatchTag(c.parts);
        // An ID3v1 tag follows every variant, so the MusicMatch tag must be measured from its
        // place in front of that tag.
        ExpectTags(Appended(audio + tag + id3v1), {.id3v1 = 128, .musicMatch = tag.size()});
    }
}

TEST_F(TagLayoutTest, BrokenOrTruncatedTagsAreNotThere)
{
    // A negative position counts back from the end, so -15 is the first byte of the 15-byte
    // Lyrics3 v2 trailer (6 size digits and "LYRICS200").
    auto replaced = [](QByteArray bytes, qsizetype pos, const QByteArray& with) {
        return bytes.replace(pos < 0 ? bytes.size() + pos : pos, with.size(), with);
    };
    const QByteArray mmNoHeader = fixture::MusicMatchTag({.header = false});
    // The Lyrics3 v2 size is right at lyrics3v2.size() − 15, so −16 and −14 are one off. The APE
    // footer is the last 32 bytes, and its size counts the footer but not the header, so
    // apeV2.size() − 32 is right and a value of 31 is below the footer. Each row is judged only by
    // its name.
    const struct { const char* name; QByteArray tag; } cases[] = {
        {"Lyrics3 v2 size beyond the file", replaced(lyrics3v2, -15, "999999")},
        {"Lyrics3 v2 size one short", replaced(lyrics3v2, -15, QByteArray::number(lyrics3v2.size() - 16).rightJustified(6, '0'))},
        {"Lyrics3 v2 size one long", replaced(lyrics3v2, -15, QByteArray::number(lyrics3v2.size() - 14).rightJustified(6, '0'))},
        {"Lyrics3 v2 size not digits", replaced(lyrics3v2, -15, "00 06a")},
        {"Lyrics3 v2 start cut off", lyrics3v2.mid(1)},
        {"Lyrics3 v2 trailer only", "000000LYRICS200"},
        {"Lyrics3 v1 without its start", lyrics3v1.mid(1)},
        {"Lyrics3 v1 lyrics over 5100 bytes", fixture::Lyrics3v1Tag(QByteArray(5101, 'l'))},
        {"APE size beyond the file", replaced(apeV1, -20, "\xFF\xFF\xFF\x7F")},
        {"APE size below its footer", replaced(apeV1, -20, QByteArray("\x1F\0\0\0", 4))},
        {"APE size one long", replaced(apeV2, -20, QByteArray(1, char(apeV2.size() - 32 + 1)))},
        {"APE v2 header missing", apeV2.mid(32)},
        {"APE unknown version", replaced(apeV1, -24, QByteArray("\xB8\x0B\0\0", 4))},
        {"APE header at the end", apeV2.left(32)},
        {"APE footer flagged as a header", replaced(apeV1, -12, QByteArray("\0\0\0\x20", 4))},
        {"MusicMatch footer only", mmNoHeader.right(48)},
        {"MusicMatch image offset inconsistent", replaced(mmNoHeader, -68 + 4, "\x01\x02\x03\x04")},
        {"MusicMatch metadata offset inconsistent", replaced(mmNoHeader, -68 + 16, "\x01")},
        {"MusicMatch image size wrong", replaced(mmNoHeader, 4, "\x09")},
        {"MusicMatch unused bytes not zero", replaced(mmNoHeader, 8, "u")},
        {"MusicMatch version section lost", replaced(mmNoHeader, 12, "x")},
        {"MusicMatch version text missing", replaced(mmNoHeader, -16, "v.00")},
        {"MusicMatch start cut off", mmNoHeader.mid(12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The broken tag fits the file in every case, so a size that is
        // believed shows up; the intact tags around it are still found.
        ExpectTags(Appended(audio + c.tag), {});
        ExpectTags(Appended(audio + c.tag + lyrics3v2 + id3v1), {.id3v1 = 128, .lyrics3v2 = lyrics3v2.size()});
        // The broken tag as the whole file checks that nothing before it is needed to turn it
        // down.
        ExpectTags(Appended(c.tag), {});
    }
}

TEST_F(TagLayoutTest, Lyrics3v1LimitAndNearestStart)
{
    const QByteArray longest = fixture::Lyrics3v1Tag(QByteArray(5100, 'l'));
    // 5100 lyrics bytes are the most that are accepted; the 5101 case above is refused.
    ExpectTags(Appended(audio + longest + id3v1), {.id3v1 = 128, .lyrics3v1 = longest.size()});
    // Audio that happens to hold "LYRICSBEGIN" in front of the tag stays audio.
    ExpectTags(Appended("LYRICSBEGIN" + audio.left(100) + lyrics3v1), {.lyrics3v1 = lyrics3v1.size()});
}

TEST_F(TagLayoutTest, ShortFiles)
{
    // Each file is too short to hold the whole tag its bytes begin with: id3v1.left(127) is one
    // byte short of an ID3v1 tag.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("T"), QByteArray("TAG"), QByteArray("LYRICS200"),
                                    QByteArray("APETAGEX"), id3v1.left(127)})
        ExpectTags(Appended(bytes), {});
}
