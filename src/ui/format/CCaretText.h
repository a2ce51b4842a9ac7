#pragma once
// A format text being rewritten together with its caret, so the caret
// stays where the user had it in the text around each change.

#include <QString>

class CCaretText {
public:
    CCaretText(QString text, int caret) : text(std::move(text)), caret(caret) {}

    // Puts `with` in place of `length` characters at `at`.
    void Replace(qsizetype at, qsizetype length, const QString& with);
    // Removes the first occurrence of `what`, if any.
    void RemoveFirst(const QString& what);
    // Puts `to` in place of every occurrence of `from`, in one pass.
    void ReplaceAll(const QString& from, const QString& to);

    QString text;
    int caret;

private:
    // The caret after `length` characters at `at` became `newLength` long:
    // moved with the text after them, after the new ones when it stood inside.
    void MoveCaret(qsizetype at, qsizetype length, qsizetype newLength);
};
