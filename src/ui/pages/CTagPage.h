#pragma once
// The shared base of the two tag editor pages (ID3v1.1 and ID3v2.x): seven
// fields (Title, Artist, Album, Year, Genre, Comment, Track), each with a
// check box that says whether the field takes part in Write Tags, and the
// buttons Case, Empty, All, None and Invert. A page shows one file, the
// current row of its list. The two pages differ only in their limits, the
// comment box and the genre box (CID3V1Page, CID3V2Page).
//
// A field's control is enabled exactly when its check box is checked. A
// check box may itself be disabled while a custom format supplies its field
// (SetFieldStates); All, None and Invert leave such a field alone.
//
// Change marks: each text box carries the toolkit's modified mark, set when
// the user types and cleared when the page shows a file. ComputeDirty reads
// and clears them.

#include "ops/EditorValues.h"

#include <QWidget>

#include <array>
#include <optional>

class CPageHost;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The seven texts of a file as a page shows them, indexed by EditorField.
using PageTexts = std::array<QString, editorFieldOrder.size()>;

class CTagPage : public QWidget {
    Q_OBJECT
public:
    // --- showing a file (the lists' LoadEditorFromRow) ---
    // Shows the texts, then clears the change marks, genreChanged and dirty.
    void ShowFile(const PageTexts& texts);

    // --- the page's operations ---
    // False while freshlyLoaded; otherwise whether the genre was picked or
    // any text box changed since the file was shown. Clears those marks and
    // freshlyLoaded, and stores the result in dirty().
    bool ComputeDirty();
    // "Empty": empty texts (Track 0 on the ID3v1.1 page), genre "Other";
    // marks Title, Artist, Album and Comment as changed.
    void ClearFields();
    // "All" (true) and "None" (false): every field whose check box is enabled.
    void SetAllChecks(bool state);
    // "Invert": flips every field whose check box is enabled.
    void InvertChecks();
    // "Case": letter case of Title, Artist, Album and Comment corrected by the
    // settings' case rules; marks those four as changed.
    void ApplyCase();

    bool freshlyLoaded() const { return m_freshlyLoaded; }
    // Set by the window after Refresh List and at the end of Write Tags.
    void setFreshlyLoaded(bool on) { m_freshlyLoaded = on; }
    bool dirty() const { return m_dirty; }
    bool genreChanged() const { return m_genreChanged; }
    // Clears dirty and genreChanged (leaving a row with nothing selected).
    void ClearDirty();

    // --- values for Write Tags and the field rules ---
    // The texts as the controls hold them, with each check box's state.
    EditorValues Values() const;
    // The same, read back with the page's limits: a value beyond them is
    // refused with a message through the host's notifier, and nothing is
    // returned.
    std::optional<EditorValues> ReadValues();
    // Takes each field's check box state (enabled, checked) from `states`
    // (texts are ignored) and enables each field exactly when it takes part.
    // The window applies the format field rules this way.
    void SetFieldStates(const EditorValues& states);
    // The check boxes as the "TagBoxes" keys store them, by TagField: 1 checked.
    std::array<int, 7> TagBoxes() const;

    // --- controls (focus handling, tests) ---
    QWidget* FieldControl(EditorField field) const;
    QCheckBox* FieldCheck(EditorField field) const;
    QComboBox* GenreBox() const { return m_genre; }

protected:
    struct Limits {
        int textLength = 0;        // Title, Artist, Album; 0 = none
        int yearLength = 0;        // digits only either way; 0 = no limit
        int commentLength = 0;     // 0 = none
        bool multiLineComment = false;
        bool numericTrack = false; // digits only, 0 to 255
        bool editableGenre = false;
    };
    // `tagBoxes`: the saved check box states by TagField (non-zero checked).
    CTagPage(CPageHost& host, const Limits& limits, const std::array<int, 7>& tagBoxes, QWidget* parent);

    // Puts `widget` at the page's right, beside the fields and buttons.
    void AddBeside(QWidget* widget);

    // How the genre box shows a file's genre text, and what a pick means.
    virtual void ShowGenre(const QString& genre) = 0;
    virtual void GenrePicked(const QString& /*name*/) {}

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct Field {
        QLabel* label = nullptr;
        QLineEdit* line = nullptr;      // every text field but a multi-line comment
        QPlainTextEdit* box = nullptr;  // the ID3v2.x comment
        QComboBox* combo = nullptr;     // the genre
        QCheckBox* check = nullptr;
    };
    void BuildFields();
    void BuildLayout();
    QPushButton* AddButton(const QString& text, void (CTagPage::*action)());
    QString Text(EditorField field) const;
    void SetText(EditorField field, const QString& text);
    void SetChangeMark(EditorField field, bool on);
    bool ChangeMark(EditorField field) const;
    void ClearChangeMarks();
    // Title, Artist, Album and Comment, the fields Empty and Case change.
    static const std::array<EditorField, 4>& TextFields();
    void SetFieldEnabled(EditorField field, bool on);
    // Sets a check box from code; its handler, which is for the user's
    // ticks, does not run.
    void SetCheck(EditorField field, bool on);
    void AllChecksOn() { SetAllChecks(true); }
    void AllChecksOff() { SetAllChecks(false); }

    CPageHost& m_host;
    Limits m_limits;
    std::array<Field, editorFieldOrder.size()> m_fields;
    QComboBox* m_genre = nullptr;
    QGridLayout* m_grid = nullptr;
    bool m_freshlyLoaded = true;
    bool m_dirty = false;
    bool m_genreChanged = false;
};
