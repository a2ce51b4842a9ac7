/*
 * Maps format tokens to editor fields and switches a field's check box on or off for a format,
 * always keeping the field's text.
 */
#include "ops/EditorValues.h"

#include "format/FormatTokens.h"

std::optional<EditorField> EditorFieldOfToken(int tokenNumber)
{
    switch (tokenNumber) {
    case tokenArtist: return EditorField::artist;
    case tokenTitle: return EditorField::title;
    case tokenAlbum: return EditorField::album;
    case tokenYear: return EditorField::year;
    case tokenComment: return EditorField::comment;
    case tokenTrack: return EditorField::track;
    default: return std::nullopt;
    }
}

void EditorValues::Tick(EditorField field, const QString& text)
{
    (*this)[field].text = text;
    (*this)[field].checked = true;
}

void EditorValues::SetAllChecks(bool state)
{
    // Fields whose check box is disabled keep their checked state unchanged.
    for (EditorFieldValue& field : fields) {
        if (field.enabled)
            field.checked = state;
    }
}

void EditorValues::DisableFieldForFormat(QStringView token)
{
    // A token that FindTokenNumber resolves to a number supplying no field yields nullopt, so the
    // page is left as it is.
    if (const auto field = EditorFieldOfToken(FindTokenNumber(token)))
        (*this)[*field] = {(*this)[*field].text, false, false};
}

void EditorValues::EnableFieldForFormat(QStringView token)
{
    if (const auto field = EditorFieldOfToken(FindTokenNumber(token)))
        (*this)[*field] = {(*this)[*field].text, true, true};
}
