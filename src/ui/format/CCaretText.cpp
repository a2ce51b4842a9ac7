/*
 * Keeps a caret consistent while the text is edited: single replacements shift it through
 * MoveCaret, and ReplaceAll rebuilds the text in one buffer while working out the caret as it
 * copies.
 */
#include "format/CCaretText.h"

void CCaretText::MoveCaret(qsizetype at, qsizetype length, qsizetype newLength)
{
    // A caret at or past the old span's end shifts by the length change. One strictly inside the
    // span goes to the end of the new text. One at or before `at` stays put. Example: caret 10,
    // with 2 characters at 3 becoming 5, gives 13.
    if (caret >= at + length)
        caret += int(newLength - length);
    else if (caret > at)
        caret = int(at + newLength);
}

void CCaretText::Replace(qsizetype at, qsizetype length, const QString& with)
{
    text.replace(at, length, with);
    MoveCaret(at, length, with.size());
}

void CCaretText::RemoveFirst(const QString& what)
{
    const qsizetype at = what.isEmpty() ? -1 : text.indexOf(what);
    if (at >= 0)
        Replace(at, what.size(), {});
}

void CCaretText::ReplaceAll(const QString& from, const QString& to)
{
    qsizetype at = text.indexOf(from);
    if (at < 0)
        return;
    // A long paste of shorthands is rewritten in one pass, not one copy of
    // the whole text per shorthand.
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    int newCaret = -1;
    for (; at >= 0; pos = at + from.size(), at = text.indexOf(from, pos)) {
        out += QStringView(text).mid(pos, at - pos);
        // A caret before this occurrence keeps its distance from it.
        if (newCaret < 0 && caret <= at)
            newCaret = int(out.size() - (at - caret));
        out += to;
        // A caret inside the occurrence lands right after `to`.
        if (newCaret < 0 && caret < at + from.size())
            newCaret = int(out.size());
    }
    // A caret after the last occurrence keeps its offset from the text that follows it.
    if (newCaret < 0)
        newCaret = int(out.size() + (caret - pos));
    out += QStringView(text).mid(pos);
    text = out;
    caret = newCaret;
}
