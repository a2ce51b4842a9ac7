#pragma once
// What the editor shows of a file's cover: a thumbnail of the picture the
// file shows (ReadID3v2Picture) and the texts beside it. A picture is shown
// as what it is: one that does not decode stays as stored and says so, and
// a link to a picture outside the file shows its address, never followed.

#include "tags/CoverImage.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

struct CoverPreview {
    enum class State {
        noPicture,   // no picture, no file, or a tag that cannot be read
        picture,     // decoded: the thumbnail holds it
        unreadable,  // stored but not decodable (another format, cut data, over the limits)
        link,        // a link ("-->") to a picture outside the file
    };

    State state = State::noPicture;
    QImage thumbnail;    // a picture scaled to fit the bound, never enlarged
    QSize pixelSize;     // a picture's full size
    qint64 byteSize = 0; // the stored bytes
    ImageKind kind = ImageKind::unknown;  // by the stored bytes
    QString mimeType;    // as stored
    int type = 0;        // the picture type byte
    QString address;     // a link's address

    // "No picture", "The picture cannot be read" or "The picture is a link";
    // empty for a decoded picture.
    QString Headline() const;
    // The lines under the thumbnail: pixel size, byte size and image type,
    // picture type (a link: its address and picture type). Empty for none.
    QStringList Details() const;

    // Reads the picture the file `path` shows and decodes it to fit `bound`.
    // A file that cannot be read shows no picture.
    static CoverPreview Load(const QString& path, const QSize& bound);
};
