#pragma once
// Images for cover art. What an image is comes from its first bytes, never
// from a file name. Decoding always runs within two limits: the pixels the
// image claims and the memory Qt may allocate for it, so that a small file
// claiming a huge size is refused instead of exhausting memory. An image
// that is to be written into tags must be a JPEG or PNG image of at most
// kMaxBytes that decodes within those limits; it is checked before any file
// is touched.

#include <QByteArray>
#include <QSize>
#include <QString>

class FileError;
class QImage;

enum class ImageKind { unknown, jpeg, png };

namespace cover {
// The most pixels an image may claim to be decoded, and the memory Qt may
// allocate for one decode.
constexpr qint64 kMaxPixels = 100'000'000;
constexpr int kAllocationLimitMiB = 256;
}  // namespace cover

// JPEG by FF D8 FF, PNG by its eight-byte signature; anything else unknown.
ImageKind ImageKindOf(const QByteArray& bytes);
// "image/jpeg", "image/png"; empty for unknown.
QByteArray MimeTypeOf(ImageKind kind);
// "JPEG", "PNG"; empty for unknown.
QString ImageKindName(ImageKind kind);
// "jpg", "png": the extension an image of the kind is saved with.
QString ImageExtension(ImageKind kind);

// Decodes a JPEG or PNG image, scaled down to fit `bound` (an invalid bound
// keeps the full size), within the limits below. `fullSize` gets the size
// the image claims when it is known. A null image when it cannot be decoded:
// an unknown kind, a size over cover::kMaxPixels, more memory than
// cover::kAllocationLimitMiB, or damaged data.
QImage DecodeImage(const QByteArray& bytes, const QSize& bound, QSize* fullSize = nullptr);

// An image checked for writing into tags.
struct CoverImage {
    static constexpr qint64 kMaxBytes = 16 << 20;

    QByteArray bytes;
    ImageKind kind = ImageKind::unknown;

    // Reads and checks the image file `path`. Throws FileError: the causes
    // imageTooLarge (checked before reading), imageNotJpegOrPng and
    // imageUndecodable, or the cause of a file that cannot be read.
    static CoverImage Load(const QString& path);
    // Checks image bytes as Load does.
    static CoverImage Check(QByteArray bytes);
    // The message that refuses the image file `path` for `error`, naming it.
    static QString RefusalText(const QString& path, const FileError& error);
};
