/*
 * Tests lookup addresses. LookupQuery joins the kind's number, a colon and the text, with bars in
 * place of spaces. LookupUrl puts cg/amg.dll below the service base, with a fixed p=amg item
 * followed by that query as the sql value. One table checks that hostile tag texts stay inside the
 * sql value after a round trip through the encoded text. The other checks that base addresses are
 * trimmed and lose their own query and fragment, and that an empty base or one with no scheme
 * gives no address.
 */
#include "shell/LookupUrl.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

TEST(LookupQuery, KindColonTextWithBarsForSpaces)
{
    // Artist, Album and Title map to 1, 2 and 3, and each space becomes one bar.
    EXPECT_EQ(LookupQuery(LookupKind::Artist, QStringLiteral("Miles Davis")), QStringLiteral("1:Miles|Davis"));
    EXPECT_EQ(LookupQuery(LookupKind::Album, QStringLiteral("Kind Of Blue")), QStringLiteral("2:Kind|Of|Blue"));
    EXPECT_EQ(LookupQuery(LookupKind::Title, QStringLiteral("So What")), QStringLiteral("3:So|What"));
}

struct HostileText {
    const char* name;
    const char* text;
};

// Tag texts that would change the address if they went into it unencoded.
const HostileText hostileTexts[] = {
    {"Ampersand", "Simon & Garfunkel"},
    {"AmpersandKeyValue", "x&p=evil&sql=other"},
    {"Hash", "Track #9"},
    {"Question", "Who? What?"},
    {"Slash", "AC/DC ../../admin"},
    {"Percent", "100% Pure %2F%26%23"},
    {"Plus", "1+1=2"},
    {"Bar", "A|B"},
    {"SpacesOnly", "   "},
    {"AtAndColon", "user@evil.example:80"},
    {"NonAscii", "Sigur Rós Ågætis byrjun"},
    {"Controls", "line\nbreak\ttab"},
};

class LookupUrlEncoding : public testing::TestWithParam<HostileText> {};

// The address keeps its service, path and keys; the "sql" value decodes back
// to exactly the query text, also after the address went through its text
// form, as it does on its way to the browser.
TEST_P(LookupUrlEncoding, TagTextCannotChangeTheAddress)
{
    const QString query = LookupQuery(LookupKind::Artist, QString::fromUtf8(GetParam().text));
    const QUrl built = LookupUrl(QStringLiteral("https://www.allmusic.com"), query);
    // The address is parsed again in strict mode from its encoded text, so every check below
    // applies to what a browser would receive.
    const QUrl url(QString::fromLatin1(built.toEncoded()), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("www.allmusic.com"));
    EXPECT_EQ(url.userInfo(), QString());
    EXPECT_EQ(url.port(), -1);
    EXPECT_EQ(url.path(), QStringLiteral("/cg/amg.dll"));
    EXPECT_FALSE(url.hasFragment());
    const QUrlQuery items(url);
    const auto pairs = items.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0], qMakePair(QStringLiteral("p"), QStringLiteral("amg")));
    EXPECT_EQ(pairs[1].first, QStringLiteral("sql"));
    EXPECT_EQ(pairs[1].second, query);
    // Only unreserved characters and escapes in the query's text form.
    const QByteArray encoded = url.query(QUrl::FullyEncoded).toLatin1();
    // sql is the last item, so its encoded value runs from after "sql=" to the end of the query.
    const QByteArray value = encoded.mid(encoded.indexOf("sql=") + 4);
    for (char c : value)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || QByteArray("-._~%").contains(c)) << c;
}

INSTANTIATE_TEST_SUITE_P(Texts, LookupUrlEncoding, testing::ValuesIn(hostileTexts),
                         [](const auto& info) { return std::string(info.param.name); });

struct BaseCase {
    const char* name;
    const char* base;
    const char* expected; // empty: no address
};

// In each expected address, ":" is encoded as %3A and "|" as %7C, while "?", "=" and "&" stay as
// the separators LookupUrl adds.
const BaseCase baseCases[] = {
    {"PlainService", "https://www.allmusic.com", "https://www.allmusic.com/cg/amg.dll?p=amg&sql=1%3AA%7CB"},
    {"TrailingSlash", "https://www.allmusic.com/", "https://www.allmusic.com/cg/amg.dll?p=amg&sql=1%3AA%7CB"},
    {"BelowAPath", "http://mirror.example/music/", "http://mirror.example/music/cg/amg.dll?p=amg&sql=1%3AA%7CB"},
    {"SurroundingBlanks", " https://www.allmusic.com ", "https://www.allmusic.com/cg/amg.dll?p=amg&sql=1%3AA%7CB"},
    {"OwnQueryAndFragmentReplaced", "https://s.example/?x=1#top", "https://s.example/cg/amg.dll?p=amg&sql=1%3AA%7CB"},
    {"Empty", "", ""},
    {"NoScheme", "www.allmusic.com", ""},
};

class LookupUrlBase : public testing::TestWithParam<BaseCase> {};

TEST_P(LookupUrlBase, ServiceFollowedByPathAndQuery)
{
    // An empty expected string means no address: the encoded form of the result must be empty.
    const QUrl url = LookupUrl(QString::fromLatin1(GetParam().base), QStringLiteral("1:A|B"));
    EXPECT_EQ(QString::fromLatin1(url.toEncoded()), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Bases, LookupUrlBase, testing::ValuesIn(baseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
