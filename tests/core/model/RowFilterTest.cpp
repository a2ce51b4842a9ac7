// The filter's text rules: words, column:text, exclusion, quotes, letter
// case and accents, on a small model of records.

#include "model/CFileListModel.h"
#include "model/CFilterIndex.h"
#include "model/SearchFold.h"

#include "fixtures/ParamNames.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// 0 "01.mp3": Café del Mar by Zorud Rozud, 1999, 03:25, lyrics, no picture.
// 1 "02.mp3": CAFE by Someone, no year, no ID3v1.1 tag, failed (ENOENT).
// 2 "03.mp3": Proﬁle (a ligature) by zorud, 2001, a picture.
CFileListModel MakeModel()
{
    struct File {
        const char* name;
        QString title;
        QString artist;
        QString year;
        const char* length;
        bool lyrics;
        bool picture;
        int osError;
    };
    const File files[] = {
        {"01.mp3", QStringLiteral("Café del Mar"), QStringLiteral("Zorud Rozud"), QStringLiteral("1999"), "03:25",
         true, false, 0},
        {"02.mp3", QStringLiteral("CAFE"), QStringLiteral("Someone"), QString(), "04:10", false, false, ENOENT},
        {"03.mp3", QStringLiteral("Pro\uFB01le"), QStringLiteral("zorud"), QStringLiteral("2001"), "02:00", false,
         true, 0},
    };
    CFileListModel model;
    model.Clear(3);
    for (const File& f : files) {
        structID3v11 v1;
        v1.title = f.title;
        v1.artist = f.artist;
        v1.year = f.year;
        v1.noTag = f.osError ? 1 : 0;
        structID3v2x v2;
        v2.title = f.title;
        v2.artist = f.artist;
        v2.year = f.year;
        v2.noTag = 0;
        v2.noLyrics = f.lyrics ? 0 : 1;
        v2.noPicture = f.picture ? 0 : 1;
        structszMpgHeader mpeg;
        mpeg.length = QString::fromLatin1(f.length);
        CErrorStatus status;
        status.osError = f.osError;
        const QString name = QString::fromLatin1(f.name);
        model.Append({name, QStringLiteral("/music/") + name}, v1, v2, mpeg, status);
    }
    model.Link();
    return model;
}

// The names of the rows `text` shows, plain words searching `searched`
// (every column of the list when empty).
QStringList Shown(const CFileListModel& model, TagList list, const QString& text, std::vector<bool> searched = {})
{
    if (searched.empty())
        searched.assign(size_t(ColumnCount(list)), true);
    CFilterIndex index(model, list);
    QStringList names;
    for (int row : index.ShownRows(CRowFilter(text, list), searched))
        names << model.RowPath(list, row).fileName;
    return names;
}

struct FilterCase {
    QString text;
    TagList list;
    QStringList shown;
};

const QStringList kAll = {"01.mp3", "02.mp3", "03.mp3"};

const FilterCase kCases[] = {
    {QString(), TagList::V1, kAll},
    {QStringLiteral("   "), TagList::V2, kAll},
    {QStringLiteral("\"\""), TagList::V2, kAll},
    // Letter case and accents: composed, decomposed, upper case, ligature.
    {QStringLiteral("cafe"), TagList::V2, {"01.mp3", "02.mp3"}},
    {QStringLiteral("CAFÉ"), TagList::V2, {"01.mp3", "02.mp3"}},
    {QStringLiteral("cafe\u0301"), TagList::V1, {"01.mp3", "02.mp3"}},
    {QStringLiteral("profile"), TagList::V2, {"03.mp3"}},
    // Every word must match; quotes hold blanks; an unclosed quote runs on.
    {QStringLiteral("zorud rozud"), TagList::V2, {"01.mp3"}},
    {QStringLiteral("rozud zorud"), TagList::V2, {"01.mp3"}},
    {QStringLiteral("\"rozud zorud\""), TagList::V2, {}},
    {QStringLiteral("\"del mar"), TagList::V2, {"01.mp3"}},
    // column:text by header name, letter case ignored.
    {QStringLiteral("artist:zorud"), TagList::V2, {"01.mp3", "03.mp3"}},
    {QStringLiteral("ARTIST:ZORUD"), TagList::V1, {"01.mp3", "03.mp3"}},
    {QStringLiteral("artist:\"zorud rozud\""), TagList::V2, {"01.mp3"}},
    {QStringLiteral("title:zorud"), TagList::V2, {}},
    {QStringLiteral("year:"), TagList::V2, {"02.mp3"}},
    {QStringLiteral("year:\"\""), TagList::V1, {"02.mp3"}},
    {QStringLiteral("year:19"), TagList::V2, {"01.mp3"}},
    {QStringLiteral("status:error"), TagList::V2, {"02.mp3"}},
    {QStringLiteral("status:ok"), TagList::V1, {"01.mp3", "03.mp3"}},
    {QStringLiteral("taginfo:no"), TagList::V1, {"02.mp3"}},
    {QStringLiteral("picture:no"), TagList::V2, {"01.mp3", "02.mp3"}},
    {QStringLiteral("lyrics:yes"), TagList::V2, {"01.mp3"}},
    // The ID3v1.1 list knows the file's lyrics and picture too.
    {QStringLiteral("picture:yes"), TagList::V1, {"03.mp3"}},
    {QStringLiteral("lyrics:yes"), TagList::V1, {"01.mp3"}},
    // A leading "-" excludes.
    {QStringLiteral("-zorud"), TagList::V2, {"02.mp3"}},
    {QStringLiteral("cafe -artist:someone"), TagList::V2, {"01.mp3"}},
    {QStringLiteral("-year:"), TagList::V2, {"01.mp3", "03.mp3"}},
    {QStringLiteral("-\"del mar\""), TagList::V1, {"02.mp3", "03.mp3"}},
    {QStringLiteral("-status:error -picture:yes"), TagList::V2, {"01.mp3"}},
    // A lone "-" is a word of its own.
    {QStringLiteral("-"), TagList::V2, {}},
    // A name before the colon that is no column: the word as it stands.
    {QStringLiteral("03:25"), TagList::V2, {"01.mp3"}},
    {QStringLiteral("error:"), TagList::V1, {"02.mp3"}},
    {QStringLiteral("singer:zorud"), TagList::V2, {}},
    // A word is found inside one column, never across two.
    {QStringLiteral("zorud 1999"), TagList::V2, {"01.mp3"}},
    {QStringLiteral("rozud1999"), TagList::V2, {}},
};

class RowFilterRules : public ::testing::TestWithParam<FilterCase> {};

}  // namespace

TEST_P(RowFilterRules, ShowsTheRowsTheTextMatches)
{
    const CFileListModel model = MakeModel();
    const FilterCase& c = GetParam();
    EXPECT_EQ(Shown(model, c.list, c.text), c.shown) << c.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, RowFilterRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                             return fixture::ParamName(info.index, (info.param.list == TagList::V1 ? "v1 " : "v2 ") +
                                                                       info.param.text);
                         });

TEST(RowFilter, PlainWordsSearchOnlyTheSearchedColumnsWhileNamedColumnsAlwaysCount)
{
    const CFileListModel model = MakeModel();
    std::vector<bool> noArtist(size_t(kV2ColumnCount), true);
    noArtist[2] = false;
    EXPECT_EQ(Shown(model, TagList::V2, QStringLiteral("zorud"), noArtist), QStringList());
    EXPECT_EQ(Shown(model, TagList::V2, QStringLiteral("-zorud"), noArtist), kAll);
    EXPECT_EQ(Shown(model, TagList::V2, QStringLiteral("artist:zorud"), noArtist),
              (QStringList{"01.mp3", "03.mp3"}));
    // The ID3v1.1 list's extra "Lyrics" and "Picture" are never searched by
    // plain words: "yes" is no word of its 23 columns here.
    EXPECT_EQ(Shown(model, TagList::V1, QStringLiteral("yes")), QStringList());
}

TEST(RowFilter, RowsComeInTheListsOrderAndFollowChangedRecordsOnceForgotten)
{
    CFileListModel model = MakeModel();
    model.SortRows(TagList::V2, kFileNameColumn, false);
    CFilterIndex index(model, TagList::V2);
    const std::vector<bool> all(size_t(kV2ColumnCount), true);
    const CRowFilter filter(QStringLiteral("cafe"), TagList::V2);
    EXPECT_EQ(index.ShownRows(filter, all), (std::vector<int>{1, 2}));  // 02.mp3, then 01.mp3

    // A record that changes is searched again once its texts are forgotten.
    structID3v2x& third = model.v2Tags[2];
    third.title = QStringLiteral("Café Noir");
    EXPECT_EQ(index.ShownRows(filter, all), (std::vector<int>{1, 2}));
    index.Forget(2);
    EXPECT_EQ(index.ShownRows(filter, all), (std::vector<int>{0, 1, 2}));
    model.v2Tags[0].title = QStringLiteral("Tea");
    index.Clear();
    EXPECT_EQ(index.ShownRows(filter, all), (std::vector<int>{0, 1}));
}

TEST(RowFilter, TextsFoldedAheadAreTheOnesSearchedAndAForgottenFileIsFoldedAgain)
{
    CFileListModel model = MakeModel();
    CFilterIndex index(model, TagList::V2);
    const std::vector<bool> all(size_t(kV2ColumnCount), true);
    const CRowFilter filter(QStringLiteral("cafe"), TagList::V2);
    while (index.FoldAhead(1)) {
    }
    EXPECT_FALSE(index.FoldAhead(1));
    const std::vector<int> before = index.ShownRows(filter, all);

    // Folded ahead, then changed: the old text stands until the file is
    // forgotten; folding ahead then takes up the forgotten file.
    model.v2Tags[0].title = QStringLiteral("Café Noir");
    model.v2Tags[1].title = QStringLiteral("Tea");
    model.v2Tags[2].title = QStringLiteral("Tea");
    EXPECT_EQ(index.ShownRows(filter, all), before);
    index.Clear();
    while (index.FoldAhead(1)) {
    }
    EXPECT_EQ(index.ShownRows(filter, all), (std::vector<int>{0}));
    model.v2Tags[1].title = QStringLiteral("cafe");
    index.Forget(1);
    EXPECT_FALSE(index.FoldAhead(1));
    EXPECT_EQ(index.ShownRows(filter, all), (std::vector<int>{0, 1}));
}

// A list large enough to be folded on several threads finds the same rows
// as the files' own texts say.
TEST(RowFilter, ALargeListFoldedOnSeveralThreadsFindsEveryMatchingRow)
{
    constexpr int kFiles = 20000;
    CFileListModel model;
    model.Clear(kFiles);
    for (int i = 0; i < kFiles; ++i) {
        structID3v11 v1;
        structID3v2x v2;
        v2.title = i % 7 == 0 ? QStringLiteral("Caf\u00e9 %1").arg(i) : QStringLiteral("Song %1").arg(i);
        const QString name = QStringLiteral("%1.mp3").arg(i, 5, 10, QLatin1Char('0'));
        model.Append({name, QStringLiteral("/music/") + name}, v1, v2, structszMpgHeader{}, CErrorStatus{});
    }
    model.Link();
    CFilterIndex index(model, TagList::V2);
    const std::vector<int> shown =
        index.ShownRows(CRowFilter(QStringLiteral("title:cafe"), TagList::V2), std::vector<bool>(kV2ColumnCount, true));
    ASSERT_EQ(shown.size(), size_t((kFiles + 6) / 7));
    for (int row : shown)
        EXPECT_EQ(model.FileIndex(TagList::V2, row) % 7, 0) << row;
}

TEST(SearchFold, FoldsCaseAccentsCompatibilityFormsAndControlCharacters)
{
    EXPECT_EQ(FoldForSearch(u"Café"), QByteArray("cafe"));
    EXPECT_EQ(FoldForSearch(u"CAFE\u0301"), QByteArray("cafe"));
    EXPECT_EQ(FoldForSearch(u"Ærø Straße"), QStringView(u"ærø straße").toString().toCaseFolded().toUtf8());
    EXPECT_EQ(FoldForSearch(u"\uFB01NE"), QByteArray("fine"));
    EXPECT_EQ(FoldForSearch(u"a\x1f" "b\tc"), QByteArray("a b c"));
    EXPECT_EQ(FoldForSearch(u""), QByteArray());
}
