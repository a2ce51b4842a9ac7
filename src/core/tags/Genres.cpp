/*
 * Maps ID3v1.1 genre bytes to names and back through one fixed table, where each name sits at the
 * index of its genre number. Lookups by name search the table from the start, and the list for a
 * selection box is a sorted copy of it. Any number without a name of its own falls back to the
 * entry at genreOther.
 */
#include "tags/Genres.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// The position of each name is its stored genre byte, so a name must never be moved, inserted or
// removed without changing what existing tags mean.
const std::array<QLatin1StringView, genreCount> genreNames = {
    "Blues"_L1, "Classic Rock"_L1, "Country"_L1, "Dance"_L1, "Disco"_L1, "Funk"_L1, "Grunge"_L1,
    "Hip-Hop"_L1, "Jazz"_L1, "Metal"_L1, "New Age"_L1, "Oldies"_L1, "Other"_L1, "Pop"_L1, "R&B"_L1,
    "Rap"_L1, "Reggae"_L1, "Rock"_L1, "Techno"_L1, "Industrial"_L1, "Alternative"_L1, "Ska"_L1,
    "Death Metal"_L1, "Pranks"_L1, "Soundtrack"_L1, "Euro-Techno"_L1, "Ambient"_L1, "Trip-Hop"_L1,
    "Vocal"_L1, "Jazz+Funk"_L1, "Fusion"_L1, "Trance"_L1, "Classical"_L1, "Instrumental"_L1,
    "Acid"_L1, "House"_L1, "Game"_L1, "Sound Clip"_L1, "Gospel"_L1, "Noise"_L1, "Alt. Rock"_L1,
    "Bass"_L1, "Soul"_L1, "Punk"_L1, "Space"_L1, "Meditative"_L1, "Instrumental Pop"_L1,
    "Instrumental Rock"_L1, "Ethnic"_L1, "Gothic"_L1, "Darkwave"_L1, "Techno-Industrial"_L1,
    "Electronic"_L1, "Pop-Folk"_L1, "Eurodance"_L1, "Dream"_L1, "Southern Rock"_L1, "Comedy"_L1,
    "Cult"_L1, "Gangsta"_L1, "Top 40"_L1, "Christian Rap"_L1, "Pop/Funk"_L1, "Jungle"_L1,
    "Native American"_L1, "Cabaret"_L1, "New Wave"_L1, "Psychedelic"_L1, "Rave"_L1, "Showtunes"_L1,
    "Trailer"_L1, "Lo-Fi"_L1, "Tribal"_L1, "Acid Punk"_L1, "Acid Jazz"_L1, "Polka"_L1, "Retro"_L1,
    "Musical"_L1, "Rock & Roll"_L1, "Hard Rock"_L1, "Folk"_L1, "Folk/Rock"_L1, "National Folk"_L1,
    "Swing"_L1, "Fast Fusion"_L1, "Bebob"_L1, "Latin"_L1, "Revival"_L1, "Celtic"_L1, "Bluegrass"_L1,
    "Avantgarde"_L1, "Gothic Rock"_L1, "Progressive Rock"_L1, "Psychedelic Rock"_L1,
    "Symphonic Rock"_L1, "Slow Rock"_L1, "Big Band"_L1, "Chorus"_L1, "Easy Listening"_L1,
    "Acoustic"_L1, "Humour"_L1, "Speech"_L1, "Chanson"_L1, "Opera"_L1, "Chamber Music"_L1,
    "Sonata"_L1, "Symphony"_L1, "Booty Bass"_L1, "Primus"_L1, "Porn Groove"_L1, "Satire"_L1,
    "Slow Jam"_L1, "Club"_L1, "Tango"_L1, "Samba"_L1, "Folklore"_L1, "Ballad"_L1, "Power Ballad"_L1,
    "Rhythmic Soul"_L1, "Freestyle"_L1, "Duet"_L1, "Punk Rock"_L1, "Drum Solo"_L1, "A Cappella"_L1,
    "Euro-House"_L1, "Dance Hall"_L1, "Goa"_L1, "Drum & Bass"_L1, "Club-House"_L1, "Hardcore"_L1,
    "Terror"_L1, "Indie"_L1, "BritPop"_L1, "Negerpunk"_L1, "Polsk Punk"_L1, "Beat"_L1,
    "Christian Gangsta Rap"_L1, "Heavy Metal"_L1, "Black Metal"_L1, "Crossover"_L1,
    "Contemporary Christian"_L1, "Christian Rock"_L1, "Merengue"_L1, "Salsa"_L1, "Thrash Metal"_L1,
    "Anime"_L1, "JPop"_L1, "Synthpop"_L1,
};

int GenreIndexFromName(const QString& name)
{
    // An empty name never matches, and it returns without searching.
    if (name.isEmpty())
        return -1;
    // The comparison is exact and letter case counts, so "rock" gives -1 while "Rock" gives 17.
    // The first match wins.
    const auto found = std::find(genreNames.begin(), genreNames.end(), name);
    return found == genreNames.end() ? -1 : int(found - genreNames.begin());
}

QString GenreNameFromIndex(int number)
{
    // Both negative numbers and numbers of 148 or more fall back to "Other": 200 gives "Other",
    // and so does -1.
    const bool named = number >= 0 && number < genreCount;
    return named ? QString(genreNames[number]) : QString(genreNames[genreOther]);
}

QStringList GenreComboNames()
{
    QStringList names;
    // Every name is appended, so the list ends up holding exactly genreCount entries.
    names.reserve(genreCount);
    for (QLatin1StringView name : genreNames)
        names.append(name);
    // Sorting without regard to letter case means a box position is not the genre number: "A
    // Cappella" comes first here, although its number is 123.
    names.sort(Qt::CaseInsensitive);
    return names;
}
