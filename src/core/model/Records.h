#pragma once
// The per-file records of the list model. Every value is held as the text the
// lists show; the tag and MPEG layers convert to and from the file formats.

#include <QString>

class CErrorStatus;

struct structFilePathData {
    QString fileName;  // name with extension, as the directory enumeration gives it
    QString filePath;  // full path: folder, "/", name
};

struct structszMpgHeader {
    QString fileSize;
    QString headerPosition;
    QString length;
    QString mpegVersion;
    QString bitrate;
    QString frames;
    QString frequency;
    QString mode;
    QString crc;
    QString copyright;
    QString original;
    QString emphasis;
    QString invalid;  // "Yes" when no valid frame was found
};

struct structID3v11 {
    QString title;
    QString artist;
    QString album;
    QString year;
    QString comment;
    QString track;
    QString genre;
    int noTag = 1;
    structszMpgHeader* mpeg = nullptr;
    structFilePathData* path = nullptr;
    CErrorStatus* status = nullptr;
};

struct structID3v2x {
    QString title;
    QString artist;
    QString album;
    QString year;
    QString comment;
    QString track;
    QString genre;
    int noLyrics = 1;
    int noPicture = 1;
    int noTag = 1;
    structszMpgHeader* mpeg = nullptr;
    structFilePathData* path = nullptr;
    CErrorStatus* status = nullptr;
};
