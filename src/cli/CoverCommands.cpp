// "cover": sets, extracts and removes the cover art of each file through the
// core's per-file work in the batch frame.

#include "CliCommand.h"

#include "model/FileError.h"
#include "ops/CoverArt.h"

#include <QFileInfo>

namespace {

// These option objects serve both as the parser's descriptions and as the names looked up in
// context.args.
const CliOption kSet = {QStringLiteral("set"), QChar(), QStringLiteral("IMAGE"),
                        QStringLiteral("write IMAGE, a JPEG or PNG file, as each file's picture")};
const CliOption kFromFolder = {QStringLiteral("from-folder"), QChar(), QString(),
                               QStringLiteral("write the image of each file's folder as its picture")};
const CliOption kExtract = {QStringLiteral("extract"), QChar(), QString(),
                            QStringLiteral("save each file's picture as an image file")};
const CliOption kTo = {QStringLiteral("to"), QChar(), QStringLiteral("DIR"),
                       QStringLiteral("with --extract: save into the folder DIR, one image per file")};
const CliOption kRemove = {QStringLiteral("remove"), QChar(), QString(),
                           QStringLiteral("remove the pictures of --type, or every picture")};
const CliOption kType = {QStringLiteral("type"), QChar(), QStringLiteral("TYPE"),
                         QStringLiteral("the picture type: front (the default), back or other")};

// Returns nullopt when --type is absent, so extract and remove can tell "no type" from "front".
// Names are matched exactly, so "Front" is a usage error.
std::optional<PictureType> ChosenType(const CliContext& context)
{
    if (!context.args.Has(kType.name))
        return std::nullopt;
    const QString name = context.args.Value(kType.name);
    if (name == QLatin1String("front"))
        return PictureType::frontCover;
    if (name == QLatin1String("back"))
        return PictureType::backCover;
    if (name == QLatin1String("other"))
        return PictureType::other;
    throw UsageError(QStringLiteral("--type: \"%1\" is not one of front, back and other").arg(name));
}

int RunCover(CliContext& context)
{
    // --type is checked first, so a bad type fails before any other check. The type written by
    // --set and --from-folder defaults to front.
    const std::optional<PictureType> type = ChosenType(context);
    const PictureType written = type.value_or(PictureType::frontCover);
    const ParsedArgs& args = context.args;
    // At least one action is required. RunCli has already enforced at most one through the
    // registered exclusive group.
    if (!args.Has(kSet.name) && !args.Has(kFromFolder.name) && !args.Has(kExtract.name) && !args.Has(kRemove.name))
        throw UsageError(QStringLiteral("cover: give one of --set, --from-folder, --extract and --remove"));
    if (args.Has(kTo.name) && !args.Has(kExtract.name))
        throw UsageError(QStringLiteral("cover: --to goes with --extract"));
    // Follows --v2 like every other command, so without it the ID3v1.1 list is the one loaded and
    // walked.
    const TagList list = context.List();

    if (args.Has(kSet.name)) {
        // The image is checked before any file is touched.
        const QString imagePath = args.Value(kSet.name);
        // A refused image ends the command with status 2 before the targets are loaded, so no file
        // is touched.
        std::optional<CoverImage> image;
        try {
            image = CoverImage::Load(imagePath);
        } catch (const FileError& e) {
            cli::PrintError(QStringLiteral("cover: ") + CoverImage::RefusalText(imagePath, e));
            return cli::kExitUsage;
        }
        // The lambda captures by reference; image, list and written live until RunFileBatch
        // returns. The file is identified by its row, and the path argument is ignored.
        return context.RunFileBatch(SetCoverLabel(), [&](int row, const QString&) {
            SetCoverOfFile(context.model, list, row, *image, written);
        });
    }
    if (args.Has(kFromFolder.name)) {
        // One CFolderImages object serves every file of the run.
        CFolderImages images;
        return context.RunFileBatch(SetCoverFromFolderLabel(), [&](int row, const QString&) {
            SetCoverFromFolderOfFile(context.model, list, row, images, written);
        });
    }
    if (args.Has(kExtract.name)) {
        // Without --to, the folder stays empty and is passed on as it is; only a given --to is
        // checked to be an existing folder.
        const QString folder = args.Value(kTo.name);
        if (args.Has(kTo.name) && !QFileInfo(folder).isDir())
            throw UsageError(QStringLiteral("--to: \"%1\" is not a folder").arg(folder));
        return context.RunFileBatch(ExtractCoversLabel(),
                                    [&](int, const QString& path) { ExtractCoverOfFile(path, folder, type); });
    }
    // Reached only with --remove, since every other action returned above. A nullopt type covers
    // every picture.
    return context.RunFileBatch(RemoveCoversLabel(), [&](int row, const QString&) {
        RemoveCoversOfFile(context.model, list, row, type);
    });
}

// Group 48 sorts this command after replace and number in the help. --to and --type are outside
// the exclusive group and may be combined with any action.
const CliRegistration coverCommand({
    .name = QStringLiteral("cover"),
    .group = 48,
    .synopsis = QStringLiteral("(--set IMAGE | --from-folder | --extract [--to DIR] | --remove) [--type TYPE] "
                               "[--recurse] TARGET..."),
    .summary = QStringLiteral("set, extract or remove the cover art of the ID3v2.x tag"),
    .description = QStringLiteral(
        "--set IMAGE writes the JPEG or PNG file IMAGE into each file as one APIC\n"
        "frame of the picture type (--type, default front) with an empty\n"
        "description, replacing the picture of that type; pictures of other types\n"
        "and every other frame stay as they are. An image that is not JPEG or PNG\n"
        "by its first bytes, that cannot be decoded or that is larger than 16 MiB\n"
        "is refused with one line on stderr and exit status 2; no file is touched.\n"
        "\n"
        "--from-folder writes the image of each file's folder instead: the first\n"
        "found of cover, folder and front with .jpg, .jpeg or .png, letter case\n"
        "ignored. A file whose folder has none, or whose folder image is refused,\n"
        "gets an error status.\n"
        "\n"
        "--extract saves the front cover of each file, else its first picture (the\n"
        "picture of --type when given), with its bytes unchanged: as cover.jpg or\n"
        "cover.png in the file's folder, so the first file of a folder wins and\n"
        "the others get an error status; with --to DIR, into the folder DIR, named\n"
        "as the file with its extension replaced by the image's. An existing file\n"
        "is never replaced. A file without a picture gets \"ERROR: The file holds\n"
        "no picture\".\n"
        "\n"
        "--remove removes the pictures of --type, or without it every picture.\n"),
    .options = {kSet, kFromFolder, kExtract, kTo, kRemove, kType},
    .exclusive = {{kSet.name, kFromFolder.name, kExtract.name, kRemove.name}},
    .run = RunCover,
});

}  // namespace
