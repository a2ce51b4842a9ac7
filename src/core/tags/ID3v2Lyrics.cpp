#include "tags/ID3v2Lyrics.h"

#include "tags/ID3v2Document.h"
#include "tags/ID3v2Text.h"

#include <taglib/id3v2tag.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include <cstring>

using TagLib::ID3v2::UnsynchronizedLyricsFrame;

namespace {

bool IsWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The lyrics frames: USLT, or ULT in ID3v2.2 (and as a later id ending in a
// zero byte, which TagLib reads as one). Reading with a filter also leaves out
// a frame whose text does not decode.
bool IsLyricsFrame(const char* id, int version)
{
    if (version == 2 || id[3] == 0)
        return std::memcmp(id, "ULT", 3) == 0;
    return std::memcmp(id, "USLT", 4) == 0;
}

}  // namespace

QString ReadID3v2Lyrics(const QString& path)
{
    ID3v2Document document;
    document.Load(CReadOnlyFile(path), IsLyricsFrame);
    const auto& map = document.Tag().frameListMap();
    const auto found = map.find("USLT");
    if (found == map.end() || found->second.isEmpty())
        return {};
    const auto* lyrics = dynamic_cast<const UnsynchronizedLyricsFrame*>(found->second.front());
    return lyrics ? FromTagLib(lyrics->text()) : QString();
}

void WriteID3v2Lyrics(const QString& path, const QString& text)
{
    qsizetype length = text.size();
    while (length > 0 && IsWhiteSpace(text[length - 1]))
        --length;
    ID3v2Document document;
    document.LoadForWriting(path);
    document.RemoveFrames("USLT");
    if (length > 0)
        document.AddFrame(NewDescribedFrame<UnsynchronizedLyricsFrame>(text.left(length)));
    document.Save();
}

void RemoveID3v2Lyrics(const QString& path)
{
    WriteID3v2Lyrics(path, QString());
}
