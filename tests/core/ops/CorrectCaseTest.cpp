#include "fixtures/ParamNames.h"
#include "fixtures/QtPrinters.h"
#include "ops/CorrectCase.h"

#include <gtest/gtest.h>

namespace {

struct CaseExample {
    const char* before;
    const char* after;
};

class CorrectCaseDefaults : public testing::TestWithParam<CaseExample> {};

TEST_P(CorrectCaseDefaults, CorrectsByTheWordRules)
{
    const CorrectCase correct;
    EXPECT_EQ(correct(QString::fromUtf8(GetParam().before)), QString::fromUtf8(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CorrectCaseDefaults,
    testing::Values(
        CaseExample{"the_beatles - let it be", "The Beatles - Let It Be"},
        CaseExample{"mc hammer feat. dj jazzy jeff", "MC Hammer feat. DJ Jazzy Jeff"},
        CaseExample{"o'brien and mcdonald", "O'Brien and McDonald"},
        CaseExample{"the 80s", "The 80S"},
        CaseExample{"avatar 3d", "Avatar 3D"},
        // "and" is a lower word, but the first letter is always upper-cased;
        // "then" follows a space, so it is capitalised like every such word.
        CaseExample{"and then", "And Then"},
        CaseExample{"AND", "And"},
        CaseExample{"", ""},
        CaseExample{"    ", ""},
        CaseExample{"___", ""},
        CaseExample{"%20%20", ""},
        CaseExample{"  HELLO   WORLD  ", "Hello World"},
        CaseExample{"a \tb", "A B"},
        CaseExample{"a\t b", "A\t B"},
        CaseExample{"a\tb", "A\tb"},
        CaseExample{"hello%20world_again", "Hello World Again"},
        CaseExample{"mc", "MC"},
        CaseExample{"ub40 and ll cool j", "UB40 and LL Cool J"},
        CaseExample{"rock(live)[remix]{edit}", "Rock(Live)[Remix]{Edit}"},
        CaseExample{"a.b,c-d/e", "A.B,C-D/E"},
        CaseExample{"n'sync vs abba", "N'Sync vs ABBA"},
        CaseExample{"3dfx", "3DFx"},
        CaseExample{"édith piaf à l'olympia", "Édith Piaf À L'olympia"},
        CaseExample{"ÉCOLE ÇA", "École Ça"},
        CaseExample{"straße", "Straße"}),
    [](const testing::TestParamInfo<CaseExample>& info) { return fixture::ParamName(info.index, QString::fromUtf8(info.param.before)); });

TEST(CorrectCase, EmptyPrefixEntryCapitalisesEveryWord)
{
    CaseSettings settings;
    settings.caseSymbols = QString();  // only the space is left
    settings.prefixWords = QStringLiteral("Mc,,O'");
    EXPECT_EQ(CorrectCase(settings)(QStringLiteral("one-two_three")), u"One-Two Three");
    settings.prefixWords = QStringLiteral("Mc,O'");
    EXPECT_EQ(CorrectCase(settings)(QStringLiteral("one-two_three")), u"One-two Three");
}

TEST(CorrectCase, WordListsIgnoreOuterCommasAndBlanks)
{
    CaseSettings settings;
    settings.lowerWords = QStringLiteral(",, The , OF ,");
    settings.upperWords = QStringLiteral(",");
    settings.prefixWords = QString();
    EXPECT_EQ(CorrectCase(settings)(QStringLiteral("dark side of the moon dj")), u"Dark Side of the Moon Dj");
}

TEST(CorrectCase, UpperWordWinsOverLowerWord)
{
    CaseSettings settings;
    settings.lowerWords = QStringLiteral("abc");
    settings.upperWords = QStringLiteral("abc");
    EXPECT_EQ(CorrectCase(settings)(QStringLiteral("x abc")), u"X ABC");
}

// A configured word with delimiters inside is one word where the text holds
// it whole, from a word's start to a delimiter or the end.
TEST(CorrectCase, WordWithDelimitersInsideIsOneWord)
{
    CaseSettings settings;
    settings.upperWords += QStringLiteral(",AC/DC,R.E.M.");
    settings.lowerWords += QStringLiteral(",feat.-in");
    const CorrectCase correct(settings);
    EXPECT_EQ(correct(QStringLiteral("ac/dc - back in black")), u"AC/DC - Back In Black");
    EXPECT_EQ(correct(QStringLiteral("Live: AC/DC/r.e.m. tour")), u"Live: AC/DC/R.E.M. Tour");
    EXPECT_EQ(correct(QStringLiteral("x feat.-in y")), u"X feat.-in Y");
    // Only whole: "ac/dca" is no "AC/DC", and a word inside another stays.
    EXPECT_EQ(correct(QStringLiteral("ac/dca")), u"Ac/Dca");
    EXPECT_EQ(correct(QStringLiteral("zac/dc")), u"Zac/Dc");
    // Without the entry, "/" splits as before.
    EXPECT_EQ(CorrectCase()(QStringLiteral("ac/dc")), u"Ac/Dc");
}

TEST(CorrectCase, SymbolSetIsTrimmedAndTakesAnySymbol)
{
    CaseSettings settings;
    settings.caseSymbols = QStringLiteral("  # ");
    EXPECT_EQ(CorrectCase(settings)(QStringLiteral("a#b-c d")), u"A#B-c D");
}

TEST(CorrectCase, LettersOutsideTheBasicPlaneAreCased)
{
    const CorrectCase correct;
    // U+10428 DESERET SMALL LETTER LONG I, upper case U+10400.
    const QString small = QString::fromUcs4(U"\U00010428x \U00010428y");
    EXPECT_EQ(correct(small), QString::fromUcs4(U"\U00010400x \U00010400y"));
}

} // namespace
