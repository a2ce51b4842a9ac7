#pragma once
// The cover art commands, one file at a time in the batch frame: set the
// picture of a type from one image or from the image of each file's folder,
// extract the picture a file shows into an image file, remove pictures.
// Images are checked (CoverImage) before any file is touched.

#include "model/CFileListModel.h"
#include "model/FileError.h"
#include "tags/ID3v2Pictures.h"

#include <QString>

#include <optional>

// The status-line labels: "Set Covers", "Set Covers from Folder Images",
// "Extracted Covers", "Removed Covers".
QString SetCoverLabel();
QString SetCoverFromFolderLabel();
QString ExtractCoversLabel();
QString RemoveCoversLabel();

// Writes `image` as the picture of `type` into the file of `row` of `list`,
// then reads both of its rows again. Throws what the writer throws.
void SetCoverOfFile(CFileListModel& model, TagList list, int row, const CoverImage& image, PictureType type);

// The image of `folder`: the first found of cover, folder and front, each
// with .jpg, .jpeg or .png, letter case ignored. Empty when there is none.
QString FindFolderImage(const QString& folder);

// The checked image of each file's folder. A folder is looked up and its
// image read and checked once while its files follow one another.
class CFolderImages {
public:
    // The image of the folder of the file `path`. Throws FileError:
    // noFolderImage, or why the folder's image is refused.
    const CoverImage& ImageFor(const QString& path);

private:
    QString m_folder;
    std::optional<CoverImage> m_image;
    FileCause m_refusal = FileCause::none;
};

// Writes the image of the folder of the file of `row` as its picture of
// `type`, as SetCoverOfFile does. Throws FileError as CFolderImages does.
void SetCoverFromFolderOfFile(CFileListModel& model, TagList list, int row, CFolderImages& images,
                              PictureType type);

// The name an extracted picture is saved under: "cover.jpg" or "cover.png"
// by what the picture's first bytes say, else by its MIME type.
QString CoverFileName(const ID3v2Picture& picture);

// Writes the picture the file `path` shows (of `type` when given) into an
// image file, its bytes unchanged: without `toFolder`, as cover.jpg or
// cover.png into the file's own folder, unless that folder already holds
// a cover.jpg, cover.jpeg or cover.png (any letter case); with it, into
// that folder under the file's name with the image's extension. An
// existing file is never replaced. Returns the image's path. Throws
// FileError: noPicture (none, or only a link), imageExists, or a failure
// to read or write.
QString ExtractCoverOfFile(const QString& path, const QString& toFolder = {},
                           std::optional<PictureType> type = std::nullopt);

// Writes `bytes` as the file `path`, whole or not at all (a temporary file
// beside it, flushed, then renamed), with the permissions a new file gets.
// An existing file is replaced only with `replace`; otherwise FileError
// imageExists. Throws FileError.
void WriteImageFile(const QString& path, const QByteArray& bytes, bool replace);

// Removes the pictures of `type`, or every picture, from the file of `row`
// of `list`, then reads both of its rows again.
void RemoveCoversOfFile(CFileListModel& model, TagList list, int row,
                        std::optional<PictureType> type = std::nullopt);
