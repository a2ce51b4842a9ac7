#pragma once
// The five text fields both tag versions have, tied to their record members
// and their ID3v1.1 and ID3v2.x write slots, so the commands that
// move or rewrite them walk one table. Genre and track differ between the
// versions (a byte against free text) and are handled by each command.

#include "model/Records.h"
#include "settings/CAppSettings.h"
#include "tags/ID3v2Tag.h"
#include "tags/massid3lib.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>

struct TagTextField {
    TagField field;  // its place in the copy switches
    QString structID3v11::*v1;
    QString structID3v2x::*v2;
    std::optional<QString> ID3v1Fields::*v1Write;
    std::optional<QString> ID3v2Fields::*v2Write;
};

// Title, Artist, Album, Year, Comment, in this order.
inline constexpr std::array<TagTextField, 5> tagTextFields{{
    {fieldTitle, &structID3v11::title, &structID3v2x::title, &ID3v1Fields::title, &ID3v2Fields::title},
    {fieldArtist, &structID3v11::artist, &structID3v2x::artist, &ID3v1Fields::artist, &ID3v2Fields::artist},
    {fieldAlbum, &structID3v11::album, &structID3v2x::album, &ID3v1Fields::album, &ID3v2Fields::album},
    {fieldYear, &structID3v11::year, &structID3v2x::year, &ID3v1Fields::year, &ID3v2Fields::year},
    {fieldComment, &structID3v11::comment, &structID3v2x::comment, &ID3v1Fields::comment, &ID3v2Fields::comment},
}};

// The number a track text starts with: "5/12" gives 5, a text that does not
// start with a digit gives 0. Numbers above 255 give 256, which the ID3v1.1
// track writer stores as 0 like any number outside the byte.
inline int LeadingTrackNumber(const QString& text)
{
    int number = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        number = std::min(number * 10 + (c.unicode() - u'0'), 256);
    }
    return number;
}
