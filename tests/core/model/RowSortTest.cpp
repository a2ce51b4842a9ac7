// The row sort against the plain comparator: for every column of both lists,
// in both directions, SortRows must give exactly the order std::stable_sort
// gives with CompareRows, on texts that tie, differ in letter case, share
// long prefixes, hold non-ASCII, surrogate pairs and NUL units, are empty or
// carry numbers with blanks, signs and thousands separators.

#include "model/CFileListModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <random>

namespace {

QString Unit(char16_t unit) { return QString(QChar(unit)); }

// Texts with ties, case variants, shared prefixes of 8 and 16 units (the
// length of the sort's keys), non-ASCII letters whose folding crosses into
// ASCII, surrogate pairs with and without case, lone surrogates and NULs.
QStringList Texts()
{
    QStringList texts = {
        QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("abc"), QStringLiteral("ABC"),
        QStringLiteral("aBc"), QStringLiteral("abcd"), QStringLiteral("abcdefgh"), QStringLiteral("ABCDEFGH"),
        QStringLiteral("abcdefghi"), QStringLiteral("abcdefgH\u00e9"), QStringLiteral("ABCDEFGH\u00c9"),
        QStringLiteral("abcdefghabcdefgh"), QStringLiteral("ABCDEFGHABCDEFGH"), QStringLiteral("abcdefghabcdefghx"),
        QStringLiteral("abcdefghabcdefgH\u212a"), QStringLiteral("Song number 1"), QStringLiteral("song number 10"),
        QStringLiteral("Song Number 100"), QStringLiteral("Song number 2"), QStringLiteral("\u00e9mile"),
        QStringLiteral("Emile"), QStringLiteral("\u00c9MILE"), QStringLiteral("stra\u00dfe"), QStringLiteral("STRASSE"),
        QStringLiteral("\u212aelvin"), QStringLiteral("kelvin"), QStringLiteral("Kelvin"), QStringLiteral("\u017fun"),
        QStringLiteral("sun"), QStringLiteral("SUN"), QStringLiteral("\u03c3\u03c2"), QStringLiteral("\u03a3\u03a3"),
        QStringLiteral("x\U0001D11Ea"), QStringLiteral("X\U0001D11EB"), QStringLiteral("\U00010400bc"),
        QStringLiteral("\U00010428bc"), QStringLiteral("\U00010428BC"), QStringLiteral("abcdefgh\U00010400"),
        QStringLiteral("ABCDEFGH\U00010428"), QStringLiteral("\uff21\uff22"), QStringLiteral("\uff41\uff42"),
        QStringLiteral("\ue000"), QStringLiteral("\ufffd"), QStringLiteral("[x]"), QStringLiteral("a_b"),
        QStringLiteral("A-B"), QStringLiteral(" 12"), QStringLiteral("12"), QStringLiteral("-3"), QStringLiteral("+7x"),
        QStringLiteral("1,234"), QStringLiteral("1,234,567 bytes"), QStringLiteral("999,999"), QStringLiteral(",7"),
        QStringLiteral(" ,-5"), QStringLiteral("007"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("x9"),
        QStringLiteral("\t-0"), QStringLiteral("99999999999999999999"),
    };
    texts << QStringLiteral("a") + Unit(0) + QStringLiteral("b") << QStringLiteral("a") + Unit(0)
          << Unit(0xd800) + QStringLiteral("x") << QStringLiteral("x") + Unit(0xdc00)
          << QStringLiteral("abcdefghabcdefgh") + Unit(0);
    return texts;
}

const QStringList kFolders = {QStringLiteral("/m/Rock"), QStringLiteral("/m/rock"), QStringLiteral("/m/Rock/Sub"),
                              QStringLiteral("/m/\u00c4rger"), QStringLiteral("/m/\u00e4rger"), QString(),
                              QStringLiteral("/music/a long folder name")};

// A model of `count` files whose every field is drawn from the texts, each
// either sharing the drawn text's characters (as pooled texts do) or holding
// its own copy of them; the rows start in a shuffled order.
CFileListModel MakeTable(int count)
{
    std::mt19937 random(20261214);
    const QStringList texts = Texts();
    auto pick = [&](const QStringList& from) {
        const QString& text = from[static_cast<int>(random() % from.size())];
        return random() % 2 ? text : QString(text.constData(), text.size());
    };
    auto flag = [&] { return static_cast<int>(random() % 2); };
    CFileListModel model;
    model.Clear(count);
    for (int i = 0; i < count; ++i) {
        structFilePathData path {pick(texts), pick(kFolders) + QLatin1Char('/') + pick(texts)};
        structID3v11 v1 {pick(texts), pick(texts), pick(texts), pick(texts), pick(texts), pick(texts), pick(texts)};
        v1.noTag = flag();
        structID3v2x v2 {pick(texts), pick(texts), pick(texts), pick(texts), pick(texts), pick(texts), pick(texts)};
        v2.noLyrics = flag();
        v2.noPicture = flag();
        v2.noTag = flag();
        structszMpgHeader mpeg;
        for (QString* text : {&mpeg.fileSize, &mpeg.headerPosition, &mpeg.length, &mpeg.mpegVersion, &mpeg.bitrate,
                              &mpeg.frames, &mpeg.frequency, &mpeg.mode, &mpeg.crc, &mpeg.copyright, &mpeg.original,
                              &mpeg.emphasis})
            *text = pick(texts);
        CErrorStatus status;
        const int errors[] = {0, 0, ENOENT, EACCES};
        status.osError = errors[random() % 4];
        status.fileCause = static_cast<int>(random() % 3);
        model.Append(path, v1, v2, mpeg, status);
    }
    model.Link();
    std::shuffle(model.v1Rows.begin(), model.v1Rows.end(), random);
    std::shuffle(model.v2Rows.begin(), model.v2Rows.end(), random);
    return model;
}

template <typename Record>
std::vector<Record*> StableSorted(std::vector<Record*> rows, int column, bool ascending)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const Record* a, const Record* b) {
        return CompareRows(a, b, column, ascending) < 0;
    });
    return rows;
}

// The rows' file indexes, so that a difference shows which files moved.
template <typename Record>
std::vector<long> Indexes(const std::vector<Record*>& rows, const std::vector<Record>& records)
{
    std::vector<long> indexes;
    for (const Record* row : rows)
        indexes.push_back(row - records.data());
    return indexes;
}

// Sorts the model's rows of `list` by every column in both directions, each
// sort starting from the order the previous one left, and compares each with
// the comparator's stable sort from the same order.
void ExpectComparatorOrder(CFileListModel& model, TagList list)
{
    for (int column = -1; column <= ColumnCount(list); ++column) {
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(testing::Message() << "column " << column << (ascending ? " ascending" : " descending"));
            if (list == TagList::V1) {
                const auto expected = StableSorted(model.v1Rows, column, ascending);
                model.SortRows(list, column, ascending);
                ASSERT_EQ(Indexes(model.v1Rows, model.v1Tags), Indexes(expected, model.v1Tags));
            } else {
                const auto expected = StableSorted(model.v2Rows, column, ascending);
                model.SortRows(list, column, ascending);
                ASSERT_EQ(Indexes(model.v2Rows, model.v2Tags), Indexes(expected, model.v2Tags));
            }
        }
    }
}

int Sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The rules of the lists' column table, written out on the cell texts.
template <typename Record>
int ReferenceCompare(const Record& a, const Record& b, TagList list, int column)
{
    auto text = [&](int c) { return Sign(QString::compare(CellText(a, c), CellText(b, c), Qt::CaseInsensitive)); };
    auto number = [&](int c) { return Sign(LeadingNumber(CellText(a, c)) - LeadingNumber(CellText(b, c))); };
    auto folder = [](const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); };
    int c = 0;
    switch (column) {
    case 2:
        c = text(2);
        if (c == 0) c = text(3);
        return c != 0 ? c : text(1);
    case 3: return (c = text(3)) != 0 ? c : number(6);
    case 4: case 6: case 11: case 14: case 17: return number(column);
    case 8:
        c = Sign(QString::compare(folder(CellText(a, 8)), folder(CellText(b, 8)), Qt::CaseInsensitive));
        return c != 0 ? c : text(0);
    case 9: return Sign(a.noTag - b.noTag);
    case 10:
        return Sign(LeadingNumber(CellText(a, 10).remove(QLatin1Char(',')))
                    - LeadingNumber(CellText(b, 10).remove(QLatin1Char(','))));
    default: break;
    }
    if constexpr (std::is_same_v<Record, structID3v2x>) {
        if (column == 22) return Sign(a.noLyrics - b.noLyrics);
        if (column == 23) return Sign(a.noPicture - b.noPicture);
    }
    return column < ColumnCount(list) ? text(column) : 0;
}

}  // namespace

TEST(RowSort, EveryColumnBothDirectionsGivesTheComparatorsStableOrder)
{
    CFileListModel model = MakeTable(2500);
    ExpectComparatorOrder(model, TagList::V1);
    ExpectComparatorOrder(model, TagList::V2);
}

// Every UTF-16 unit alone, after a shared prefix longer than a key, and
// surrogate pairs from every plane: the keys fold exactly as QString's
// case-insensitive order does.
TEST(RowSort, EveryUnitOrdersAsTheCaseInsensitiveCompare)
{
    QStringList titles;
    for (char32_t unit = 0; unit <= 0xffff; ++unit)
        titles << Unit(static_cast<char16_t>(unit)) << QStringLiteral("Abcdefghi") + Unit(static_cast<char16_t>(unit));
    for (char32_t point = 0x10000; point <= 0x10ffff; point += point < 0x1e950 ? 1 : 97) {
        if (point == 0x10500)
            point = 0x1e900;  // past the cased letters of the first planes
        titles << QString::fromUcs4(&point, 1) << QStringLiteral("aBCDEFGHI") + QString::fromUcs4(&point, 1);
    }
    CFileListModel model;
    model.Clear(static_cast<int>(titles.size()));
    for (const QString& title : titles) {
        structID3v11 v1;
        v1.title = title;
        model.Append({}, v1, {}, {}, {});
    }
    model.Link();
    std::shuffle(model.v1Rows.begin(), model.v1Rows.end(), std::mt19937(7));
    for (const bool ascending : {true, false}) {
        const auto expected = StableSorted(model.v1Rows, 1, ascending);
        model.SortRows(TagList::V1, 1, ascending);
        ASSERT_EQ(Indexes(model.v1Rows, model.v1Tags), Indexes(expected, model.v1Tags)) << ascending;
    }
}

// CompareRows follows the column table: checked pair by pair against the
// rules written out on the cell texts.
TEST(RowSort, CompareRowsFollowsTheColumnRules)
{
    CFileListModel model = MakeTable(120);
    for (int column = 0; column < kV2ColumnCount + 1; ++column) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        for (int i = 0; i < model.fileCount; ++i) {
            for (int j = 0; j < model.fileCount; ++j) {
                const int v1 = ReferenceCompare(model.v1Tags[i], model.v1Tags[j], TagList::V1, column);
                ASSERT_EQ(CompareRows(&model.v1Tags[i], &model.v1Tags[j], column, true), v1) << i << " " << j;
                ASSERT_EQ(CompareRows(&model.v1Tags[i], &model.v1Tags[j], column, false), -v1) << i << " " << j;
                const int v2 = ReferenceCompare(model.v2Tags[i], model.v2Tags[j], TagList::V2, column);
                ASSERT_EQ(CompareRows(&model.v2Tags[i], &model.v2Tags[j], column, true), v2) << i << " " << j;
            }
        }
    }
}

// "FileSize" compares the number the text holds once every "," is removed.
TEST(RowSort, FileSizeReadsPastThousandsSeparators)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"1,234,567 bytes", "999,999", 1}, {"12,345", "12,346", -1}, {" -1,000", "5", -1}, {"1,0,0", "100", 0},
        {",7", "7", 0}, {" ,-5", "-5", 0}, {"-,5", "-5", 0}, {"", "0", 0}, {"x1", "0", 0}, {"2,x1", "2", 0},
    };
    for (const Case& c : cases) {
        structszMpgHeader ma;
        structszMpgHeader mb;
        ma.fileSize = QString::fromLatin1(c.a);
        mb.fileSize = QString::fromLatin1(c.b);
        structID3v11 a;
        structID3v11 b;
        a.mpeg = &ma;
        b.mpeg = &mb;
        EXPECT_EQ(CompareRows(&a, &b, 10, true), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(CompareRows(&b, &a, 10, true), -c.expected) << c.b << " / " << c.a;
    }
}
