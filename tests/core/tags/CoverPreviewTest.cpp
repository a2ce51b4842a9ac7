// What the editor shows of a file's cover: a thumbnail and its texts, for
// good pictures and for pictures that are only what they are.

#include "tags/CoverPreview.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/ImageFixture.h"
#include "fixtures/QtPrinters.h"
#include "fixtures/TagFixture.h"

#include <gtest/gtest.h>

using fixture::Id3v2Builder;
using fixture::PictureBody;

namespace {

TEST(CoverPreview, EachKindOfPictureShowsAsWhatItIs)
{
    const QByteArray jpeg = fixture::JpegImage({300, 200});
    const QByteArray png = fixture::PngImage({50, 80});
    const QString bytes = QStringLiteral("%1 bytes");
    // In the front cover case, the type 3 JPEG is shown although a type 4 PNG comes first, and 300
    // x 200 scales to 96 x 64. A PNG stored under image/jpeg is reported as PNG with the stored
    // type noted, and at 50 x 80 it is not enlarged. Type 0 reads Other and type 4 reads Back
    // cover.
    const struct {
        const char* name;
        QByteArray tag;
        // A picture that is cut, claims 60000 x 60000 or is a GIF is unreadable, and its details
        // give the raw byte count and stored MIME type instead of dimensions. A MIME type of -->
        // marks a link, whose line break is shown as U+FFFD.
        CoverPreview::State state;
        QString headline;
        QStringList details;
        QSize thumbnail;
    } cases[] = {
        {"no tag", {}, CoverPreview::State::noPicture, "No picture", {}, {}},
        {"jpeg front cover",
         Id3v2Builder(3).Frame("APIC", PictureBody("image/jpeg", png, 4)).Frame("APIC", PictureBody("image/jpeg", jpeg, 3)).Build(),
         CoverPreview::State::picture, "",
         {"300 x 200 pixels", QLocale::c().formattedDataSize(jpeg.size(), 1, QLocale::DataSizeIecFormat) + ", JPEG",
          "Front cover"},
         {96, 64}},
        {"png under a wrong MIME type, never enlarged", Id3v2Builder(4).Frame("APIC", PictureBody("image/jpeg", png, 0)).Build(),
         CoverPreview::State::picture, "",
         {"50 x 80 pixels", QLocale::c().formattedDataSize(png.size(), 1, QLocale::DataSizeIecFormat)
                                + ", PNG (stored as \"image/jpeg\")", "Other"},
         {50, 80}},
        {"cut data", Id3v2Builder(3).Frame("APIC", PictureBody("image/png", png.left(100), 3)).Build(),
         CoverPreview::State::unreadable, "The picture cannot be read",
         {bytes.arg(100) + ", stored as \"image/png\"", "Front cover"}, {}},
        {"60000 x 60000 claimed", Id3v2Builder(3).Frame("APIC", PictureBody("image/png", fixture::WithClaimedSize(png, {60000, 60000}), 3)).Build(),
         CoverPreview::State::unreadable, "The picture cannot be read",
         {bytes.arg(png.size()) + ", stored as \"image/png\"", "Front cover"}, {}},
        {"gif", Id3v2Builder(3).Frame("APIC", PictureBody("image/gif", "GIF89a....", 4)).Build(),
         CoverPreview::State::unreadable, "The picture cannot be read",
         {bytes.arg(10) + ", stored as \"image/gif\"", "Back cover"}, {}},
        {"link", Id3v2Builder(3).Frame("APIC", PictureBody("-->", "file:///etc/passwd\nx", 3)).Build(),
         CoverPreview::State::link, "The picture is a link", {QStringLiteral("file:///etc/passwd\uFFFDx"), "Front cover"}, {}},
    };
    fixture::TestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.Write(QStringLiteral("song.mp3"), c.tag + fixture::Audio(1));
        // Load decodes the shown picture to fit 96 x 96. Details lists dimensions, size and kind,
        // then the picture type's name, and Headline is empty only for a decoded picture.
        const CoverPreview preview = CoverPreview::Load(path, {96, 96});
        EXPECT_EQ(preview.state, c.state);
        EXPECT_EQ(preview.Headline(), c.headline);
        EXPECT_EQ(preview.Details(), c.details);
        // Without a thumbnail the image is null, and its size is 0 x 0.
        EXPECT_EQ(preview.thumbnail.size(), c.thumbnail.isValid() ? c.thumbnail : QSize(0, 0));
    }
    // A file that does not exist shows as no picture rather than throwing.
    EXPECT_EQ(CoverPreview::Load(folder.Path(QStringLiteral("none.mp3")), {96, 96}).state,
              CoverPreview::State::noPicture);
}

}  // namespace
