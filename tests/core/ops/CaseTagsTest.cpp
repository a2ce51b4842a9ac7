// Correct Case of Tags on real files, on both tag versions: the corrected
// texts land in the tag, and nothing else of it changes.

#include "TagOpsTestSupport.h"
#include "ops/CaseTags.h"

using namespace tagops;

namespace {

// The same audio bytes stand between the tags in every file, so comparing whole files shows the
// audio part is left untouched.
const QByteArray kAudio = fixture::Audio(4);

class CaseTagsTest : public TagOpsTest {
protected:
    // Builds one CorrectCase from the settings and applies it to every row of the list through
    // RunAll, whose counts the tests check.
    BatchResult Correct(TagList list, const CaseSettings& settings = {})
    {
        const CorrectCase correct(settings);
        return RunAll(list, CorrectCaseOfTagsLabel(),
                      [&](int row, const QString&) { CorrectCaseOfFile(model, list, row, correct); });
    }
};

TEST_F(CaseTagsTest, ID3v1CorrectsTheTextsAndKeepsYearTrackAndGenre)
{
    const QByteArray v2 = fixture::Id3v2Builder(3).Text("TIT2", "left alone").Build();
    // Fields in tag order: title, artist, album, year, comment, then track 7 and genre byte 200.
    const fixture::Id3v1Fields before = {"the_beatles - let it be", "mc hammer feat. dj jazzy jeff", "o'brien and mcdonald", "19xx", "avatar 3d", 7, 200};
    const QString path = folder.Write(QStringLiteral("a.mp3"), v2 + kAudio + fixture::Id3v1Tag(before));
    const QString untagged = folder.Write(QStringLiteral("b.mp3"), kAudio);
    Load({path, untagged});

    // The untagged file counts as a success too, so both rows succeed.
    EXPECT_EQ(Correct(TagList::V1).succeeded, 2);

    fixture::Id3v1Fields after = before;
    after.title = "The Beatles - Let It Be";
    after.artist = "MC Hammer feat. DJ Jazzy Jeff";
    after.album = "O'Brien and McDonald";
    after.comment = "Avatar 3D";
    EXPECT_EQ(ReadFile(path), v2 + kAudio + fixture::Id3v1Tag(after));
    // The untagged file gains a blank ID3v1.1 tag with track 0 and genre byte 12.
    EXPECT_EQ(ReadFile(untagged), kAudio + fixture::Id3v1Tag({{}, {}, {}, {}, {}, 0, 12}));
    EXPECT_EQ(V1(0).title, QStringLiteral("The Beatles - Let It Be"));
    // Only the V1 list was corrected, so the ID3v2.x title keeps its lower case.
    EXPECT_EQ(V2(0).title, QStringLiteral("left alone"));
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Corrected Case of Tags 2 of 2 Files"));
}

// Every text frame of the tag changes case in place and the comment is written back with the
// language XXX. TYER, TRCK and TBPM, whose texts have no letters to change, keep their bytes, and
// so does the ID3v1.1 tag.
TEST_F(CaseTagsTest, ID3v2CorrectsEveryFieldInOneTagAndKeepsTheRest)
{
    const QByteArray tag = fixture::Id3v2Builder(3)
                               .Text("TIT2", "the_beatles")
                               .Text("TPE1", "mc hammer")
                               .Text("TYER", "2001")
                               .Frame("COMM", DescribedBody("eng", "", "avatar 3d"))
                               .Text("TRCK", "5/12")
                               .Text("TCON", "heavy metal")
                               .Text("TALB", "___")
                               .Text("TBPM", "120")
                               .Padding(300)
                               .Build();
    const fixture::Id3v1Fields v1 = {"keep me lower", {}, {}, {}, {}, 1, 12};
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio + fixture::Id3v1Tag(v1));
    Load({path});

    EXPECT_EQ(Correct(TagList::V2).succeeded, 1);

    const QByteArray after = ReadFile(path);
    EXPECT_EQ(PlainFrames(after, "TIT2"), QList<QByteArray>{TextBody({"The Beatles"})});
    EXPECT_EQ(PlainFrames(after, "TPE1"), QList<QByteArray>{TextBody({"MC Hammer"})});
    EXPECT_EQ(PlainFrames(after, "TYER"), QList<QByteArray>{TextBody({"2001"})});
    EXPECT_EQ(PlainFrames(after, "COMM"), QList<QByteArray>{DescribedBody("XXX", "", "Avatar 3D")});
    EXPECT_EQ(PlainFrames(after, "TRCK"), QList<QByteArray>{TextBody({"5/12"})});
    EXPECT_EQ(PlainFrames(after, "TCON"), QList<QByteArray>{TextBody({"Heavy Metal"})});
    // "___" corrects to nothing, so the album stays as it was.
    EXPECT_EQ(PlainFrames(after, "TALB"), PlainFrames(tag, "TALB"));
    EXPECT_EQ(PlainFrames(after, "TBPM"), PlainFrames(tag, "TBPM"));
    // The 300 bytes of padding let the corrected frames fit, so the tag keeps its size and the
    // audio does not move.
    EXPECT_EQ(fixture::TagEnd(after), fixture::TagEnd(tag));  // rewritten in its own space
    EXPECT_EQ(after.mid(fixture::TagEnd(after)), kAudio + fixture::Id3v1Tag(v1));
    // The listed genre follows the corrected TCON text.
    EXPECT_EQ(V2(0).genre, QStringLiteral("Heavy Metal"));
}

// The artist is written only when its case changes, and then replaces TPE1
// alone: the album artist, conductor and composer keep their frames.
TEST_F(CaseTagsTest, ID3v2ArtistKeepsTheOtherArtistFrames)
{
    struct Case {
        const char* name;
        QByteArray artistFrames;
        QList<QByteArray> tpe1;  // afterwards
    };
    // .mid(10) strips the ten-byte tag header, leaving raw frames that Raw can splice into another
    // tag.
    const QByteArray others = fixture::Id3v2Builder(3)
                                  .Text("TPE2", "Band")
                                  .Text("TPE3", "conductor")
                                  .Text("TCOM", "composer")
                                  .Build()
                                  .mid(10);
    const QByteArray lead = fixture::Id3v2Builder(3).Text("TPE1", "Lead Singer", fixture::Id3Text::utf16LE).Build();
    // Three artists: one that needs correcting, a UTF-16 one already right, and none at all. In
    // that last case the listed artist comes from TPE2, already in the right case, so no TPE1 is
    // created.
    const Case cases[] = {
        {"artist to correct", fixture::Id3v2Builder(3).Text("TPE1", "mc hammer").Build().mid(10), {TextBody({"MC Hammer"})}},
        {"artist needing no change", lead.mid(10), PlainFrames(lead, "TPE1")},
        {"artist read from TPE2, needing no change", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The title always needs correcting, so the tag is rewritten in every case and the artist
        // frames show what a rewrite keeps.
        const QByteArray tag = fixture::Id3v2Builder(3).Text("TIT2", "the_beatles").Raw(c.artistFrames + others).Padding(200).Build();
        const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio);
        Load({path});

        EXPECT_EQ(Correct(TagList::V2).succeeded, 1);

        const QByteArray after = ReadFile(path);
        EXPECT_EQ(PlainFrames(after, "TIT2"), QList<QByteArray>{TextBody({"The Beatles"})});
        EXPECT_EQ(PlainFrames(after, "TPE1"), c.tpe1);
        for (const char* id : {"TPE2", "TPE3", "TCOM"})
            EXPECT_EQ(PlainFrames(after, id), PlainFrames(tag, id)) << id;
    }
}

// Every field is already in the right case, so the file counts as a success but its bytes stay
// exactly as they were.
TEST_F(CaseTagsTest, ID3v2TagWhoseCaseIsRightIsNotRewritten)
{
    const QByteArray tag = fixture::Id3v2Builder(3)
                               .Text("TIT2", "The Beatles", fixture::Id3Text::utf16LE)
                               .Text("TPE2", "Band")
                               .Text("TYER", "2001")
                               .Frame("COMM", DescribedBody("eng", "", "Avatar 3D"))
                               .Text("TRCK", "5/12")
                               .Build();
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio);
    Load({path});

    EXPECT_EQ(Correct(TagList::V2).succeeded, 1);

    EXPECT_EQ(ReadFile(path), tag + kAudio);  // the UTF-16 title was not written again as ISO-8859-1
}

// The comment a write replaces is the undescribed one, and it is the one
// listed and corrected, whatever described comment stands before it.
TEST_F(CaseTagsTest, ID3v2CorrectsTheUndescribedCommentBehindADescribedOne)
{
    // The described comment comes first in the tag, so the listed comment is found by skipping it.
    const QByteArray tag = fixture::Id3v2Builder(3)
                               .Frame("COMM", DescribedBody("eng", "Liner notes", "recorded live"))
                               .Frame("COMM", DescribedBody("eng", "", "my own words"))
                               .Padding(100)
                               .Build();
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio);
    Load({path});
    EXPECT_EQ(V2(0).comment, QStringLiteral("my own words"));

    EXPECT_EQ(Correct(TagList::V2).succeeded, 1);

    const QByteArray after = ReadFile(path);
    // The described comment keeps its language and text, and the corrected undescribed one is
    // written with the language XXX.
    EXPECT_EQ(PlainFrames(after, "COMM"), (QList<QByteArray>{DescribedBody("eng", "Liner notes", "recorded live"),
                                                             DescribedBody("XXX", "", "My Own Words")}));
    EXPECT_EQ(V2(0).comment, QStringLiteral("My Own Words"));
}

// A tag read up to a damaged frame is listed with what was read and never
// rewritten: the status says why.
TEST_F(CaseTagsTest, ID3v2DamagedTagIsListedAndLeftAsItIs)
{
    // TALB declares 3000 bytes, more than the tag holds, so reading stops after TIT2.
    const QByteArray tag = fixture::Id3v2Builder(3)
                               .Text("TIT2", "the title")
                               .Frame("TALB", TextBody({"the album"}), {.declaredSize = 3000})
                               .Padding(100)
                               .Build();
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio);
    Load({path});
    EXPECT_EQ(V2(0).title, QStringLiteral("the title"));
    EXPECT_EQ(V2(0).album, QString());
    // noTag stays 0 because a tag was found, damaged or not.
    EXPECT_EQ(V2(0).noTag, 0);
    EXPECT_EQ(Status(TagList::V2, 0), QStringLiteral("ERROR: ") + FileCauseMessage(FileCause::damagedFrame));

    // The damaged file is refused, so nothing succeeds and the error status set at load time
    // remains.
    EXPECT_EQ(Correct(TagList::V2).succeeded, 0);

    EXPECT_EQ(ReadFile(path), tag + kAudio);
    EXPECT_EQ(Status(TagList::V2, 0), QStringLiteral("ERROR: ") + FileCauseMessage(FileCause::damagedFrame));
}

// A file with no ID3v2.x tag is a success with nothing written: it is not given an empty tag.
TEST_F(CaseTagsTest, ID3v2FileWithoutATagStaysUntouched)
{
    const QString path = folder.Write(QStringLiteral("a.mp3"), kAudio);
    Load({path});

    EXPECT_EQ(Correct(TagList::V2).succeeded, 1);

    EXPECT_EQ(ReadFile(path), kAudio);
}

// The settings' word lists reach the correction through CaseSettingsOf. abc is listed upper and
// becomes ABC, def is listed lower and stays def, and dj, in neither list, comes out as Dj.
TEST_F(CaseTagsTest, TheWordRulesComeFromTheSettings)
{
    CAppSettings settings;
    settings.upperWords = QStringLiteral("ABC");
    settings.lowerWords = QStringLiteral("DEF");
    const QString path = folder.Write(QStringLiteral("a.mp3"), kAudio + fixture::Id3v1Tag({"abc def dj", {}, {}, {}, {}, 0, 12}));
    Load({path});

    EXPECT_EQ(Correct(TagList::V1, CaseSettingsOf(settings)).succeeded, 1);

    EXPECT_EQ(V1(0).title, QStringLiteral("ABC def Dj"));
}

}  // namespace
