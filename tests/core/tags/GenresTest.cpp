/*
 * Tests the genre name table: lookups in both directions and the sorted list used for the combo
 * box.
 */
#include "tags/Genres.h"

#include <gtest/gtest.h>

TEST(Genres, IndexFromName)
{
    // Names match exactly, letter case and spaces included, and any other name gives -1.
    const struct { QString name; int expected; } cases[] = {
        {"Blues", 0}, {"Other", 12}, {"Rock", 17}, {"rock", -1}, {"ROCK", -1}, {"Synthpop", 147},
        {"R&B", 14}, {"Rock & Roll", 78}, {"Alt. Rock", 40}, {"", -1}, {"Rock ", -1}, {"Polka!", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GenreIndexFromName(c.name), c.expected) << c.name.toStdString();
}

TEST(Genres, NameFromIndex)
{
    // An index outside the table, whether negative or 148 and up, reads as Other, the same name as
    // index 12.
    const struct { int number; const char* expected; } cases[] = {
        {0, "Blues"}, {12, "Other"}, {17, "Rock"}, {79, "Hard Rock"}, {80, "Folk"}, {147, "Synthpop"},
        {148, "Other"}, {200, "Other"}, {255, "Other"}, {-1, "Other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GenreNameFromIndex(c.number), QString(c.expected)) << c.number;
}

TEST(Genres, EveryNameMapsBackToItsOwnNumber)
{
    // Also proves the 148 names are distinct.
    for (int number = 0; number < genreCount; ++number)
        EXPECT_EQ(GenreIndexFromName(GenreNameFromIndex(number)), number);
}

TEST(Genres, ComboListsEveryNameSortedWithOldiesAtTheInitialPosition)
{
    const QStringList names = GenreComboNames();
    ASSERT_EQ(names.size(), genreCount);
    // Strictly ascending order that ignores case also means no two names differ only in letter
    // case.
    for (qsizetype i = 1; i < names.size(); ++i)
        EXPECT_LT(names[i - 1].compare(names[i], Qt::CaseInsensitive), 0) << names[i].toStdString();
    EXPECT_EQ(names[genreComboInitialPosition], "Oldies");
}
