// Find and replace in one text: plain text and regular expressions, letter
// case, whole words, group references in the replacement, and the requests
// that cannot run with where their fault is.

#include "fixtures/ParamNames.h"
#include "fixtures/QtPrinters.h"
#include "ops/CTextReplacer.h"

#include <gtest/gtest.h>

namespace {

// One replacement request, the text it is applied to, and the text expected back.
struct ReplaceCase {
    const char* name;
    ReplaceText request;
    QString before;
    QString after;
};

ReplaceText Plain(const QString& find, const QString& replacement)
{
    // Returns a request with only the text to find and the replacement set, and every option left
    // at its default.
    return {find, replacement};
}

ReplaceText Regex(const QString& find, const QString& replacement)
{
    // The third field set to true is what the regular-expression cases below rely on to turn on
    // expression syntax.
    return {find, replacement, true};
}

ReplaceText With(ReplaceText request, bool matchCase, bool wholeWords)
{
    request.matchCase = matchCase;
    request.wholeWords = wholeWords;
    return request;
}

class ReplaceCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceCases, ReplacesEveryOccurrence)
{
    const ReplaceCase& c = GetParam();
    const CTextReplacer replacer(c.request);
    // If the request is rejected, the replacer's own error text is printed to explain the failure.
    ASSERT_TRUE(replacer.IsValid()) << replacer.Error()->Text().toStdString();
    EXPECT_EQ(replacer.Apply(c.before), c.after);
}

// Here "\\10" means group 10 when ten groups exist, and otherwise group 1 followed by the digit 0.
// The expression "x*" also matches empty text before, between and after the letters, which gives
// "-a-b-". Letter case is ignored unless asked for, so " (Remastered)" removes " (remastered)".
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplaceCases,
    ::testing::Values(
        ReplaceCase{"plain ignores letter case", Plain("the", "a"), "The theme of THE", "a ame of a"},
        ReplaceCase{"plain matches case when asked", With(Plain("the", "a"), true, false), "The theme", "The ame"},
        ReplaceCase{"plain ignores accented letter case", Plain("CAFÉ", "Bar"), "café Café", "Bar Bar"},
        ReplaceCase{"plain takes expression characters as text", Plain("a.b(", "x"), "a.b( axb(", "x axb("},
        ReplaceCase{"plain replacement keeps backslashes", Plain("a", "\\1${x}"), "ba", "b\\1${x}"},
        ReplaceCase{"whole words only", With(Plain("the", "X"), false, true), "the theme, bathe the", "X theme, bathe X"},
        ReplaceCase{"whole words of accented letters", With(Plain("café", "X"), false, true), "café cafés écafé", "X cafés écafé"},
        ReplaceCase{"whole words around symbols", With(Plain("(live)", "X"), false, true), "a (live) b(live)", "a X b(live)"},
        ReplaceCase{"numbered groups", Regex("(\\w+) - (\\w+)", "\\2 - \\1"), "Artist - Title", "Title - Artist"},
        ReplaceCase{"named groups", Regex("(?<n>\\d+)", "[${n}]"), "a1b22", "a[1]b[22]"},
        ReplaceCase{"group ten and group one", Regex("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "\\10\\1"), "abcdefghij", "ja"},
        ReplaceCase{"two digits past the groups are one group and a digit", Regex("(a)", "\\10"), "a", "a0"},
        ReplaceCase{"whole match and a backslash", Regex("x", "<\\0\\\\>"), "axb", "a<x\\>b"},
        ReplaceCase{"group that did not take part is empty", Regex("(a)|b", "[\\1]"), "ab", "[a][]"},
        ReplaceCase{"empty match at the start", Regex("^", "01 "), "Song", "01 Song"},
        ReplaceCase{"empty matches between letters", Regex("x*", "-"), "ab", "-a-b-"},
        ReplaceCase{"expression ignores letter case", Regex("ROCK|pop", "Metal"), "rock Pop", "Metal Metal"},
        ReplaceCase{"expression as whole words", With(Regex("\\d+", "#"), true, true), "1 a2 3b 45", "# a2 3b #"},
        ReplaceCase{"no occurrence", Plain("zz", "y"), "abc", "abc"},
        ReplaceCase{"replaced by nothing", Plain(" (Remastered)", ""), "Song (remastered)", "Song"}),
    [](const auto& info) { return fixture::ParamName(QString::fromUtf8(info.param.name)); });

// A request that must be refused, the part it is blamed on, and the index of the fault in that
// text. A position of -1 means the error names no position.
struct ErrorCase {
    const char* name;
    ReplaceText request;
    ReplaceTextError::In in;
    int position;
};

class ReplaceErrorCases : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReplaceErrorCases, ShowsWhereAndChangesNothing)
{
    const ErrorCase& c = GetParam();
    const CTextReplacer replacer(c.request);
    ASSERT_FALSE(replacer.IsValid());
    EXPECT_EQ(replacer.Error()->in, c.in);
    EXPECT_EQ(replacer.Error()->position, c.position);
    EXPECT_FALSE(replacer.Error()->message.isEmpty());
    // The "at position N: " text is expected only when a position is known.
    if (c.position >= 0) {
        EXPECT_TRUE(replacer.Error()->Text().contains(QStringLiteral("at position %1: ").arg(c.position)))
            << replacer.Error()->Text().toStdString();
    }
    // A rejected replacer leaves any text it is applied to as it was.
    EXPECT_EQ(replacer.Apply(QStringLiteral("a(b)c")), QStringLiteral("a(b)c"));
}

using In = ReplaceTextError::In;

// Positions index into the text as the user typed it. For "ab(c" that is 4, one past the end, and
// it stays 4 in the whole-words case. In the replacement, "x\\2" is blamed at its backslash (1),
// "-${b}" at its dollar sign (1), and "${a" at the start (0).
INSTANTIATE_TEST_SUITE_P(
    Requests, ReplaceErrorCases,
    ::testing::Values(ErrorCase{"empty text to find", Plain("", "x"), In::find, -1},
                      ErrorCase{"empty expression", Regex("", "x"), In::find, -1},
                      ErrorCase{"unclosed group", Regex("ab(c", "x"), In::find, 4},
                      ErrorCase{"stray closing bracket", Regex("a)b", "x"), In::find, 1},
                      ErrorCase{"nothing to repeat", Regex("a|*", "x"), In::find, 2},
                      ErrorCase{"unclosed group as whole words", With(Regex("ab(c", "x"), false, true), In::find, 4},
                      ErrorCase{"group number past the groups", Regex("(a)", "x\\2"), In::replacement, 1},
                      ErrorCase{"unknown group name", Regex("(?<a>x)", "-${b}"), In::replacement, 1},
                      ErrorCase{"group name without its brace", Regex("(?<a>x)", "${a"), In::replacement, 0}),
    [](const auto& info) { return fixture::ParamName(QString::fromUtf8(info.param.name)); });

}  // namespace
