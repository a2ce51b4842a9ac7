/*
 * Character helpers for format texts and the names built from them. Trimming here recognises only
 * the six ASCII white-space characters. Other helpers strip control characters, path separators or
 * forbidden name characters, and drop leading dots. Functions that find nothing to change return
 * their input as it is, sharing the string rather than building a new one.
 */
#include "format/FormatText.h"

#include "format/FormatTokens.h"
#include "model/Notifier.h"

#include <algorithm>

namespace {

// Only code points below 32 count; DEL (127) does not.
bool IsControl(QChar c) { return c.unicode() < 32; }

template <class Drop>
QString RemoveChars(QStringView text, Drop drop)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!drop(c))
            out.append(c);
    return out;
}

} // namespace

bool IsBlank(QChar c)
{
    switch (c.unicode()) {
    // Unicode spaces such as the no-break space are not blank here.
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r': return true;
    default: return false;
    }
}

QStringView TrimStart(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return text.mid(i);
}

QStringView TrimEnd(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && IsBlank(text[n - 1]))
        --n;
    return text.left(n);
}

QStringView Trim(QStringView text) { return TrimEnd(TrimStart(text)); }

bool CheckForbiddenChars(QStringView text, QLatin1String forbidden, Notifier& notifier)
{
    if (std::none_of(text.begin(), text.end(), [forbidden](QChar c) { return forbidden.contains(c); }))
        return true;
    // The message lists every forbidden character, not only the one found.
    notifier.Inform(QStringLiteral("a file or folder name can't contain any of the following ") + forbidden);
    return false;
}

QString RemoveForbiddenChars(QStringView name)
{
    const QString kept = RemoveChars(name, [](QChar c) {
        return IsControl(c) || kNamePartChars.contains(c);
    });
    // Trimming comes after removal, so blanks next to a removed character also come off the ends.
    return Trim(kept).toString();
}

QString RemovePathChars(const QString& text)
{
    const auto isPathChar = [](QChar c) { return IsControl(c) || c == QLatin1Char('/'); };
    if (std::none_of(text.begin(), text.end(), isPathChar))
        return text;
    return RemoveChars(text, isPathChar);
}

QString DropLeadingDots(const QString& name, bool alsoForbidden)
{
    const auto dropped = [alsoForbidden](QChar c) {
        return c == QLatin1Char('.') || IsBlank(c)
            || (alsoForbidden && (IsControl(c) || kNamePartChars.contains(c)));
    };
    qsizetype start = 0;
    bool dot = false;
    // `dot` records whether any dot was passed. " .. x" gives "x", while "  x", with blanks only,
    // comes back unchanged with its blanks.
    while (start < name.size() && dropped(name[start]))
        dot = name[start++] == QLatin1Char('.') || dot;
    return dot ? name.mid(start) : name;
}

QString TrimmedEnd(const QString& text)
{
    const QStringView kept = TrimEnd(text);
    // The original string comes back when no trailing white space was found.
    return kept.size() == text.size() ? text : kept.toString();
}

bool IsOnlyDots(QStringView name)
{
    // An empty name is not made of dots only, so it gives false.
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (c != QLatin1Char('.'))
            return false;
    return true;
}
