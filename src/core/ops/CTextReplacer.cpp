/*
 * Turns a ReplaceText request into a compiled expression and a list of replacement pieces, then
 * applies them to texts. The constructor stops at the first error in this order: an empty text to
 * find, an invalid expression, an expression that fails once wrapped for whole words, and then a
 * bad replacement. Once an error is kept, Apply returns every text unchanged. ParseReplacement
 * runs only after m_expression is set, because it checks group numbers and names against it.
 */
#include "ops/CTextReplacer.h"

#include <utility>

namespace {

// A backslash followed by up to two digits names a group: two when the
// expression has that many groups, else one (so \12 is group 1 and a "2"
// when there are fewer than twelve groups).
int GroupNumberLength(const QString& text, qsizetype digitsAt, int groupCount)
{
    // Only ASCII 0 to 9 count: isDigit also accepts digits of other scripts, and those sort above
    // '9'.
    const auto digit = [&](qsizetype i) { return i < text.size() && text[i].isDigit() && text[i] <= u'9'; };
    // With twelve groups, \12 is group 12. With five groups, 12 is over the count, so the length
    // is 1: group 1, then a literal 2.
    if (digit(digitsAt + 1) && text.mid(digitsAt, 2).toInt() <= groupCount)
        return 2;
    return 1;
}

}  // namespace

QString ReplaceTextError::Text() const
{
    if (position < 0)
        return message;
    const QString what = in == In::find ? QStringLiteral("Invalid regular expression")
                                        : QStringLiteral("Invalid replacement");
    return QStringLiteral("%1 at position %2: %3").arg(what).arg(position).arg(message);
}

CTextReplacer::CTextReplacer(const ReplaceText& request)
{
    if (request.find.isEmpty()) {
        m_error = ReplaceTextError{ReplaceTextError::In::find, -1, QStringLiteral("Enter the text to find.")};
        return;
    }
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!request.matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    // Plain text is escaped so that every character matches itself. It then goes through the same
    // checks as a typed expression.
    const QString pattern = request.regex ? request.find : QRegularExpression::escape(request.find);

    // The user's expression is checked on its own, so an error's position
    // is one in the text the user typed.
    const QRegularExpression own(pattern, options);
    if (!own.isValid()) {
        m_error = ReplaceTextError{ReplaceTextError::In::find, int(own.patternErrorOffset()), own.errorString()};
        return;
    }
    // "\E" closes a "\Q" left open at the end; without one it is ignored.
    m_expression = request.wholeWords
                       ? QRegularExpression(QStringLiteral("(?<!\\w)(?:%1\\E)(?!\\w)").arg(pattern), options)
                       : own;
    // Position -1, because the failure comes from the wrapper around the user's text, not from a
    // place in it.
    if (!m_expression.isValid()) {
        m_error = ReplaceTextError{ReplaceTextError::In::find, -1,
                                   QStringLiteral("This expression cannot be matched as whole words.")};
        return;
    }
    // Without regex the replacement is one literal piece, so backslashes and ${ are inserted as
    // typed.
    if (request.regex)
        m_error = ParseReplacement(request.replacement);
    else
        m_pieces.emplace_back(request.replacement);
}

std::optional<ReplaceTextError> CTextReplacer::ParseReplacement(const QString& replacement)
{
    // The whole-words wrapper adds only a non-capturing group, so these counts and names are those
    // of the user's own expression. Index 0 of names is the whole match.
    const int groupCount = m_expression.captureCount();
    const QStringList names = m_expression.namedCaptureGroups();
    const auto error = [](qsizetype at, const QString& message) {
        return ReplaceTextError{ReplaceTextError::In::replacement, int(at), message};
    };
    QString literal;
    const auto addGroup = [&](int group) {
        if (!literal.isEmpty())
            m_pieces.emplace_back(std::exchange(literal, QString()));
        m_pieces.emplace_back(group);
    };
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        const QChar next = i + 1 < replacement.size() ? replacement[i + 1] : QChar();
        // With two groups, \1x gives group 1 and then the literal x, and \0 gives the whole match.
        // \7 is refused at the position of the backslash.
        if (c == u'\\' && next.isDigit() && next <= u'9') {
            const int length = GroupNumberLength(replacement, i + 1, groupCount);
            const int group = replacement.mid(i + 1, length).toInt();
            if (group > groupCount)
                return error(i, QStringLiteral("the expression has no group %1").arg(group));
            addGroup(group);
            i += length;
        } else if (c == u'\\' && next == u'\\') {
            literal += c;
            ++i;
        } else if (c == u'$' && next == u'{') {
            const qsizetype close = replacement.indexOf(u'}', i + 2);
            if (close < 0)
                return error(i, QStringLiteral("\"${\" without its \"}\""));
            const QString name = replacement.mid(i + 2, close - i - 2);
            // An empty name is refused before the lookup, since it would match the empty entry at
            // index 0. An unknown name gives -1.
            const qsizetype group = name.isEmpty() ? -1 : names.indexOf(name);
            if (group <= 0)
                return error(i, QStringLiteral("the expression has no group named \"%1\"").arg(name));
            addGroup(int(group));
            i = close;
        } else {
            literal += c;
        }
    }
    if (!literal.isEmpty())
        m_pieces.emplace_back(literal);
    return std::nullopt;
}

QString CTextReplacer::Apply(const QString& text) const
{
    if (m_error)
        return text;
    QRegularExpressionMatchIterator matches = m_expression.globalMatch(text);
    if (!matches.hasNext())
        return text;
    QString result;
    qsizetype done = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(done, match.capturedStart() - done);
        for (const Piece& piece : m_pieces) {
            // A group that took no part in the match gives an empty view and adds nothing.
            if (const int* group = std::get_if<int>(&piece))
                result += match.capturedView(*group);
            else
                result += std::get<QString>(piece);
        }
        done = match.capturedEnd();
    }
    result += QStringView(text).mid(done);
    return result;
}
