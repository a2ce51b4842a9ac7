#pragma once
// What the "Filename Format" and "Directory Format" pages of the format
// sheet share: the edit box of the format being written with its shorthand
// expansion and its preview, the separator box, "Add Separator",
// "Store Format", "Empty", and the list of stored formats with "Delete
// Format", "Edit Format", "Move up" and "Move Down". Each page adds its token
// controls and its parser.

#include "format/CCaretText.h"
#include "format/CFormatPreview.h"
#include "format/FormatTokens.h"

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

class CPreviewLabel;
class Notifier;
class QComboBox;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

class CFormatPage : public QWidget {
    Q_OBJECT
public:
    // Typing `shorthand` in the edit box puts `token` in its place.
    struct Shorthand {
        QLatin1String shorthand;
        QLatin1String token;
    };
    // `kind` names the format in the group titles: "Filename" or "Directory".
    CFormatPage(const QString& kind, const CFormatPreview& preview, Notifier& notifier, QWidget* parent);

    QString EditText() const;
    // The stored formats, top to bottom.
    QStringList StoredFormats() const;
    // True once the page has been on screen.
    bool WasShown() const { return m_shown; }

    // "Store Format": parses the edit text (the parser's messages shown);
    // when it is usable it becomes the page's format, is put at the top of
    // the list unless an entry equals it (letter case ignored), that entry
    // is selected and the list gets the focus. False when it is not usable.
    bool StoreFormat();
    // Shows again what the edit text does to the current file.
    void RefreshPreview();

    QLineEdit* edit() const { return m_edit; }
    QListWidget* list() const { return m_list; }
    CPreviewLabel* preview() const { return m_preview; }

Q_SIGNALS:
    // The edit text or the list changed (Apply becomes available).
    void modified();

protected:
    // Fills the page on opening: the edit text, the stored list with the
    // entry equal to the text selected, the edit box focused with the caret
    // at its end. Called by the page once its token controls exist.
    void Open(const QString& editText, const QStringList& stored);
    // The layout the page puts its token controls in, under the preview.
    QLayout* tokenArea() const;
    // The shorthands "*N" of `tokens`.
    static QList<Shorthand> ShorthandsOf(std::initializer_list<FormatToken> tokens);
    // Inserts `text` at the caret and focuses the edit box.
    void InsertAtCaret(const QString& text);
    // The edit text with its caret, to be rewritten and put back with
    // Commit as one undoable step; the edit box gets the focus.
    CCaretText Editing() const;
    void Commit(const CCaretText& edited);

    const CFormatPreview& m_previewSource;
    Notifier& m_notifier;

private:
    // Parses `text` into the page's format, showing the parser's messages;
    // false when the format cannot be used.
    virtual bool ParseFormat(const QString& text) = 0;
    // The page's format when its list has become empty.
    virtual void ClearFormat() = 0;
    virtual PreviewText PreviewOf(const QString& text) const = 0;
    virtual QList<Shorthand> Shorthands() const = 0;
    // Rewriting after the shorthands (the directory page's "*8").
    virtual void ExpandSpecial(CCaretText& /*text*/) {}
    // After every change of the edit text.
    virtual void EditTextChanged(const QString& /*text*/) {}

    void showEvent(QShowEvent* event) override;
    // Enter in the separator box adds the separator instead of closing the sheet.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void OnTextChanged();
    void OnEntrySelected(int row);
    void SelectSilently(int row);
    void LoadEntry(int row);
    void DeleteFormat();
    void EditFormat();
    void MoveEntry(int step);
    void EmptyEdit();

    QLineEdit* m_edit;
    CPreviewLabel* m_preview;
    QLayout* m_tokenArea;
    QComboBox* m_separators;
    QListWidget* m_list;
    bool m_shown = false;
};

// A push button whose accessible name is its text without the mnemonic.
QPushButton* MakeButton(const QString& text, QWidget* parent);
