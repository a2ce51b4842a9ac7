#pragma once
// The INI store behind "zell.ini": integers and strings by section and key.
// Section and key names compare without regard to letter case. The whole
// file is read once and written whole, atomically.

#include <QList>
#include <QString>

#include <memory>

class CSettingsStore {
public:
    CSettingsStore();
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // Reads `path`; a missing or unreadable file gives an empty store.
    void Load(const QString& path);
    // Writes every section and key to the file given to Load (or `path`).
    // Returns false when the file could not be written.
    bool Save(const QString& path = {}) const;
    QString FilePath() const;

    // The stored decimal number; `def` when the key is missing; a value that
    // is negative or not a number reads as 0.
    int ReadInt(const QString& section, const QString& key, int def) const;
    QString ReadString(const QString& section, const QString& key, const QString& def = {}) const;
    void WriteInt(const QString& section, const QString& key, int value);
    void WriteString(const QString& section, const QString& key, const QString& value);
    bool Contains(const QString& section, const QString& key) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// Value encodings of the settings file.
// "0,1,2," <-> {0,1,2}: the text before each comma; an empty element ends the list.
QString EncodeCommaList(const QList<int>& values);
QList<int> DecodeCommaList(const QString& text);
// Colours 0x00BBGGRR as lower-case hex without leading zeros.
QString EncodeColour(quint32 colour);
quint32 DecodeColour(const QString& text);
