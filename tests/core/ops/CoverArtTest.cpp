// The cover art commands on real files in the batch frame: setting one image
// or each folder's image, extracting pictures to image files, removing them.

#include "TagOpsTestSupport.h"
#include "fixtures/ImageFixture.h"
#include "fixtures/QtPrinters.h"
#include "ops/CoverArt.h"

#include <QDir>

using namespace tagops;
using fixture::PictureBody;

namespace {

// Audio with no tag around it. A file made of these bytes alone holds no picture and no tag, so
// comparing a file with kAudio shows that a command left it untouched.
const QByteArray kAudio = fixture::Audio(2);

// Builds an ID3v2.3 tag with a title frame, one APIC frame and some padding, and puts it in front
// of kAudio. The default type 3 is what a front cover is stored as (see the first test); 4 is a
// back cover.
QByteArray WithPicture(const QByteArray& mimeType, const QByteArray& picture, quint8 type = 3)
{
    return fixture::Id3v2Builder(3)
               .Text("TIT2", "Song")
               .Frame("APIC", PictureBody(mimeType, picture, type))
               .Padding(32)
               .Build()
         + kAudio;
}

class CoverArtTest : public TagOpsTest {
protected:
    // Writes each file (folders are made) and lists them in this order.
    QStringList Files(const QList<std::pair<QString, QByteArray>>& files)
    {
        QStringList paths;
        for (const auto& [name, bytes] : files) {
            // Makes the parent folder first, so nested names such as "1/a.mp3" can be written.
            QDir().mkpath(QFileInfo(folder.Path(name)).absolutePath());
            paths << folder.Write(name, bytes);
        }
        // Loads the files in list order, so row i of each list is paths[i]; the tests below index
        // statuses and paths the same way.
        Load(paths);
        return paths;
    }

    QStringList Statuses()
    {
        QStringList statuses;
        // Row statuses of the V2 list in row order, one per file of the run.
        for (int row = 0; row < model.RowCount(TagList::V2); ++row)
            statuses << Status(TagList::V2, row);
        return statuses;
    }
};

TEST_F(CoverArtTest, OneImageBecomesTheFrontCoverOfEveryFile)
{
    // a.mp3 has no tag at all, and b.mp3 already holds a JPEG picture that must be replaced, not
    // kept next to the new one.
    const QStringList paths = Files({{"a.mp3", kAudio}, {"b.mp3", WithPicture("image/jpeg", "\xff\xd8\xff old", 3)}});
    const CoverImage image = CoverImage::Check(fixture::PngImage());
    ASSERT_EQ(V2(0).noPicture, 1);

    // The callback runs once per row; setting the cover writes the file and refreshes its row in
    // the model.
    const BatchResult result = RunAll(TagList::V2, SetCoverLabel(), [&](int row, const QString&) {
        SetCoverOfFile(model, TagList::V2, row, image, PictureType::frontCover);
    });

    EXPECT_EQ(result.succeeded, 2);
    // Each file now holds exactly one APIC frame: the PNG as type 3. For b.mp3 the old JPEG frame
    // is gone.
    for (const QString& path : paths)
        EXPECT_EQ(PlainFrames(ReadFile(path), "APIC"), QList<QByteArray>{PictureBody("image/png", image.bytes, 3)});
    // The rows show what the files now hold.
    EXPECT_EQ(V2(0).noPicture, 0);
    // a.mp3 had no tag before; setting a cover gave it one.
    EXPECT_EQ(V2(0).noTag, 0);
    EXPECT_EQ(view.statusTexts.last(), "Status: Set Covers 2 of 2 Files");
}

// Folder image lookup: only the base names cover, folder and front with .jpg, .jpeg or .png count,
// in any letter case. When several are present, the expectations below fix which one wins.
TEST_F(CoverArtTest, TheFolderImageIsTheFirstOfCoverFolderFrontLetterCaseIgnored)
{
    const QString dir = folder.Path(QStringLiteral("album"));
    QDir().mkpath(dir);
    const auto add = [&](const QString& name) { fixture::WriteFile(dir + '/' + name, "x"); };
    EXPECT_EQ(FindFolderImage(dir), QString());
    // Each of these is rejected: a wrong extension, a wrong base name, an extra suffix, or no
    // extension.
    for (const char* ignored : {"cover.gif", "albumart.jpg", "cover.jpg.txt", "front"})
        add(ignored);
    EXPECT_EQ(FindFolderImage(dir), QString());
    add(QStringLiteral("Front.PNG"));
    EXPECT_EQ(FindFolderImage(dir), dir + "/Front.PNG");
    add(QStringLiteral("folder.png"));
    add(QStringLiteral("FOLDER.jpeg"));
    EXPECT_EQ(FindFolderImage(dir), dir + "/FOLDER.jpeg");
    add(QStringLiteral("Cover.Jpg"));
    EXPECT_EQ(FindFolderImage(dir), dir + "/Cover.Jpg");
}

TEST_F(CoverArtTest, EachFileGetsTheImageOfItsOwnFolder)
{
    const QByteArray jpeg = fixture::JpegImage();
    const QByteArray png = fixture::PngImage();
    // Folder 1 has a JPEG cover, folder 2 a PNG folder image, and folder 3 no image at all.
    fixture::WriteFile(folder.Path("1/Cover.JPG"), jpeg);
    fixture::WriteFile(folder.Path("2/folder.png"), png);
    const QStringList paths = Files({{"1/a.mp3", kAudio}, {"1/b.mp3", kAudio}, {"2/c.mp3", kAudio},
                                     {"3/d.mp3", kAudio}, {"4/e.mp3", kAudio}});
    // Written after the files are loaded, so the folder image must be looked for when the command
    // runs; its content is checked, not its name.
    fixture::WriteFile(folder.Path("4/cover.jpg"), "not an image");

    // One CFolderImages is shared by every row of the run.
    CFolderImages images;
    RunAll(TagList::V2, SetCoverFromFolderLabel(), [&](int row, const QString&) {
        SetCoverFromFolderOfFile(model, TagList::V2, row, images, PictureType::backCover);
    });

    // Rows 3 and 4 fail, each with its own cause; the other rows succeed.
    EXPECT_EQ(Statuses(), (QStringList{"OK", "OK", "OK",
                                       "ERROR: The folder holds no cover, folder or front image (.jpg, .jpeg or .png).",
                                       "ERROR: The image is neither a JPEG nor a PNG image."}));
    // Both files of folder 1 get the same JPEG, stored as type 4 because backCover was asked for.
    for (int i : {0, 1})
        EXPECT_EQ(PlainFrames(ReadFile(paths[i]), "APIC"), QList<QByteArray>{PictureBody("image/jpeg", jpeg, 4)});
    EXPECT_EQ(PlainFrames(ReadFile(paths[2]), "APIC"), QList<QByteArray>{PictureBody("image/png", png, 4)});
    // Files whose row failed keep their bytes exactly.
    for (int i : {3, 4})
        EXPECT_EQ(ReadFile(paths[i]), kAudio);
}

TEST_F(CoverArtTest, ExtractingWritesOneImagePerFolderAndNeverReplacesOne)
{
    const QByteArray jpeg = fixture::JpegImage();
    const QByteArray png = fixture::PngImage();
    // Row order matters: b.mp3 comes before c.mp3, so its PNG becomes folder 1's image and c.mp3
    // then finds the folder already holding one, even though its own image would be a JPEG.
    const QStringList paths = Files({
        {"1/a.mp3", kAudio},                                       // no picture
        {"1/b.mp3", WithPicture("image/png", png)},                // wins its folder
        {"1/c.mp3", WithPicture("image/jpeg", jpeg)},              // the folder has its image now
        {"2/d.mp3", WithPicture("image/png", jpeg, 0)},            // by content: a JPEG
        {"3/e.mp3", WithPicture("image/jpeg", jpeg)},              // the folder already holds one
        {"4/f.mp3", WithPicture("-->", "http://example.com/c.jpg")},  // a link is no picture
    });
    // An existing image in another letter case and with another extension still counts, so e.mp3
    // writes nothing.
    fixture::WriteFile(folder.Path("3/COVER.png"), "mine");

    RunAll(TagList::V2, ExtractCoversLabel(), [&](int, const QString& path) { ExtractCoverOfFile(path); });

    EXPECT_EQ(Statuses(), (QStringList{"ERROR: The file holds no picture", "OK",
                                       "ERROR: The image file already exists; it was not replaced.", "OK",
                                       "ERROR: The image file already exists; it was not replaced.",
                                       "ERROR: The file holds no picture"}));
    EXPECT_EQ(ReadFile(folder.Path("1/cover.png")), png);
    // Folder 1 holds only cover.png: c.mp3 added no cover.jpg next to it.
    EXPECT_EQ(QDir(folder.Path("1")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"a.mp3", "b.mp3", "c.mp3", "cover.png"}));
    // The extension comes from the picture's bytes, not from its declared MIME type, and a picture
    // of type 0 is still extracted.
    EXPECT_EQ(ReadFile(folder.Path("2/cover.jpg")), jpeg);
    EXPECT_EQ(ReadFile(folder.Path("3/COVER.png")), "mine");
    // The URL picture wrote nothing.
    EXPECT_EQ(QDir(folder.Path("4")).entryList(QDir::Files | QDir::Hidden), QStringList{"f.mp3"});
    // The MP3 files are only read.
    EXPECT_EQ(ReadFile(paths[1]), WithPicture("image/png", png));
}

TEST_F(CoverArtTest, ExtractingToAFolderNamesEachImageAfterItsFile)
{
    const QByteArray jpeg = fixture::JpegImage();
    const QByteArray png = fixture::PngImage();
    // Two files share the base name "Track 01". The uppercase ".MP3" is still replaced by the
    // image's own extension.
    const QStringList paths = Files({{"1/Track 01.mp3", WithPicture("image/jpeg", jpeg)},
                                     {"1/Track 02.MP3", WithPicture("image/png", png, 4)},
                                     {"2/Track 01.mp3", WithPicture("image/jpeg", fixture::JpegImage({8, 8}))}});
    const QString out = folder.Path(QStringLiteral("out"));
    QDir().mkpath(out);

    RunAll(TagList::V2, ExtractCoversLabel(), [&](int, const QString& path) { ExtractCoverOfFile(path, out); });

    // The third file would write out/Track 01.jpg, which the first row already made.
    EXPECT_EQ(Statuses(), (QStringList{"OK", "OK", "ERROR: The image file already exists; it was not replaced."}));
    EXPECT_EQ(ReadFile(out + "/Track 01.jpg"), jpeg);
    EXPECT_EQ(ReadFile(out + "/Track 02.png"), png);
    // With an output folder given, nothing is written next to the audio files.
    EXPECT_FALSE(QFileInfo::exists(folder.Path("1/cover.jpg")));
    // A picture type given picks that picture only.
    EXPECT_THROW(ExtractCoverOfFile(paths[0], out, PictureType::backCover), FileError);
}

TEST_F(CoverArtTest, AnImageFileIsWrittenWholeWithTheModeOfANewFile)
{
    const QString path = folder.Path(QStringLiteral("cover.jpg"));
    // With umask 022 a newly created file gets 0666 & ~022 = 0644; the old mask is put back at the
    // end.
    const mode_t mask = ::umask(022);
    WriteImageFile(path, "first", false);
    EXPECT_EQ(ModeOf(path) & 0777, 0644u);
    // With replace set to false, an existing file makes the call throw and is left as it was.
    EXPECT_THROW(WriteImageFile(path, "second", false), FileError);
    EXPECT_EQ(ReadFile(path), "first");
    WriteImageFile(path, "second", true);
    EXPECT_EQ(ReadFile(path), "second");
    // No temporary or second file is left behind after the replace.
    EXPECT_EQ(folder.Names(), QStringList{"cover.jpg"});
    ::umask(mask);
}

TEST_F(CoverArtTest, RemovingTakesEveryPictureOrOneType)
{
    const QByteArray tag = fixture::Id3v2Builder(4)
                               .Frame("APIC", PictureBody("image/jpeg", "front", 3))
                               .Frame("APIC", PictureBody("image/jpeg", "back", 4))
                               .Build();
    const QStringList paths = Files({{"a.mp3", tag + kAudio}, {"b.mp3", tag + kAudio}, {"c.mp3", kAudio}});

    RunAll(TagList::V2, RemoveCoversLabel(), [&](int row, const QString&) {
        // Row 0 removes only the back cover. Row 1 passes nullopt, which removes every picture.
        RemoveCoversOfFile(model, TagList::V2, row, row == 0 ? std::optional(PictureType::backCover) : std::nullopt);
    });

    EXPECT_EQ(Statuses(), (QStringList{"OK", "OK", "OK"}));
    // Only the front cover (type 3) survives in the first file.
    EXPECT_EQ(PlainFrames(ReadFile(paths[0]), "APIC"), QList<QByteArray>{PictureBody("image/jpeg", "front", 3)});
    EXPECT_TRUE(PlainFrames(ReadFile(paths[1]), "APIC").isEmpty());
    // A file with no picture is left byte for byte.
    EXPECT_EQ(ReadFile(paths[2]), kAudio);
    // Row 0 still holds a picture; row 1 now holds none.
    EXPECT_EQ(V2(0).noPicture, 0);
    EXPECT_EQ(V2(1).noPicture, 1);
}

}  // namespace
