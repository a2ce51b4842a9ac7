#include "tags/ID3v2Lyrics.h"

#include "tags/ID3v2Document.h"
#include "tags/ID3v2Text.h"

#include <taglib/id3v2tag.h>
#include <taglib/unsynchronizedlyricsframe.h>

using TagLib::ID3v2::UnsynchronizedLyricsFrame;

namespace {

bool IsWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

}  // namespace

QString ReadID3v2Lyrics(const QString& path)
{
    ID3v2Document document;
    document.Load(CReadOnlyFile(path));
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
