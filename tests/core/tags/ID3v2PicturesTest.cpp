// The pictures of the ID3v2 tag: which one a file shows, and writing and
// removing them by picture type through the tag writer, in every version.

#include "tags/ID3v2Error.h"
#include "tags/ID3v2Pictures.h"
#include "tags/ID3v2Tag.h"

#include "ID3v2ReadAgreement.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/ImageFixture.h"
#include "fixtures/QtPrinters.h"
#include "fixtures/TagFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using fixture::Id3v2Builder;
using fixture::PictureBody;
using fixture::PlainFrames;

namespace {

// Picture data that is only marker bytes plus a label; the tests compare these bytes and never
// decode them.
const QByteArray kOldFront = "\x89PNG old front";
const QByteArray kBack = "\xff\xd8\xff back cover";
const QByteArray kOther = "\xff\xd8\xff other picture";

// Passes a real 64 by 64 JPEG through CoverImage::Check, which the tests do wherever an image must
// look valid.
CoverImage Jpeg()
{
    return CoverImage::Check(fixture::JpegImage({64, 64}));
}

// A tag of `version` (0: none) with a title, other frames and three
// pictures: front, back and other, each as the version stores it.
QByteArray PictureTag(int version, int padding = 64)
{
    // Version 0 means no tag, so the file holds only audio and the ID3v1 tag.
    if (version == 0)
        return {};
    // ID3v2.2 stores pictures in PIC frames with a three-letter image format instead of a MIME
    // type.
    if (version == 2) {
        return Id3v2Builder(2)
            .Text("TT2", "Title")
            .Frame("PIC", fixture::PictureBodyV22("PNG", kOldFront, 3))
            .Text("TAL", "Album")
            .Frame("PIC", fixture::PictureBodyV22("JPG", kBack, 4))
            .Frame("PIC", fixture::PictureBodyV22("JPG", kOther, 0))
            .Padding(padding)
            .Build();
    }
    // PRIV is built with an explicit length of 8 so its zero byte is kept. ZQXW is an id no tag
    // engine knows, so both check that odd frames keep their bytes.
    return Id3v2Builder(version)
        .Text("TIT2", "Title")
        .Frame("APIC", PictureBody("image/png", kOldFront, 3))
        .Text("TALB", "Album")
        .Frame("APIC", PictureBody("image/jpeg", kBack, 4))
        .Frame("PRIV", QByteArray("owner\0\x01\x02", 8))
        .Frame("ZQXW", "an unknown frame")
        .Frame("APIC", PictureBody("image/jpeg", kOther, 0))
        .Padding(padding)
        .Build();
}

class ID3v2Pictures : public ::testing::Test {
protected:
    // Audio and an ID3v1 tag follow the ID3v2 tag, so tests can check that a rewrite leaves the
    // end of the file as it was.
    QString WriteMp3(const QByteArray& tag)
    {
        return folder.Write(QStringLiteral("song.mp3"), tag + audio + fixture::Id3v1Tag());
    }

    // The record of the file, which TagLib's read of it must give too.
    structID3v2x Record(const QString& path)
    {
        structID3v2x record;
        // The listing's own read, which the writing tests check after each change.
        ReadID3v2Tag(path, record);
        // Disagreement is empty only when the listing's walk and TagLib's parse give the same
        // record, so every record a test uses is checked both ways.
        EXPECT_EQ(agreement::Disagreement(path, fixture::ReadFile(path)), "");
        return record;
    }

    fixture::TestFolder folder;
    const QByteArray audio = fixture::Audio();
};

// --- writing ---

TEST_F(ID3v2Pictures, WritingReplacesThePictureOfItsTypeInEveryVersion)
{
    // PictureType::frontCover is stored as type byte 3, so the expected frame is the image's bytes
    // with that type.
    const CoverImage image = Jpeg();
    const QByteArray written = PictureBody("image/jpeg", image.bytes, 3);
    for (int version : {0, 2, 3, 4}) {
        // With no padding the tag must grow. 64 << 10 is 65536 bytes of padding, room enough for
        // the new picture to fit where the old tag was.
        for (int padding : {0, 64 << 10}) {
            SCOPED_TRACE(QString("v2.%1, padding %2").arg(version).arg(padding).toStdString());
            const QString path = WriteMp3(PictureTag(version, padding));
            const QByteArray before = fixture::ReadFile(path);

            WriteID3v2Picture(path, image, PictureType::frontCover);

            const QByteArray after = fixture::ReadFile(path);
            // Byte 3 of an ID3v2 header is the major version. A new tag and a v2.2 tag are both
            // written as v2.3, and a v2.4 tag stays v2.4.
            EXPECT_EQ(after[3], char(version == 4 ? 4 : 3)) << "version";
            // The rewrite keeps the audio and the ID3v1 tag at the end of the file.
            EXPECT_TRUE(after.endsWith(audio + fixture::Id3v1Tag()));
            const QList<QByteArray> pictures = PlainFrames(after, "APIC");
            if (version == 0) {
                // Without an old tag, the new tag holds just the new picture.
                EXPECT_EQ(pictures, QList<QByteArray>{written});
                continue;
            }
            // The other types stay, in their place; the new front cover comes last.
            ASSERT_EQ(pictures.size(), 3);
            // The old front cover is gone and the new one is the last APIC frame.
            EXPECT_EQ(pictures[2], written);
            // A v2.2 tag comes back converted: its PIC frames become APIC frames, the format "JPG"
            // becomes "image/jpeg", and TT2 and TAL become TIT2 and TALB.
            if (version == 2) {
                EXPECT_EQ(pictures[0], PictureBody("image/jpeg", kBack, 4));
                EXPECT_EQ(pictures[1], PictureBody("image/jpeg", kOther, 0));
                EXPECT_EQ(PlainFrames(after, "TIT2"), QList<QByteArray>{fixture::TextBody({"Title"})});
                EXPECT_EQ(PlainFrames(after, "TALB"), QList<QByteArray>{fixture::TextBody({"Album"})});
            } else {
                // Every other frame keeps its bytes.
                EXPECT_EQ(pictures[0], PictureBody("image/jpeg", kBack, 4));
                EXPECT_EQ(pictures[1], PictureBody("image/jpeg", kOther, 0));
                for (const char* id : {"TIT2", "TALB", "PRIV", "ZQXW"})
                    EXPECT_EQ(PlainFrames(after, id), PlainFrames(before, id)) << id;
                // Within the old space the tag is written in place.
                if (padding > 0) {
                    // The size is unchanged because the 65536 bytes of padding absorb the
                    // difference; with no padding the size may change.
                    EXPECT_EQ(after.size(), before.size());
                }
            }
            const structID3v2x record = Record(path);
            // noPicture is 0 because the file now has pictures.
            EXPECT_EQ(record.noPicture, 0);
            EXPECT_EQ(record.title, version == 0 ? QString() : QStringLiteral("Title"));
            // The shown picture is the new front cover, read back with its bytes and MIME type.
            const std::optional<ID3v2Picture> shown = ReadID3v2Picture(path);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->data, image.bytes);
            EXPECT_EQ(shown->mimeType, "image/jpeg");
        }
    }
}

TEST_F(ID3v2Pictures, EachTypeReplacesOnlyItsOwnPictures)
{
    // A PNG image, so the new frames' MIME type differs from the JPEG pictures around them.
    const CoverImage image = CoverImage::Check(fixture::PngImage());
    // For each type written, the two pictures of the other types that must stay, in their old
    // order.
    const struct {
        PictureType type;
        QByteArray kept1, kept2;
    } cases[] = {
        {PictureType::backCover, PictureBody("image/png", kOldFront, 3), PictureBody("image/jpeg", kOther, 0)},
        {PictureType::other, PictureBody("image/png", kOldFront, 3), PictureBody("image/jpeg", kBack, 4)},
    };
    for (const auto& c : cases) {
        const QString path = WriteMp3(PictureTag(3));
        WriteID3v2Picture(path, image, c.type);
        WriteID3v2Picture(path, image, c.type);  // a second write leaves one picture of the type
        // The two kept pictures come first, and the single new picture of the written type comes
        // last, with the enum value as its type byte.
        EXPECT_EQ(PlainFrames(fixture::ReadFile(path), "APIC"),
                  (QList<QByteArray>{c.kept1, c.kept2, PictureBody("image/png", image.bytes, quint8(c.type))}));
    }
}

TEST_F(ID3v2Pictures, ATagTheEngineMustNotRewriteIsRefusedUnchanged)
{
    // Two tags the writer must refuse: one with a frame marked as grouped, and one whose header
    // claims 5000 bytes the file does not have.
    const QByteArray tags[] = {
        // A grouped frame, which TagLib would write back wrongly.
        Id3v2Builder(3).Text("TIT2", "Title").Frame("TALB", fixture::TextBody({"Album"}), {.group = 1}).Build(),
        // Cut off by the end of the file.
        Id3v2Builder(3).Text("TIT2", "Title").DeclaredSize(5000).Build(),
    };
    for (const QByteArray& tag : tags) {
        // Both files have no audio, only the tag.
        const QString path = folder.Write(QStringLiteral("odd.mp3"), tag);
        const QByteArray before = fixture::ReadFile(path);
        EXPECT_THROW(WriteID3v2Picture(path, Jpeg(), PictureType::frontCover), ID3v2Error);
        EXPECT_THROW(RemoveID3v2Pictures(path), ID3v2Error);
        // The writer throws before changing anything, after both the write and the removal.
        EXPECT_EQ(fixture::ReadFile(path), before);
    }
}

TEST_F(ID3v2Pictures, ATagThatWouldOutgrowWhatIsReadIsNotWritten)
{
    const QString path = WriteMp3(PictureTag(3));
    const QByteArray before = fixture::ReadFile(path);
    // Past the check of an image file, only to reach the tag's limit.
    const CoverImage huge{QByteArray(64 << 20, Qt::Uninitialized), ImageKind::jpeg};
    try {
        WriteID3v2Picture(path, huge, PictureType::backCover);
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        // Only a FileError with cause tagTooLarge counts as the expected outcome; any other
        // exception ends the test with an error.
        EXPECT_EQ(e.cause(), FileCause::tagTooLarge);
    }
    // The refused write leaves the file unchanged.
    EXPECT_EQ(fixture::ReadFile(path), before);
}

// --- removing ---

TEST_F(ID3v2Pictures, RemovingTakesOneTypeOrEveryPicture)
{
    for (int version : {2, 3, 4}) {
        SCOPED_TRACE(version);
        const QString path = WriteMp3(PictureTag(version));
        // Only the front cover goes, and the back cover and other picture keep their order.
        RemoveID3v2Pictures(path, PictureType::frontCover);
        QByteArray after = fixture::ReadFile(path);
        EXPECT_EQ(PlainFrames(after, "APIC"),
                  (QList<QByteArray>{PictureBody("image/jpeg", kBack, 4), PictureBody("image/jpeg", kOther, 0)}));
        // Two pictures remain, so the record still reports that the file has a picture.
        EXPECT_EQ(Record(path).noPicture, 0);

        // With no type given, every picture goes.
        RemoveID3v2Pictures(path);
        after = fixture::ReadFile(path);
        EXPECT_TRUE(PlainFrames(after, "APIC").isEmpty());
        // In v2.2 the album is checked under its converted id TALB.
        EXPECT_EQ(PlainFrames(after, "TALB"), QList<QByteArray>{fixture::TextBody({"Album"})});
        EXPECT_TRUE(after.endsWith(audio + fixture::Id3v1Tag()));
        // noPicture becomes 1 once no picture is left.
        EXPECT_EQ(Record(path).noPicture, 1);
    }
}

TEST_F(ID3v2Pictures, AFileWithoutSuchPicturesIsNotTouched)
{
    // No tag, a tag without pictures, and a tag whose pictures are of types 3, 4 and 0 only.
    const QByteArray tags[] = {{}, Id3v2Builder(3).Text("TIT2", "Title").Build(), PictureTag(3)};
    for (const QByteArray& tag : tags) {
        const QString path = WriteMp3(tag);
        const QByteArray before = fixture::ReadFile(path);
        const QDateTime modified = QFileInfo(path).lastModified();
        if (tag.isEmpty())
            RemoveID3v2Pictures(path);
        else
            RemoveID3v2Pictures(path, tag.contains("APIC") ? std::optional(PictureType(7)) : std::nullopt);
        EXPECT_EQ(fixture::ReadFile(path), before);
        // The modification time is unchanged too, so the file is not even rewritten with the same
        // bytes.
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    }
}

// --- the picture a file shows ---

TEST_F(ID3v2Pictures, AFileShowsItsFrontCoverElseItsFirstPicture)
{
    // Returns the shown picture's data, or the string "none" when there is no picture.
    const auto shown = [&](const QByteArray& tag, std::optional<PictureType> type = std::nullopt) {
        const std::optional<ID3v2Picture> picture = ReadID3v2Picture(WriteMp3(tag), type);
        return picture ? picture->data : QByteArray("none");
    };
    Id3v2Builder backThenFront(3);
    backThenFront.Frame("APIC", PictureBody("image/jpeg", kBack, 4))
        .Frame("APIC", PictureBody("image/png", kOldFront, 3));
    // The front cover is shown even though the back cover comes first.
    EXPECT_EQ(shown(backThenFront.Build()), kOldFront);
    EXPECT_EQ(shown(backThenFront.Build(), PictureType::backCover), kBack);
    // With a type given there is no fallback to another picture; a tag without that type shows
    // nothing.
    EXPECT_EQ(shown(backThenFront.Build(), PictureType::other), "none");

    Id3v2Builder noFront(4);
    // The empty front cover is skipped, so the first picture with data is shown, here the "other"
    // one ahead of the back cover.
    noFront.Frame("APIC", PictureBody("image/jpeg", {}, 3))  // a front cover without data does not count
        .Frame("APIC", PictureBody("image/jpeg", kOther, 0))
        .Frame("APIC", PictureBody("image/jpeg", kBack, 4));
    EXPECT_EQ(shown(noFront.Build()), kOther);

    // The front cover is found in a v2.2 PIC frame too.
    EXPECT_EQ(shown(PictureTag(2)), kOldFront);
    EXPECT_EQ(shown({}), "none");
    EXPECT_EQ(shown(Id3v2Builder(3).Text("TIT2", "Title").Build()), "none");
}

// A picture is shown as it is stored: a link, a wrong MIME type or cut
// data come back as they are, and nothing outside the tag is read.
TEST_F(ID3v2Pictures, OddPicturesComeBackAsStored)
{
    const QByteArray jpeg = fixture::JpegImage();
    // The MIME type "-->" marks the picture data as a link, here a path stored as text.
    const QString linked = WriteMp3(Id3v2Builder(3)
                                        .Frame("APIC", PictureBody("-->", "/etc/passwd", 3))
                                        .Frame("TIT2", fixture::TextBody({"Title"}))
                                        .Build());
    std::optional<ID3v2Picture> picture = ReadID3v2Picture(linked);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->IsLink());
    // The link's target comes back as the picture data.
    EXPECT_EQ(picture->data, "/etc/passwd");

    // A PNG MIME type on JPEG bytes is not corrected; both come back as stored.
    picture = ReadID3v2Picture(WriteMp3(Id3v2Builder(3).Frame("APIC", PictureBody("image/png", jpeg, 3)).Build()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->mimeType, "image/png");
    EXPECT_EQ(picture->data, jpeg);

    // A picture cut by the end of its frame, then a damaged frame.
    picture = ReadID3v2Picture(WriteMp3(Id3v2Builder(3)
                                            .Frame("APIC", PictureBody("image/jpeg", jpeg.left(40), 3))
                                            .Frame("TALB", fixture::TextBody({"Album"}), {.declaredSize = 100000})
                                            .Build()));
    ASSERT_TRUE(picture);
    // The picture before the damaged frame is still read, with only its 40 stored bytes.
    EXPECT_EQ(picture->data, jpeg.left(40));
}

}  // namespace
