/*
 * Folds text for searching. Plain ASCII is copied byte by byte through FoldAscii. Any other text
 * is decomposed by compatibility, stripped of combining marks, case-folded and appended as UTF-8.
 */
#include "model/SearchFold.h"

#include <QString>

namespace {

bool IsPlainAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

char FoldAscii(char16_t c)
{
    if (c < 0x20 || c == 0x7f)
        return ' ';
    if (c >= 'A' && c <= 'Z')
        return char(c - 'A' + 'a');
    return char(c);
}

}  // namespace

void AppendFolded(QByteArray& out, QStringView text)
{
    // Most tag and MPEG texts are plain ASCII: lower-cased byte by byte.
    if (IsPlainAscii(text)) {
        const qsizetype start = out.size();
        // Grows the array once by the text's length, since each ASCII character gives exactly one
        // byte.
        out.resize(start + text.size());
        char* to = out.data() + start;
        for (QChar c : text)
            *to++ = FoldAscii(c.unicode());
        return;
    }
    QString folded;
    folded.reserve(text.size());
    for (QChar c : text.toString().normalized(QString::NormalizationForm_KD)) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            break;
        default:
            // ASCII characters still pass through FoldAscii here, so control characters become
            // blanks on this path too and no folded text holds kFoldedColumnEnd.
            folded.append(c.unicode() < 0x80 ? QChar(FoldAscii(c.unicode())) : c);
        }
    }
    out.append(folded.toCaseFolded().toUtf8());
}

QByteArray FoldForSearch(QStringView text)
{
    QByteArray out;
    AppendFolded(out, text);
    return out;
}
