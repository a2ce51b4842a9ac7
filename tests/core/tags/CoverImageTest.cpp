// Images for cover art: the kind by the first bytes, decoding within limits,
// and the checks an image passes before it is written into any file.

#include "tags/CoverImage.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/ImageFixture.h"
#include "fixtures/QtPrinters.h"
#include "model/FileError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(CoverImage, KindComesFromTheFirstBytesOnly)
{
    // ImageKindOf looks only at the leading bytes. Three bytes of the JPEG start are enough, while
    // a two-byte start, a partial PNG start, GIF, SVG and empty input are all unknown.
    const struct {
        QByteArray bytes;
        ImageKind kind;
    } cases[] = {
        {fixture::JpegImage(), ImageKind::jpeg},
        {fixture::PngImage(), ImageKind::png},
        {QByteArray("\xff\xd8\xff", 3), ImageKind::jpeg},
        {QByteArray("\xff\xd8", 2), ImageKind::unknown},
        {QByteArray("\x89PNG\r\n\x1a", 7), ImageKind::unknown},
        {"GIF89a", ImageKind::unknown},
        {"<svg></svg>", ImageKind::unknown},
        {{}, ImageKind::unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageKindOf(c.bytes), c.kind) << c.bytes.left(8).toHex().toStdString();
    EXPECT_EQ(MimeTypeOf(ImageKind::jpeg), "image/jpeg");
    EXPECT_EQ(MimeTypeOf(ImageKind::png), "image/png");
}

TEST(CoverImage, DecodesStraightToTheBoundKeepingTheAspect)
{
    for (const QByteArray& image : {fixture::JpegImage({800, 400}), fixture::PngImage({800, 400})}) {
        QSize full;
        // DecodeImage reports the full size through its last argument and scales the image to fit
        // the bound with its aspect kept, so 800 x 400 into 100 x 100 gives 100 x 50.
        const QImage thumbnail = DecodeImage(image, {100, 100}, &full);
        EXPECT_EQ(full, QSize(800, 400));
        EXPECT_EQ(thumbnail.size(), QSize(100, 50));
    }
    // A small image is never enlarged.
    EXPECT_EQ(DecodeImage(fixture::PngImage({20, 10}), {100, 100}).size(), QSize(20, 10));
}

TEST(CoverImage, AThumbnailAveragesFineDetailRatherThanPickingPixels)
{
    // Stripes 8 pixels wide: a sixteenth of the size shows them as even grey;
    // every other pixel of the eighth libjpeg decodes to would be one colour.
    QImage stripes(1600, 1600, QImage::Format_RGB32);
    // Each thumbnail pixel covers 16 columns of the 1600-pixel image, which is one black and one
    // white stripe. An averaged pixel therefore lands near grey 128, and the check allows 40
    // either way.
    for (int x = 0; x < stripes.width(); ++x) {
        const QRgb colour = (x / 8) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, colour);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(stripes.save(&buffer, "JPEG", 95));

    const QImage thumbnail = DecodeImage(jpeg, {100, 100});
    ASSERT_EQ(thumbnail.size(), QSize(100, 100));
    for (int x = 10; x < 90; x += 7)
        EXPECT_NEAR(qGray(thumbnail.pixel(x, 50)), 128, 40) << x;
}

TEST(CoverImage, ASmallFileClaimingHugeSizeIsNotDecoded)
{
    for (const QByteArray& image : {fixture::JpegImage(), fixture::PngImage()}) {
        // WithClaimedSize changes the dimensions the header claims while the file stays under 4096
        // bytes. Even 20000 x 20000 is refused, by DecodeImage returning a null image and by Check
        // throwing.
        for (QSize claim : {QSize(60000, 60000), QSize(20000, 20000)}) {
            const QByteArray liar = fixture::WithClaimedSize(image, claim);
            ASSERT_LT(liar.size(), 4096);
            QSize full;
            EXPECT_TRUE(DecodeImage(liar, {96, 96}, &full).isNull()) << claim.width();
            EXPECT_THROW(CoverImage::Check(liar), FileError);
        }
    }
}

// What the checks refuse, and why.
TEST(CoverImage, ChecksRefuseWhatCannotBeWritten)
{
    const QByteArray png = fixture::PngImage();
    // Every case is written under the name image.jpg, so the cause comes from the bytes alone. An
    // unknown kind, empty input included, gives imageNotJpegOrPng. A known start that does not
    // decode, is cut short or claims too many pixels gives imageUndecodable. The error always
    // carries the path that was loaded.
    const struct {
        const char* name;
        QByteArray bytes;
        FileCause cause;
    } cases[] = {
        {"gif", "GIF89a\x01\x00\x01\x00", FileCause::imageNotJpegOrPng},
        {"text named .jpg", "just text", FileCause::imageNotJpegOrPng},
        {"empty", {}, FileCause::imageNotJpegOrPng},
        {"jpeg start, no image", QByteArray("\xff\xd8\xff\xe0 nothing more", 17), FileCause::imageUndecodable},
        {"cut png", png.left(png.size() / 2), FileCause::imageUndecodable},
        {"png claiming 60000 x 60000", fixture::WithClaimedSize(png, {60000, 60000}), FileCause::imageUndecodable},
    };
    fixture::TestFolder folder;
    for (const auto& c : cases) {
        const QString path = folder.Write(QStringLiteral("image.jpg"), c.bytes);
        try {
            CoverImage::Load(path);
            ADD_FAILURE() << c.name << " accepted";
        } catch (const FileError& e) {
            EXPECT_EQ(e.cause(), c.cause) << c.name;
            EXPECT_EQ(e.path(), path);
        }
    }
}

TEST(CoverImage, AFileOver16MiBIsRefusedBeforeItIsRead)
{
    fixture::TestFolder folder;
    // A sparse file: a JPEG start, then nothing; its size alone refuses it.
    const QString path = folder.Write(QStringLiteral("big.jpg"), fixture::JpegImage());
    // Growing the file with zero bytes to one past kMaxBytes is enough for imageTooLarge.
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), CoverImage::kMaxBytes + 1), 0);
    try {
        CoverImage::Load(path);
        ADD_FAILURE() << "accepted";
    } catch (const FileError& e) {
        EXPECT_EQ(e.cause(), FileCause::imageTooLarge);
    }
    // Exactly 16 MiB is accepted: the image ends before the zero bytes that fill it up.
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), CoverImage::kMaxBytes), 0);
    EXPECT_NO_THROW(CoverImage::Load(path));
}

TEST(CoverImage, AcceptedImagesKeepTheirBytes)
{
    fixture::TestFolder folder;
    for (const QByteArray& bytes : {fixture::JpegImage({300, 300}), fixture::PngImage({300, 300})}) {
        // The name cover.png does not matter: the JPEG is accepted too, its bytes are kept
        // unchanged and its kind comes from ImageKindOf.
        const CoverImage image = CoverImage::Load(folder.Write(QStringLiteral("cover.png"), bytes));
        EXPECT_EQ(image.bytes, bytes);
        EXPECT_EQ(image.kind, ImageKindOf(bytes));
    }
}

TEST(CoverImage, AMissingFileOrAFolderIsAFileError)
{
    fixture::TestFolder folder;
    try {
        CoverImage::Load(folder.Path(QStringLiteral("none.jpg")));
        ADD_FAILURE() << "accepted";
    } catch (const FileError& e) {
        EXPECT_EQ(e.cause(), FileCause::fileNotFound);
        // RefusalText joins the path and the cause's sentence with a colon.
        EXPECT_EQ(CoverImage::RefusalText(e.path(), e), folder.Path(QStringLiteral("none.jpg")) + ": the file was not found.");
    }
    // A folder cannot be loaded as an image either, and Load throws FileError for it.
    EXPECT_THROW(CoverImage::Load(QDir::tempPath()), FileError);
}

}  // namespace
