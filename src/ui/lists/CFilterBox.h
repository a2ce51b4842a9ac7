#pragma once
// The filter box above the file lists: "Filter" and a one-line text box.
// Every change of the text is sent at once (filterChanged); the focus
// coming to the box is told first (focused). Escape clears
// the text; Escape in an empty box hands the focus back (escapedEmpty), so
// it never reaches the window, where Escape closes it.

#include <QWidget>

class QLineEdit;

class CFilterBox : public QWidget {
    Q_OBJECT
public:
    explicit CFilterBox(QWidget* parent = nullptr);

    QLineEdit* Edit() const { return m_edit; }
    QString Text() const;
    // Focuses the box and selects its text, so typing replaces it.
    void FocusBox();

Q_SIGNALS:
    void filterChanged(const QString& text);
    void focused();
    void escapedEmpty();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
};
