#pragma once
// Unsynchronised lyrics (USLT frames) of one file's ID3v2 tag.

#include <QString>

// The text of the first USLT frame; empty when there is none or the tag is
// unreadable. Lyrics held only in a Lyrics3 tag are not read here (they only
// count for noLyrics). Throws FileError.
QString ReadID3v2Lyrics(const QString& path);

// Removes trailing white space (blanks, tabs, line breaks) from `text`. An
// empty result removes every USLT frame; any other replaces them all by one
// with language "XXX", no description and the text. Throws FileError (an
// ID3v2Error when the tag must not be rewritten).
void WriteID3v2Lyrics(const QString& path, const QString& text);

// Removes every USLT frame.
void RemoveID3v2Lyrics(const QString& path);
