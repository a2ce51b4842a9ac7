#pragma once
// The two reads of a record, the listing's own frame walk (ReadID3v2Tag) and
// TagLib's parse (ReadID3v2TagByTagLib), compared on one file.

#include "fixtures/FixtureFiles.h"
#include "model/CReadOnlyFile.h"
#include "model/FileError.h"
#include "tags/ID3v2Pictures.h"
#include "tags/ID3v2Tag.h"

#include <QByteArray>
#include <QString>

#include <string>

#include <gtest/gtest.h>

namespace agreement {

inline const char* StateName(ID3v2Document::State state)
{
    switch (state) {
    case ID3v2Document::State::noTag: return "noTag";
    case ID3v2Document::State::tag: return "tag";
    case ID3v2Document::State::damaged: return "damaged";
    case ID3v2Document::State::unreadable: return "unreadable";
    }
    return "?";
}

// What differs between the two reads of the file at `path` holding `bytes`,
// with the bytes in hex to reproduce it; empty when nothing does. `walked`
// gets the listing's read.
inline std::string Disagreement(const QString& path, const QByteArray& bytes, structID3v2x& walked,
                                ID3v2Document::State& walkedState)
{
    structID3v2x parsed;
    walkedState = ReadID3v2Tag(path, walked);
    const ID3v2Document::State parsedState = ReadID3v2TagByTagLib(CReadOnlyFile(path), parsed);
    std::string differences;
    const auto compare = [&differences](const char* name, const QString& a, const QString& b) {
        if (a != b)
            differences += std::string(name) + ": walk \"" + a.toStdString() + "\" [" + a.toUtf8().toHex(' ').toStdString()
                         + "], TagLib \"" + b.toStdString() + "\"\n";
    };
    compare("title", walked.title, parsed.title);
    compare("artist", walked.artist, parsed.artist);
    compare("album", walked.album, parsed.album);
    compare("year", walked.year, parsed.year);
    compare("comment", walked.comment, parsed.comment);
    compare("track", walked.track, parsed.track);
    compare("genre", walked.genre, parsed.genre);
    const auto compareFlag = [&differences](const char* name, int a, int b) {
        if (a != b)
            differences += std::string(name) + ": walk " + std::to_string(a) + ", TagLib " + std::to_string(b) + "\n";
    };
    compareFlag("noLyrics", walked.noLyrics, parsed.noLyrics);
    compareFlag("noPicture", walked.noPicture, parsed.noPicture);
    compareFlag("noTag", walked.noTag, parsed.noTag);
    // The cover the editor shows is there exactly when the list says so.
    compareFlag("shown picture", walked.noPicture == 0, ReadID3v2Picture(path).has_value());
    if (walkedState != parsedState)
        differences += std::string("state: walk ") + StateName(walkedState) + ", TagLib " + StateName(parsedState) + "\n";
    if (differences.empty())
        return {};
    return differences + "file (" + std::to_string(bytes.size()) + " bytes): " + bytes.toHex().toStdString();
}

inline std::string Disagreement(const QString& path, const QByteArray& bytes)
{
    structID3v2x walked;
    ID3v2Document::State state;
    return Disagreement(path, bytes, walked, state);
}

// Fails the running test when the two reads of the file differ; a file that
// cannot be read must make both throw.
inline void ExpectAgreement(const QString& path, const QByteArray& bytes)
{
    std::string difference;
    try {
        difference = Disagreement(path, bytes);
    } catch (const FileError&) {
        structID3v2x record;
        try {
            ReadID3v2TagByTagLib(CReadOnlyFile(path), record);
            difference = "the listing's read threw, TagLib's did not";
        } catch (const FileError&) {
        }
    }
    if (!difference.empty())
        ADD_FAILURE() << path.toStdString() << ":\n" << difference;
}

// Every file the tests of a program that includes this header write through
// the fixtures is read both ways as well.
inline const bool kEveryFixtureFileIsReadBothWays = (fixture::ObserveWrites(&ExpectAgreement), true);

}  // namespace agreement
