#pragma once
// The ID3v1.1 genre table: the tag stores the genre as one byte, the user
// sees and picks it by name. Numbers 148 to 255 have no name of their own and
// read as "Other", which doubles as the mark for no genre.

#include <QLatin1StringView>
#include <QStringList>

#include <array>

inline constexpr int genreCount = 148;
inline constexpr int genreOther = 12;

// The names of the genre numbers 0 to 147.
extern const std::array<QLatin1StringView, genreCount> genreNames;

// The number of the name (exact, letter case significant), or -1.
int GenreIndexFromName(const QString& name);
// The name of the number; "Other" for any number outside the table.
QString GenreNameFromIndex(int number);

// What a genre selection box shows: every name, sorted alphabetically without
// regard to letter case, and the position it selects once filled ("Oldies").
QStringList GenreComboNames();
inline constexpr int genreComboInitialPosition = 93;
