#include "tags/CoverImage.h"

#include "model/CReadOnlyFile.h"
#include "model/FileError.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

namespace {

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

const char* ReaderFormat(ImageKind kind)
{
    switch (kind) {
    case ImageKind::jpeg: return "jpeg";
    case ImageKind::png: return "png";
    case ImageKind::unknown: break;
    }
    return nullptr;
}

// Whether the chunks of a PNG image run whole from its signature to IEND.
// A cut image is refused here rather than by libpng, which would print
// its complaint on stderr.
bool PngChunksAreWhole(const QByteArray& bytes)
{
    qsizetype at = 8;
    while (at + 12 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length > quint32(bytes.size() - at - 12))
            return false;
        if (bytes.mid(at + 4, 4) == "IEND")
            return true;
        at += 12 + qsizetype(length);
    }
    return false;
}

}  // namespace

ImageKind ImageKindOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\xff\xd8\xff"))
        return ImageKind::jpeg;
    if (bytes.startsWith(QByteArrayView(kPngSignature, 8)))
        return ImageKind::png;
    return ImageKind::unknown;
}

QByteArray MimeTypeOf(ImageKind kind)
{
    switch (kind) {
    case ImageKind::jpeg: return QByteArrayLiteral("image/jpeg");
    case ImageKind::png: return QByteArrayLiteral("image/png");
    case ImageKind::unknown: break;
    }
    return {};
}

QString ImageKindName(ImageKind kind)
{
    switch (kind) {
    case ImageKind::jpeg: return QStringLiteral("JPEG");
    case ImageKind::png: return QStringLiteral("PNG");
    case ImageKind::unknown: break;
    }
    return {};
}

QString ImageExtension(ImageKind kind)
{
    return kind == ImageKind::png ? QStringLiteral("png") : QStringLiteral("jpg");
}

QImage DecodeImage(const QByteArray& bytes, const QSize& bound, QSize* fullSize)
{
    const ImageKind kind = ImageKindOf(bytes);
    const char* format = ReaderFormat(kind);
    if (!format || (kind == ImageKind::png && !PngChunksAreWhole(bytes)))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The kind is known from the first bytes: the reader does not guess.
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(cover::kAllocationLimitMiB);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > cover::kMaxPixels)
        return {};
    if (fullSize)
        *fullSize = size;
    // Scaled while decoding: Qt's JPEG reader decodes straight to the
    // smallest number of eighths of the size that still covers the bound
    // (libjpeg's scaled DCT) and smooths that down to the bound; a quality
    // below 50 would pick the nearest pixels instead, which shows moire and
    // saves nothing. Most of the time goes into the entropy decoding of the
    // data, which no scale skips. The bytes stay in one QBuffer: the JPEG reader then hands
    // libjpeg all of them at once, which its fast Huffman decoder needs (read
    // through any other device, 4 KiB at a time, the decode is 8% slower).
    if (bound.isValid() && (size.width() > bound.width() || size.height() > bound.height()))
        reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

CoverImage CoverImage::Load(const QString& path)
{
    const CReadOnlyFile file(path);
    // Checked before reading, so that no huge file is read into memory.
    if (file.Size() > kMaxBytes)
        throw FileError(FileCause::imageTooLarge, path);
    try {
        return Check(file.ReadAt(0, file.Size()));
    } catch (const FileError& e) {
        throw FileError(e.cause(), path);
    }
}

CoverImage CoverImage::Check(QByteArray bytes)
{
    if (bytes.size() > kMaxBytes)
        throw FileError(FileCause::imageTooLarge);
    const ImageKind kind = ImageKindOf(bytes);
    if (kind == ImageKind::unknown)
        throw FileError(FileCause::imageNotJpegOrPng);
    // A decode to a small size runs through all of the data (JPEG scales
    // while decoding) without holding a large image.
    if (DecodeImage(bytes, QSize(64, 64)).isNull())
        throw FileError(FileCause::imageUndecodable);
    return {std::move(bytes), kind};
}

QString CoverImage::RefusalText(const QString& path, const FileError& error)
{
    QString message = FileCauseMessage(error.cause());
    message.replace(QStringLiteral("an unnamed file"), QStringLiteral("the file"));
    message.replace(QStringLiteral("An unnamed file"), QStringLiteral("The file"));
    return QStringLiteral("%1: %2").arg(path, message);
}
