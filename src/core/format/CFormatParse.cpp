/*
 * Parses a filename format text into a prefix, tokens, separators and a suffix, reporting every
 * rejection through the notifier. Parse first cuts off the fixed text before the first "<" and the
 * text after the last ">". It then alternately takes a bracketed token and the separator running
 * up to the next "<". Each fixed part passes CheckFormatPart, which refuses empty text and the
 * characters of kNamePartChars. Every failure goes through Fail, which clears the result and adds
 * "Invalid Format" after any more specific message.
 */
#include "format/CFormatParse.h"

#include "format/FormatText.h"
#include "format/FormatTokens.h"
#include "model/Notifier.h"

namespace {

const QString kInvalidFormat = QStringLiteral("Invalid Format");
const QString kNullSeparator = QStringLiteral("A Null(empty) Separator has been used");

// The first "<" of `s` and the first ">" at or after it; false when either
// is missing.
bool FindBracket(const QString& s, qsizetype& open, qsizetype& close)
{
    open = s.indexOf(QLatin1Char('<'));
    // The ">" is searched from the "<", so an earlier ">" is passed over: in "a>b<c>" open is 3
    // and close is 5.
    close = open < 0 ? -1 : s.indexOf(QLatin1Char('>'), open);
    return close >= 0;
}

} // namespace

CFormatParse::CFormatParse(QString text, Notifier& notifier)
    : text(std::move(text)), m_notifier(notifier)
{
}

bool CFormatParse::IsKnownToken(QStringView token) { return FindTokenNumber(token) >= 0; }

bool CFormatParse::CheckFormatPart(const QString& part) const
{
    if (part.isEmpty()) {
        m_notifier.Inform(kNullSeparator);
        return false;
    }
    return CheckForbiddenChars(part, kNamePartChars, m_notifier);
}

bool CFormatParse::Fail()
{
    // Clearing here means a failed parse never leaves partial tokens behind.
    format = CParsedFormat{};
    m_notifier.Inform(kInvalidFormat);
    return false;
}

bool CFormatParse::Parse()
{
    format = CParsedFormat{};
    QString s = text;
    qsizetype open, close;
    if (!FindBracket(s, open, close))
        return Fail();

    if (open > 0) {
        const QString prefix = s.left(open);
        if (!CheckFormatPart(prefix))
            return Fail();
        format.prefix = prefix;
        s.remove(0, open);
    }

    const qsizetype last = s.lastIndexOf(QLatin1Char('>'));
    // In "<Artist>!" last is 7 and the size is 9, so the suffix is "!". When the text ends with
    // ">", no suffix is checked.
    if (last != s.size() - 1) {
        const QString suffix = s.mid(last + 1);
        if (!CheckFormatPart(suffix))
            return Fail();
        format.suffix = suffix;
        s.truncate(last + 1);
    }

    // s starts with "<" on every pass: the prefix and each separator are
    // cut off before the next token is taken.
    while (!s.isEmpty()) {
        if (!FindBracket(s, open, close))
            return Fail();
        const QString token = s.left(close + 1);
        s.remove(0, close + 1);
        if (!IsKnownToken(token))
            return Fail();
        format.tokens.append(token);
        if (s.isEmpty())
            break;

        if (!FindBracket(s, open, close))
            return Fail();
        // Adjacent tokens such as "<Artist><Title>" give an empty separator, which is refused with
        // the null-separator message.
        const QString separator = s.left(open);
        if (!CheckFormatPart(separator))
            return Fail();
        format.separators.append(separator);
        s.remove(0, open);
    }
    return !format.tokens.isEmpty();
}
