#pragma once
// One shared copy of each text that many records hold: the MPEG texts of a
// folder repeat from file to file ("128 kbps", "44100 Hz", "No"), and so do
// artists, albums, years and genres. A record then holds a reference to the
// pooled text instead of a copy of its own. The pool lives for one scan; the
// texts live as long as a record refers to them.

#include "model/Records.h"

#include <QSet>
#include <QString>

class CTextPool {
public:
    // Makes `text` share the pooled copy of its value, pooling it first when
    // it is new.
    void Share(QString& text);

    // Shares the texts of the file's records that repeat across files (all
    // but the file size, the names and the titles); a title equal in both
    // tags is held once.
    void ShareRecords(structszMpgHeader& mpeg, structID3v11& v1, structID3v2x& v2);

private:
    QSet<QString> m_texts;
};
