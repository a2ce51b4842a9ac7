/*
 * Builds what is shown for a file's ID3v2 picture. Load reads the picture, sorts it into no
 * picture, link, decodable or unreadable, and keeps a thumbnail. Headline and Details turn that
 * state into lines of text, and text taken from the tag passes through OneLine before it is shown.
 */
#include "tags/CoverPreview.h"

#include "model/FileError.h"
#include "tags/ID3v2Pictures.h"

#include <QLocale>

namespace {

constexpr qsizetype kShownAddressLength = 80;

QString ByteSizeText(qint64 bytes)
{
    // Uses the C locale and IEC units with one decimal, so 1536 bytes gives "1.5 KiB".
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
}

// Tag text on one line: control characters show as the replacement character.
QString OneLine(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QChar(0xfffd);
    }
    return text;
}

}  // namespace

QString CoverPreview::Headline() const
{
    // A decodable picture gets an empty headline.
    switch (state) {
    case State::noPicture: return QStringLiteral("No picture");
    case State::unreadable: return QStringLiteral("The picture cannot be read");
    case State::link: return QStringLiteral("The picture is a link");
    case State::picture: break;
    }
    return {};
}

QStringList CoverPreview::Details() const
{
    switch (state) {
    case State::noPicture:
        return {};
    case State::picture: {
        QString format = ImageKindName(kind);
        // Shown only when the tag's MIME type differs from the one the bytes imply, for instance
        // PNG bytes stored as "image/jpeg".
        if (mimeType != QLatin1String(MimeTypeOf(kind)))
            format += QStringLiteral(" (stored as \"%1\")").arg(OneLine(mimeType));
        return {QStringLiteral("%1 x %2 pixels").arg(pixelSize.width()).arg(pixelSize.height()),
                ByteSizeText(byteSize) + QStringLiteral(", ") + format, PictureTypeName(type)};
    }
    case State::unreadable:
        return {ByteSizeText(byteSize) + QStringLiteral(", stored as \"%1\"").arg(OneLine(mimeType)), PictureTypeName(type)};
    case State::link: {
        QString shown = OneLine(address);
        // An 81-character address becomes its first 79 characters and an ellipsis, 80 in all.
        if (shown.size() > kShownAddressLength)
            shown = shown.left(kShownAddressLength - 1) + QChar(0x2026);
        return {shown, PictureTypeName(type)};
    }
    }
    return {};
}

CoverPreview CoverPreview::Load(const QString& path, const QSize& bound)
{
    CoverPreview preview;
    std::optional<ID3v2Picture> picture;
    try {
        picture = ReadID3v2Picture(path);
    } catch (const FileError&) {
        return preview;
    }
    if (!picture)
        return preview;
    preview.type = picture->type;
    preview.mimeType = picture->mimeType;
    preview.byteSize = picture->data.size();
    if (picture->IsLink()) {
        preview.state = State::link;
        // For a link, the data holds the address, read as Latin-1.
        preview.address = QString::fromLatin1(picture->data);
        return preview;
    }
    // The kind comes from the bytes, not the stored MIME type; a null decode, for whatever reason,
    // marks the picture unreadable.
    preview.kind = ImageKindOf(picture->data);
    preview.thumbnail = DecodeImage(picture->data, bound, &preview.pixelSize);
    preview.state = preview.thumbnail.isNull() ? State::unreadable : State::picture;
    return preview;
}
