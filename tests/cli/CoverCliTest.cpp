// quorvel-cli cover as a program on real files: --set, --from-folder,
// --extract (into each folder or --to one), --remove, --type, and the
// refusals that leave every file untouched.

#include "CliRun.h"
#include "core/tags/ID3v2ReadAgreement.h"  // every fixture file is read both ways
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/ImageFixture.h"
#include "fixtures/TagFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

using fixture::PictureBody;
using fixture::PlainFrames;
using fixture::ReadFile;

namespace {

// A file written without a tag is exactly these bytes, so comparing with kAudio proves a run left
// it untouched.
const QByteArray kAudio = fixture::Audio(2);

class CoverCliTest : public ::testing::Test {
protected:
    // Creates parent folders first, so names such as "1/a.mp3" work; the tag bytes go before the
    // audio.
    QString Mp3(const QString& name, const QByteArray& tag = {})
    {
        QDir().mkpath(QFileInfo(folder.Path(name)).absolutePath());
        return folder.Write(name, tag + kAudio);
    }

    fixture::TestFolder folder;
    const QByteArray jpeg = fixture::JpegImage();
    const QByteArray png = fixture::PngImage();
};

TEST_F(CoverCliTest, SetWritesTheFrontCoverOrTheTypeGiven)
{
    const QString image = folder.Write(QStringLiteral("picture.bin"), png);  // the name does not matter
    const QString a = Mp3(QStringLiteral("a.mp3"));
    const QString b = Mp3(QStringLiteral("b.mp3"), fixture::Id3v2Builder(4).Text("TIT2", "Song").Build());

    CliRun run = RunCli({QStringLiteral("cover"), QStringLiteral("--set"), image, a, b});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, ResultLine(a) + ResultLine(b));
    // Byte 3 of an ID3v2 header is the major version: the untagged a.mp3 gets a version 3 tag,
    // while b.mp3 keeps version 4.
    EXPECT_EQ(ReadFile(a).at(3), 3);
    EXPECT_EQ(ReadFile(b).at(3), 4);
    // Picture type 3 is the ID3v2 front cover, the default when no --type is given.
    for (const QString& path : {a, b})
        EXPECT_EQ(PlainFrames(ReadFile(path), "APIC"), QList<QByteArray>{PictureBody("image/png", png, 3)});

    // Setting the back cover adds a type 4 picture beside the existing front one instead of
    // replacing it.
    run = RunCli({QStringLiteral("cover"), QStringLiteral("--set"), image, QStringLiteral("--type"),
                  QStringLiteral("back"), a});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(PlainFrames(ReadFile(a), "APIC"),
              (QList<QByteArray>{PictureBody("image/png", png, 3), PictureBody("image/png", png, 4)}));
}

TEST_F(CoverCliTest, ARefusedImageTouchesNoFileAndExitsWith2)
{
    const QString a = Mp3(QStringLiteral("a.mp3"));
    const QString big = folder.Write(QStringLiteral("big.jpg"), jpeg);
    // Grows the copy to (16 << 20) + 1 = 16777217 bytes, one byte past the limit the refusal
    // names.
    ASSERT_EQ(::truncate(QFile::encodeName(big).constData(), (16 << 20) + 1), 0);
    // Content decides, not the name: GIF bytes named .jpg, a PNG cut to 60 bytes, a PNG claiming
    // 60000 x 60000 pixels, the oversized file and a missing path each give one stderr line and
    // exit 2 before any mp3 is written.
    const struct {
        QString image;
        QByteArray message;
    } cases[] = {
        {folder.Write(QStringLiteral("cover.jpg"), "GIF89a"), "The image is neither a JPEG nor a PNG image."},
        {folder.Write(QStringLiteral("cut.png"), png.left(60)), "The image cannot be decoded."},
        {folder.Write(QStringLiteral("huge.png"), fixture::WithClaimedSize(png, {60000, 60000})),
         "The image cannot be decoded."},
        {big, "The image is larger than 16 MiB."},
        {folder.Path(QStringLiteral("none.png")), "the file was not found."},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli({QStringLiteral("cover"), QStringLiteral("--set"), c.image, a});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "quorvel-cli: cover: " + c.image.toUtf8() + ": " + c.message + "\n");
        EXPECT_EQ(ReadFile(a), kAudio);
    }
}

TEST_F(CoverCliTest, FromFolderGivesEachFileItsFoldersImage)
{
    // The mixed-case Folder.JPEG is found for folder 1; folder 2 has no image.
    fixture::WriteFile(folder.Path(QStringLiteral("1/Folder.JPEG")), jpeg);
    const QString a = Mp3(QStringLiteral("1/a.mp3"));
    const QString b = Mp3(QStringLiteral("2/b.mp3"));

    const CliRun run =
        RunCli({QStringLiteral("cover"), QStringLiteral("--from-folder"), QStringLiteral("--recurse"), folder.Path({})});

    // One file failing makes the exit code 1, while the other file is still written and the
    // failing one left as it was.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, ResultLine(a) + ResultLine(b, "ERROR: The folder holds no cover, folder or front image "
                                                     "(.jpg, .jpeg or .png)."));
    EXPECT_EQ(PlainFrames(ReadFile(a), "APIC"), QList<QByteArray>{PictureBody("image/jpeg", jpeg, 3)});
    EXPECT_EQ(ReadFile(b), kAudio);
}

TEST_F(CoverCliTest, ExtractIntoEachFolderOrIntoOne)
{
    // a.mp3 holds a back PNG before a front JPEG; extraction without --type picks the front one
    // and names it cover.jpg in the mp3's folder.
    const QString a = Mp3(QStringLiteral("a.mp3"), fixture::Id3v2Builder(3)
                                                        .Frame("APIC", PictureBody("image/png", png, 4))
                                                        .Frame("APIC", PictureBody("image/jpeg", jpeg, 3))
                                                        .Build());
    const QString b = Mp3(QStringLiteral("b.mp3"), fixture::Id3v2Builder(3).Frame("APIC", PictureBody("image/png", png, 4)).Build());
    const QString c = Mp3(QStringLiteral("c.mp3"));

    CliRun run = RunCli({QStringLiteral("cover"), QStringLiteral("--extract"), a, b, c});
    EXPECT_EQ(run.exitCode, 1);
    // b.mp3 shares a.mp3's folder, so its extraction finds an image file already there and leaves
    // it; c.mp3 has no picture at all.
    EXPECT_EQ(run.out, ResultLine(a) + ResultLine(b, "ERROR: The image file already exists; it was not replaced.")
                           + ResultLine(c, "ERROR: The file holds no picture"));
    EXPECT_EQ(ReadFile(folder.Path(QStringLiteral("cover.jpg"))), jpeg);

    const QString out = folder.Path(QStringLiteral("out"));
    QDir().mkpath(out);
    // With --to, each image is named after its mp3 (a.png, b.png), and --type back picks the type
    // 4 picture.
    run = RunCli({QStringLiteral("cover"), QStringLiteral("--extract"), QStringLiteral("--to"), out,
                  QStringLiteral("--type"), QStringLiteral("back"), a, b});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadFile(out + QStringLiteral("/a.png")), png);
    EXPECT_EQ(ReadFile(out + QStringLiteral("/b.png")), png);

    // A --to folder that does not exist is a usage error.
    run = RunCli({QStringLiteral("cover"), QStringLiteral("--extract"), QStringLiteral("--to"),
                  folder.Path(QStringLiteral("missing")), a});
    EXPECT_EQ(run.exitCode, 2);
}

TEST_F(CoverCliTest, RemoveTakesTheTypeGivenElseEveryPicture)
{
    // One front cover (type 3) and one picture of type 0, which --type other selects.
    const QByteArray tag = fixture::Id3v2Builder(3)
                               .Frame("APIC", PictureBody("image/jpeg", jpeg, 3))
                               .Frame("APIC", PictureBody("image/png", png, 0))
                               .Build();
    const QString a = Mp3(QStringLiteral("a.mp3"), tag);
    const QString b = Mp3(QStringLiteral("b.mp3"), tag);

    CliRun run = RunCli({QStringLiteral("cover"), QStringLiteral("--remove"), QStringLiteral("--type"),
                         QStringLiteral("other"), a});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(PlainFrames(ReadFile(a), "APIC"), QList<QByteArray>{PictureBody("image/jpeg", jpeg, 3)});

    run = RunCli({QStringLiteral("cover"), QStringLiteral("--remove"), b});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(PlainFrames(ReadFile(b), "APIC").isEmpty());
}

TEST_F(CoverCliTest, UsageErrors)
{
    const QString a = Mp3(QStringLiteral("a.mp3"));
    const QString image = folder.Write(QStringLiteral("cover.png"), png);
    // An action is required, --set and --remove exclude each other, "inlay" is no known type, and
    // --to belongs to extraction only; each must exit 2 without touching a.mp3.
    const QList<QStringList> cases = {
        {QStringLiteral("cover"), a},
        {QStringLiteral("cover"), QStringLiteral("--set"), image, QStringLiteral("--remove"), a},
        {QStringLiteral("cover"), QStringLiteral("--remove"), QStringLiteral("--type"), QStringLiteral("inlay"), a},
        {QStringLiteral("cover"), QStringLiteral("--remove"), QStringLiteral("--to"), folder.Path({}), a},
    };
    for (const QStringList& args : cases) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(ReadFile(a), kAudio);
    }
}

}  // namespace
