// Replace in fields on real files: the field or all seven, the ID3v1.1 rules
// (width, ISO-8859-1, track and genre that the tag can hold), the ID3v2.x
// frames kept as they are, files without a change left untouched, and the
// preview that shows the same changes.

#include "TagOpsTestSupport.h"
#include "ops/CReplaceInFields.h"

#include <fcntl.h>
#include <sys/stat.h>

using namespace tagops;

namespace {

// The audio bytes every file is built around. The tests compare whole files, so this block must
// come back byte for byte.
const QByteArray kAudio = fixture::Audio(4);

// Gives the file an old modification time, so a test sees whether it was written.
void Age(const QString& path)
{
    // Sets both access and modification time to 1000000000 seconds; AT_FDCWD lets relative paths
    // resolve from the working directory.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0);
}

// True only if stat succeeds and the modification time is still the value Age set; any write moves
// it to the present.
bool Untouched(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_mtim.tv_sec == 1000000000;
}

// A field of std::nullopt asks for the replacement in every field, as the all-field tests use it.
ReplaceRequest Request(std::optional<EditorField> field, const QString& find, const QString& replacement,
                       bool regex = false)
{
    return {field, {find, replacement, regex}};
}

class ReplaceInFieldsTest : public TagOpsTest {
protected:
    // One command object serves every row; RunAll drives ReplaceRow per row in the batch frame and
    // returns the counts.
    BatchResult Replace(TagList list, const ReplaceRequest& request)
    {
        const CReplaceInFields command(list, request);
        return RunAll(list, CReplaceInFields::Label(),
                      [&](int row, const QString&) { command.ReplaceRow(model, row); });
    }

    // Previews every listed row, from 0 to RowCount - 1 in order.
    ChangePreview Preview(TagList list, const ReplaceRequest& request)
    {
        QList<int> rows;
        for (int row = 0; row < model.RowCount(list); ++row)
            rows.append(row);
        return CReplaceInFields(list, request).Preview(model, rows);
    }
};

TEST_F(ReplaceInFieldsTest, ID3v1TitleEveryOccurrenceAndOnlyChangedFilesWritten)
{
    const QByteArray v2 = fixture::Id3v2Builder(3).Text("TIT2", "the v2 title").Build();
    // The trailing 3 and 17 are the track and genre numbers; only this title holds "the".
    const fixture::Id3v1Fields changed = {"the cat and THE hat", "the artist", {}, "1999", {}, 3, 17};
    const QString a = folder.Write(QStringLiteral("a.mp3"), v2 + kAudio + fixture::Id3v1Tag(changed));
    const QString b = folder.Write(QStringLiteral("b.mp3"), kAudio + fixture::Id3v1Tag({"nothing here", {}, {}, {}, {}, 0, 12}));
    const QString c = folder.Write(QStringLiteral("c.mp3"), kAudio);  // no ID3v1.1 tag: nothing to find
    for (const QString& path : {a, b, c})
        Age(path);
    // Read before Load and before the run, so a later equal read shows that b's bytes were left
    // alone.
    const QByteArray bBefore = ReadFile(b);
    Load({a, b, c});
    const ReplaceRequest request = Request(EditorField::title, QStringLiteral("the"), QStringLiteral("a"));

    // "THE" is replaced as well as "the", so the plain-text search ignores case here.
    const ChangePreview preview = Preview(TagList::V1, request);
    ASSERT_EQ(preview.lines.size(), 1);
    EXPECT_EQ(preview.lines[0].fileName, QStringLiteral("a.mp3"));
    EXPECT_EQ(preview.lines[0].field, QStringLiteral("Title"));
    EXPECT_EQ(preview.lines[0].Change(), QStringLiteral("the cat and THE hat -> a cat and a hat"));
    EXPECT_EQ(preview.Summary(), QStringLiteral("1 file changes"));

    const BatchResult result = Replace(TagList::V1, request);

    // All three count as succeeded even though only a changes; b and c must keep their old
    // modification time.
    EXPECT_EQ(result.succeeded, 3);
    fixture::Id3v1Fields after = changed;
    after.title = "a cat and a hat";
    EXPECT_EQ(ReadFile(a), v2 + kAudio + fixture::Id3v1Tag(after));
    EXPECT_EQ(ReadFile(b), bBefore);
    EXPECT_TRUE(Untouched(b));
    EXPECT_EQ(ReadFile(c), kAudio);
    EXPECT_TRUE(Untouched(c));
    EXPECT_EQ(V1(0).title, QStringLiteral("a cat and a hat"));
    EXPECT_EQ(V2(0).title, QStringLiteral("the v2 title"));
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Replaced 3 of 3 Files"));
    // After the run the list holds the new title, which no longer contains "the", so a second
    // preview finds nothing.
    EXPECT_EQ(Preview(TagList::V1, request).Summary(), QStringLiteral("Nothing changes"));
}

// A ID3v1.1 text is judged and shown as the tag will hold it: cut to the
// field's width, "?" for a character outside ISO-8859-1, no trailing blank.
TEST_F(ReplaceInFieldsTest, ID3v1TextsAreStoredAsWriteTagsStoresThem)
{
    struct Case {
        const char* name;
        EditorField field;
        QByteArray before;
        ReplaceRequest request;
        QString shown;  // the preview's new text and the list's text afterwards
    };
    // The title has 14 blanks; making each one "__" gives 43 characters, cut to 30 as ten groups
    // like "a__". "ö" fits ISO-8859-1 but "→" does not and becomes "?". "Album X" becomes "Album "
    // and loses its trailing blank.
    const Case cases[] = {
        {"title cut to 30", EditorField::title, "a b c d e f g h i j k l m n o",
         Request(EditorField::title, QStringLiteral(" "), QStringLiteral("__")), QStringLiteral("a__b__c__d__e__f__g__h__i__j__")},
        {"comment cut to 28", EditorField::comment, "x", Request(EditorField::comment, QStringLiteral("x"), QString(40, u'y')),
         QString(28, u'y')},
        {"year cut to 4", EditorField::year, "99", Request(EditorField::year, QStringLiteral("99"), QStringLiteral("1999-12")),
         QStringLiteral("1999")},
        {"outside ISO-8859-1", EditorField::artist, "Bjork", Request(EditorField::artist, QStringLiteral("o"), QStringLiteral("ö→")),
         QStringLiteral("Bjö?rk")},
        {"trailing blank dropped", EditorField::album, "Album X", Request(EditorField::album, QStringLiteral("X"), QStringLiteral(" ")),
         QStringLiteral("Album")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Track 5 and genre 17 stay fixed while the switch puts the starting text into the case's
        // field; the default branch covers the comment.
        fixture::Id3v1Fields before{{}, {}, {}, {}, {}, 5, 17};
        switch (c.field) {
        case EditorField::title: before.title = c.before; break;
        case EditorField::artist: before.artist = c.before; break;
        case EditorField::album: before.album = c.before; break;
        case EditorField::year: before.year = c.before; break;
        default: before.comment = c.before; break;
        }
        // Each case writes over the same file name and loads it again, so cases do not see each
        // other's results.
        const QString path = folder.Write(QStringLiteral("a.mp3"), kAudio + fixture::Id3v1Tag(before));
        Load({path});

        const ChangePreview preview = Preview(TagList::V1, c.request);
        ASSERT_EQ(preview.lines.size(), 1);
        EXPECT_EQ(preview.lines[0].newText, c.shown);

        EXPECT_EQ(Replace(TagList::V1, c.request).succeeded, 1);
        EXPECT_EQ(FieldText(V1(0), c.field), c.shown);
        // The file keeps exactly one 128-byte tag after the audio: the tag is rewritten, not
        // appended.
        EXPECT_EQ(ReadFile(path).size(), kAudio.size() + 128);
    }
}

// A track or genre the ID3v1.1 tag cannot hold fails that file, and nothing
// of it is written, not even the other fields of the same replacement.
TEST_F(ReplaceInFieldsTest, ID3v1TrackAndGenreMustFitTheTag)
{
    struct Case {
        const char* name;
        ReplaceRequest request;
        const char* status;  // the start of the status text
        int track;           // afterwards
        int genre;
    };
    // The genre 17 text matches "Rock", and "rock" finds it with regex off, so matching ignores
    // case. In the last case the regex turns the track "7" into "x7", which is no number, so the
    // title and year changes are dropped as well.
    const Case cases[] = {
        {"track to another number", Request(EditorField::track, QStringLiteral("7"), QStringLiteral("12")), "OK", 12, 17},
        {"track to nothing is 0", Request(EditorField::track, QStringLiteral("7"), QString()), "OK", 0, 17},
        {"track past 255", Request(EditorField::track, QStringLiteral("7"), QStringLiteral("300")), "ERROR: The ID3v1.1 track", 7, 17},
        {"track that is no number", Request(EditorField::track, QStringLiteral("7"), QStringLiteral("7a")), "ERROR: The ID3v1.1 track", 7, 17},
        {"genre of the table", Request(EditorField::genre, QStringLiteral("rock"), QStringLiteral("Metal"), false), "OK", 7, 9},
        {"genre to nothing is Other", Request(EditorField::genre, QStringLiteral("Rock"), QString()), "OK", 7, 12},
        {"genre outside the table", Request(EditorField::genre, QStringLiteral("Rock"), QStringLiteral("Rokk")), "ERROR: The ID3v1.1 genre", 7, 17},
        {"every field, the track failing", Request(std::nullopt, QStringLiteral("[0-9]+|Song"), QStringLiteral("x\\0"), true),
         "ERROR: The ID3v1.1 track", 7, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fixture::Id3v1Fields before{"Song", {}, {}, "2001", {}, 7, 17};
        const QByteArray bytes = kAudio + fixture::Id3v1Tag(before);
        const QString path = folder.Write(QStringLiteral("a.mp3"), bytes);
        Load({path});
        // Whether a case should fail comes from its expected status prefix alone.
        const bool fails = QByteArray(c.status).startsWith("ERROR");

        const ChangePreview preview = Preview(TagList::V1, c.request);
        EXPECT_EQ(preview.refusedFiles, fails ? 1 : 0);
        EXPECT_EQ(preview.changedFiles, fails ? 0 : 1);
        ASSERT_FALSE(preview.lines.isEmpty());
        EXPECT_EQ(preview.lines[0].problem.isEmpty(), !fails);

        const BatchResult result = Replace(TagList::V1, c.request);

        EXPECT_EQ(result.failed, fails ? 1 : 0);
        EXPECT_TRUE(Status(TagList::V1, 0).startsWith(QString::fromUtf8(c.status))) << Status(TagList::V1, 0).toStdString();
        fixture::Id3v1Fields after = before;
        after.track = c.track;
        after.genre = quint8(c.genre);
        // For failing cases the expected track and genre equal the starting ones, so this demands
        // the file exactly as it was written.
        EXPECT_EQ(ReadFile(path), kAudio + fixture::Id3v1Tag(after));
    }
}

TEST_F(ReplaceInFieldsTest, ID3v2EveryFieldKeepsOtherFramesAndTheVersion)
{
    // A version-4 tag with a UTF-16LE artist, two COMM frames, and fields with no "o" (date,
    // track, BPM) that must come through unchanged.
    const QByteArray tag = fixture::Id3v2Builder(4)
                               .Text("TIT2", "Road to Nowhere")
                               .Text("TPE1", "Oslo Orchestra", fixture::Id3Text::utf16LE)
                               .Text("TALB", "Old Roads")
                               .Text("TDRC", "2001")
                               .Frame("COMM", DescribedBody("eng", "", "Good one"))
                               .Text("TRCK", "10/10")
                               .Text("TCON", "Rock")
                               .Text("TBPM", "100")
                               .Frame("COMM", DescribedBody("eng", "note", "no change for me"))
                               .Padding(200)
                               .Build();
    const QByteArray v1 = fixture::Id3v1Tag({"Road", "Oslo", {}, {}, {}, 1, 17});
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio + v1);
    const QString plain = folder.Write(QStringLiteral("b.mp3"), kAudio + v1);  // no ID3v2.x tag
    Age(plain);
    Load({path, plain});
    const ReplaceRequest request = Request(std::nullopt, QStringLiteral("o"), QStringLiteral("0"));

    const ChangePreview preview = Preview(TagList::V2, request);
    EXPECT_EQ(preview.changedFiles, 1);
    QStringList changes;
    for (const ChangePreview::Line& line : preview.lines)
        changes.append(line.field + QStringLiteral(": ") + line.Change());
    // Capital "O" is replaced too, and the lines appear in field order; fields without an "o" get
    // no line.
    EXPECT_EQ(changes, QStringList({QStringLiteral("Title: Road to Nowhere -> R0ad t0 N0where"),
                                    QStringLiteral("Artist: Oslo Orchestra -> 0sl0 0rchestra"),
                                    QStringLiteral("Album: Old Roads -> 0ld R0ads"),
                                    QStringLiteral("Comment: Good one -> G00d 0ne"),
                                    QStringLiteral("Genre: Rock -> R0ck")}));

    EXPECT_EQ(Replace(TagList::V2, request).succeeded, 2);

    const QByteArray after = ReadFile(path);
    // Byte 3 of the header is the major version, so the 4 must survive the rewrite.
    EXPECT_EQ(after[3], '\x04');
    EXPECT_EQ(PlainFrames(after, "TIT2"), QList<QByteArray>{TextBody({"R0ad t0 N0where"})});
    EXPECT_EQ(PlainFrames(after, "TPE1"), QList<QByteArray>{TextBody({"0sl0 0rchestra"})});
    EXPECT_EQ(PlainFrames(after, "TALB"), QList<QByteArray>{TextBody({"0ld R0ads"})});
    EXPECT_EQ(PlainFrames(after, "TCON"), QList<QByteArray>{TextBody({"R0ck"})});
    for (const char* id : {"TDRC", "TRCK", "TBPM"})
        EXPECT_EQ(PlainFrames(after, id), PlainFrames(tag, id)) << id;
    // The untouched "note" comment stays first; the changed comment with the empty description now
    // comes last, with language "XXX".
    EXPECT_EQ(PlainFrames(after, "COMM"), QList<QByteArray>({DescribedBody("eng", "note", "no change for me"),
                                                             DescribedBody("XXX", "", "G00d 0ne")}));
    // Everything after the rewritten tag must still be the same audio and ID3v1.1 tag.
    EXPECT_EQ(after.mid(fixture::TagEnd(after)), kAudio + v1);
    EXPECT_EQ(V2(0).comment, QStringLiteral("G00d 0ne"));
    EXPECT_EQ(ReadFile(plain), kAudio + v1);
    EXPECT_TRUE(Untouched(plain));
}

TEST_F(ReplaceInFieldsTest, PreviewShowsTheFirst200ChangesAndCountsAll)
{
    // Thirty files with seven "x" fields each give 210 changes. The first 200 lines cover 28 files
    // (196 lines) plus four of f28's, so f28 holds the last line shown.
    QStringList paths;
    for (int i = 0; i < 30; ++i) {
        QByteArray tag = fixture::Id3v2Builder(3)
                             .Text("TIT2", "x").Text("TPE1", "x").Text("TALB", "x").Text("TYER", "x")
                             .Frame("COMM", DescribedBody("eng", "", "x")).Text("TRCK", "x").Text("TCON", "x")
                             .Build();
        // The two-digit zero padding keeps the file names in the same order as the rows.
        paths.append(folder.Write(QStringLiteral("f%1.mp3").arg(i, 2, 10, QLatin1Char('0')), tag + kAudio));
    }
    Load(paths);

    const ChangePreview preview = Preview(TagList::V2, Request(std::nullopt, QStringLiteral("x"), QStringLiteral("y")));

    EXPECT_EQ(preview.lines.size(), previewLineLimit);
    EXPECT_EQ(preview.changes, 210);
    EXPECT_EQ(preview.changedFiles, 30);
    EXPECT_EQ(preview.lines.last().fileName, QStringLiteral("f28.mp3"));
    EXPECT_EQ(preview.Summary(), QStringLiteral("30 files change"));
}

// "(S" leaves a group unclosed, so the replacer is invalid. The preview then plans no line, and
// the run still counts the file as succeeded without changing a byte of it.
TEST_F(ReplaceInFieldsTest, InvalidExpressionPlansNothing)
{
    const QString path = folder.Write(QStringLiteral("a.mp3"), kAudio + fixture::Id3v1Tag({"Song", {}, {}, {}, {}, 0, 12}));
    Load({path});
    const ReplaceRequest request = Request(EditorField::title, QStringLiteral("(S"), QStringLiteral("x"), true);
    EXPECT_FALSE(CReplaceInFields(TagList::V1, request).Replacer().IsValid());
    EXPECT_EQ(Preview(TagList::V1, request).lines.size(), 0);
    EXPECT_EQ(Replace(TagList::V1, request).succeeded, 1);
    EXPECT_EQ(ReadFile(path), kAudio + fixture::Id3v1Tag({"Song", {}, {}, {}, {}, 0, 12}));
}

}  // namespace
