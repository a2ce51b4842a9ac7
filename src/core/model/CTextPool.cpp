#include "model/CTextPool.h"

void CTextPool::Share(QString& text)
{
    if (text.isEmpty())
        return;
    const auto found = m_texts.constFind(text);
    if (found != m_texts.cend()) {
        text = *found;
        return;
    }
    text.squeeze();
    m_texts.insert(text);
}

void CTextPool::ShareRecords(structszMpgHeader& mpeg, structID3v11& v1, structID3v2x& v2)
{
    // The file size is nearly always a file's own: pooling it would only cost.
    for (QString* text : {&mpeg.headerPosition, &mpeg.length, &mpeg.mpegVersion, &mpeg.bitrate,
                          &mpeg.frames, &mpeg.frequency, &mpeg.mode, &mpeg.crc, &mpeg.copyright, &mpeg.original,
                          &mpeg.emphasis, &mpeg.invalid})
        Share(*text);
    for (QString* text : {&v1.artist, &v1.album, &v1.year, &v1.comment, &v1.track, &v1.genre, &v2.artist, &v2.album,
                          &v2.year, &v2.comment, &v2.track, &v2.genre})
        Share(*text);
    // Titles differ from file to file: only the two tags' copies are joined.
    if (v2.title == v1.title)
        v2.title = v1.title;
}
