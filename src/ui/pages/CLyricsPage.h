#pragma once
// The Lyrics page: one text box of several lines with the unsynchronised
// lyrics of the ID3v2.x list's current file. Leaving the row writes a
// changed text back to that file (CID3v2ListDlg); Write Tags on the Lyrics
// tab writes it into every selected file.

#include <QWidget>

class QPlainTextEdit;

class CLyricsPage : public QWidget {
    Q_OBJECT
public:
    explicit CLyricsPage(QWidget* parent = nullptr);

    // Shows `text` and clears the change mark (loading a file's lyrics, or
    // empty text when a folder is loaded or no row is current).
    void SetText(const QString& text);
    // The text the box holds now.
    QString Text() const;
    // Whether the user changed the text since it was last set.
    bool IsModified() const;
    // Forgets the change (the text was taken for writing).
    void ClearChangeMark();

    QPlainTextEdit* TextBox() const { return m_box; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QPlainTextEdit* m_box;
};
