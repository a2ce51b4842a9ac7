#pragma once
// The values of an editor page as Write Tags reads them: per field its text,
// whether its check box is enabled and whether it is checked. The window
// fills this from the ID3v1.1 or ID3v2.x page, the CLI from its options.
// A field takes part in a write when its check box is enabled and checked;
// a check box is disabled while a custom format in use supplies the field.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The seven fields, in the order Write Tags writes them.
enum class EditorField { title, artist, album, year, comment, genre, track };
inline constexpr std::array<EditorField, 7> editorFieldOrder{
    EditorField::title, EditorField::artist, EditorField::album,  EditorField::year,
    EditorField::comment, EditorField::genre, EditorField::track,
};

// The field a format token number supplies: 1 Artist, 2 Title, 3 Album,
// 4 Year, 5 Comment, 6 Track. "<Ignore>", "<Genre>" and any other number
// supply none.
std::optional<EditorField> EditorFieldOfToken(int tokenNumber);

struct EditorFieldValue {
    // On the ID3v1.1 page the genre is a name of the genre table and the
    // track a whole number 0 to 255; on the ID3v2.x page both are free text.
    QString text;
    bool enabled = true;
    bool checked = false;

    bool TakesPart() const { return enabled && checked; }
};

struct EditorValues {
    std::array<EditorFieldValue, editorFieldOrder.size()> fields;

    EditorFieldValue& operator[](EditorField field) { return fields[size_t(field)]; }
    const EditorFieldValue& operator[](EditorField field) const { return fields[size_t(field)]; }

    // Ticks the field and sets its text (a field whose check box is
    // disabled stays out of the write).
    void Tick(EditorField field, const QString& text);
    // "All" (true) and "None" (false): every field whose check box is enabled.
    void SetAllChecks(bool state);
    // For a token that supplies a field: disables its check box and unticks
    // it. Any other token changes nothing.
    void DisableFieldForFormat(QStringView token);
    // For a token that supplies a field: enables its check box and ticks it.
    void EnableFieldForFormat(QStringView token);
};
