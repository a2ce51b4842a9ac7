#pragma once
// The vocabulary of custom formats: the eight tokens and their numbers, the
// directory-format marker, the default formats and the character sets that
// format texts and built names must avoid.

#include <QLatin1String>
#include <QStringView>

#include <array>

// Token numbers; the engine switches on these.
enum FormatToken : int {
    tokenIgnore = 0,
    tokenArtist = 1,
    tokenTitle = 2,
    tokenAlbum = 3,
    tokenYear = 4,
    tokenComment = 5,
    tokenTrack = 6,
    tokenGenre = 7,
};

struct TokenNumber {
    QLatin1String token;
    FormatToken number;
};

// Matched by exact, case-sensitive comparison; any other bracketed text is
// not a token.
inline constexpr std::array<TokenNumber, 8> tokenNumbers{{
    {QLatin1String("<Ignore>"), tokenIgnore},
    {QLatin1String("<Artist>"), tokenArtist},
    {QLatin1String("<Title>"), tokenTitle},
    {QLatin1String("<Album>"), tokenAlbum},
    {QLatin1String("<Year>"), tokenYear},
    {QLatin1String("<Comment>"), tokenComment},
    {QLatin1String("<Track>"), tokenTrack},
    {QLatin1String("<Genre>"), tokenGenre},
}};

// The number of `token`, or -1 when it is not one of the eight.
int FindTokenNumber(QStringView token);

// The base-folder marker of directory formats: the folder that holds the file.
inline constexpr QLatin1String kCurrentFolder("<Current Folder>/");
inline constexpr QLatin1String kDefaultNameFormat("<Artist> - <Title>");
inline constexpr QLatin1String kDefaultDirFormat("<Current Folder>/<Artist>/<Album>/");

// Characters no prefix, separator, suffix or built file name may hold.
inline constexpr QLatin1String kNamePartChars("\\/:*?<>|\"");
// Characters the fixed base folder of a directory format may not hold; "/"
// separates its folders.
inline constexpr QLatin1String kFolderChars("\\:*?<>|\"");

// Built file and folder names are cut to this many characters.
inline constexpr int kMaxBuiltNameLength = 239;
