#pragma once
// Find and replace in one text, as Replace in fields does it in every field:
// every occurrence is replaced. The text to find is plain text, or with
// `regex` a Qt (PCRE2) regular expression, whose replacement may name the
// groups it captured: \1 to \99 by number (\0 is the whole match), ${name}
// by name, \\ for a backslash. Letter case is ignored unless `matchCase`;
// with `wholeWords` an occurrence must not touch a letter, digit or "_" on
// either side.

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

struct ReplaceText {
    QString find;
    QString replacement;
    bool regex = false;
    bool matchCase = false;
    bool wholeWords = false;
};

// Why a request cannot run, and where: a position (counted from 0) in the
// text to find or in the replacement, or -1 for the whole of it.
struct ReplaceTextError {
    enum class In { find, replacement };
    In in = In::find;
    int position = -1;
    QString message;

    // "Invalid regular expression at position 3: missing closing parenthesis"
    QString Text() const;
};

class CTextReplacer {
public:
    explicit CTextReplacer(const ReplaceText& request);

    // Nothing when the request can run. An empty text to find is an error
    // too (position -1).
    const std::optional<ReplaceTextError>& Error() const { return m_error; }
    bool IsValid() const { return !m_error; }

    // `text` with every occurrence replaced; the text itself when the
    // request is not valid.
    QString Apply(const QString& text) const;

private:
    // A piece of the replacement: literal text or a group's number.
    using Piece = std::variant<QString, int>;
    std::optional<ReplaceTextError> ParseReplacement(const QString& replacement);

    QRegularExpression m_expression;
    std::vector<Piece> m_pieces;
    std::optional<ReplaceTextError> m_error;
};
