#pragma once
// The INI store behind "zell.ini": integers and strings by section and key.
// Section and key names compare without regard to letter case. The whole
// file is read once and written whole, atomically. Sections and keys keep
// the order in which they were first read or written, and no key is ever
// deleted: keys this program does not know survive a load and save.

#include <QList>
#include <QString>

#include <array>
#include <memory>

class CSettingsStore {
public:
    CSettingsStore();
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // Reads `path`, replacing what the store held; a missing or unreadable
    // file gives an empty store. Accepts a UTF-8 byte-order mark, CR LF,
    // blank lines, ";" and "#" comment lines and blanks around "=".
    void Load(const QString& path);
    // Writes every section and key to the file given to Load (or `path`),
    // UTF-8 without byte-order mark; the old file stays whole until the new
    // one is complete. Returns false when the file could not be written.
    bool Save(const QString& path = {}) const;
    QString FilePath() const;

    // The stored decimal number; `def` when the key is missing; a value that
    // is negative or not a number reads as 0.
    int ReadInt(const QString& section, const QString& key, int def) const;
    // The stored text, at most 4095 characters; `def` when the key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& def = {}) const;
    void WriteInt(const QString& section, const QString& key, int value);
    // Stores the text as it is, except that line breaks become blanks: a
    // value can never start a line of its own, so it cannot add keys.
    // Blanks at either end of a value do not survive a save and load.
    void WriteString(const QString& section, const QString& key, const QString& value);
    bool Contains(const QString& section, const QString& key) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// Value encodings of the settings file.
// "0,1,2," <-> {0,1,2}: the text before each comma; an empty element ends
// the list, and text after the last comma is not an element. An element
// that is not a number reads as 0.
QString EncodeCommaList(const QList<int>& values);
QList<int> DecodeCommaList(const QString& text);
// Colours 0x00BBGGRR as lower-case hex without leading zeros; reading
// accepts leading zeros, and text that is not hex reads as 0 (black).
QString EncodeColour(quint32 colour);
quint32 DecodeColour(const QString& text);
// The seven copy-tag switches (title, artist, album, year, comment, genre,
// track) as a string of seven digits. Reading uses the lowest bit of each
// digit (a non-digit is off); a string whose length is not 7 reads as all on.
using CopySwitches = std::array<bool, 7>;
QString EncodeCopySwitches(const CopySwitches& switches);
CopySwitches DecodeCopySwitches(const QString& text);
