/*
 * Keeps an INI file in memory as an ordered list of sections, each an ordered list of key and
 * value entries, held in Data. Load parses the file into that list through Data::Set without
 * replacing keys already there. The Read methods look entries up through Data::Find, and the Write
 * methods go through Set with replacement. Save writes the list back in the same order. The free
 * functions at the end turn list, colour and switch values into the strings stored under a key,
 * and back.
 */
#include "settings/CSettingsStore.h"

#include <QFile>
#include <QSaveFile>

namespace {

// ReadString returns at most this many characters of a value, however long the stored text is.
constexpr qsizetype kMaxStringLength = 4095;

// The element of `list` whose `member` equals `name`, letter case ignored.
template <class List, class T>
auto FindByName(List& list, QString T::*member, const QString& name) -> decltype(&list.first())
{
    // A linear scan that returns a pointer into `list`; it stays valid only until the list
    // changes, for instance when Set appends to it.
    for (auto& item : list)
        if ((item.*member).compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

struct Entry {
    QString key;
    QString value;
};

struct Section {
    QString name;
    QList<Entry> entries;
};

} // namespace

struct CSettingsStore::Data {
    QString path;
    QList<Section> sections;

    // Null when either the section or the key is missing.
    const Entry* Find(const QString& section, const QString& key) const
    {
        const Section* s = FindByName(sections, &Section::name, section);
        return s ? FindByName(s->entries, &Entry::key, key) : nullptr;
    }
    // The first occurrence of a section or key wins; later duplicates of a
    // key are dropped, later headers of a section continue it.
    void Set(const QString& section, const QString& key, const QString& value, bool replace)
    {
        Section* s = FindByName(sections, &Section::name, section);
        if (!s) {
            // A new section goes at the end, so sections keep the order in which they were first
            // seen.
            sections.append(Section{section, {}});
            s = &sections.last();
        }
        // Load passes replace as false and the Write methods pass true, so only reading keeps the
        // first value of a duplicated key.
        if (Entry* e = FindByName(s->entries, &Entry::key, key)) {
            if (replace)
                e->value = value;
        } else {
            s->entries.append(Entry{key, value});
        }
    }
};

CSettingsStore::CSettingsStore() : d(std::make_unique<Data>()) {}
CSettingsStore::~CSettingsStore() = default;

void CSettingsStore::Load(const QString& path)
{
    // The path is kept even when the file cannot be opened, so a later Save with no path creates
    // the file there.
    d->path = path;
    d->sections.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(file.readAll());
    // fromUtf8 keeps a byte-order mark as a character, so only a leading U+FEFF is removed here.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QString section;
    bool inSection = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed(); // also drops the CR of CR LF
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.lastIndexOf(u']');
            // "[Main] x" gives close 5 and mid(1, 4), so the name is "Main". With no ']',
            // everything after '[' is the name, and "[]" gives an empty name.
            section = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // "=v" gives eq 0 and is skipped, so every entry has a non-empty key. Only the first '='
        // splits the line, so a value may contain more of them.
        if (!inSection || eq <= 0)
            continue; // keys before the first section, or lines without a key
        d->Set(section, line.left(eq).trimmed().toString(), line.mid(eq + 1).trimmed().toString(),
               false);
    }
}

bool CSettingsStore::Save(const QString& path) const
{
    // An empty `path` means the one given to Load; with neither, nothing is written and false is
    // returned.
    const QString target = path.isEmpty() ? d->path : path;
    if (target.isEmpty())
        return false;
    QString text;
    for (const Section& s : d->sections) {
        // Each section after the first is preceded by a blank line, and a section with no entries
        // still writes its header.
        if (!text.isEmpty())
            text += u'\n';
        text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry& e : s.entries)
            text += e.key + u'=' + e.value + u'\n';
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // A short write discards the new file, so the file on disk is left as it was.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString CSettingsStore::FilePath() const
{
    return d->path;
}

int CSettingsStore::ReadInt(const QString& section, const QString& key, int def) const
{
    const Entry* e = d->Find(section, key);
    if (!e)
        return def;
    bool ok = false;
    const int value = e->value.toInt(&ok);
    // Zero, negative and non-numeric values all read as 0; only a missing key gives `def`.
    return ok && value > 0 ? value : 0;
}

QString CSettingsStore::ReadString(const QString& section, const QString& key,
                                   const QString& def) const
{
    const Entry* e = d->Find(section, key);
    return e ? e->value.left(kMaxStringLength) : def;
}

void CSettingsStore::WriteInt(const QString& section, const QString& key, int value)
{
    d->Set(section, key, QString::number(value), true);
}

void CSettingsStore::WriteString(const QString& section, const QString& key, const QString& value)
{
    QString line = value;
    // "a\r\nb" is stored as "a  b", with one blank for each of the two characters.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    d->Set(section, key, line, true);
}

bool CSettingsStore::Contains(const QString& section, const QString& key) const
{
    return d->Find(section, key) != nullptr;
}

QString EncodeCommaList(const QList<int>& values)
{
    QString text;
    for (int v : values)
        text += QString::number(v) + u',';
    return text;
}

QList<int> DecodeCommaList(const QString& text)
{
    QList<int> values;
    qsizetype start = 0;
    // "4, 7,,9" yields 4, then 7, and then the empty element ends the list as {4, 7}; "4,7" yields
    // only {4}.
    for (qsizetype comma; (comma = text.indexOf(u',', start)) >= 0; start = comma + 1) {
        const QStringView element = QStringView(text).mid(start, comma - start).trimmed();
        if (element.isEmpty())
            break;
        values.append(element.toInt()); // 0 when not a number
    }
    return values;
}

QString EncodeColour(quint32 colour)
{
    return QString::number(colour, 16);
}

quint32 DecodeColour(const QString& text)
{
    return text.trimmed().toUInt(nullptr, 16); // 0 when not a number
}

QString EncodeCopySwitches(const CopySwitches& switches)
{
    QString text;
    for (bool on : switches)
        text += on ? u'1' : u'0';
    return text;
}

CopySwitches DecodeCopySwitches(const QString& text)
{
    CopySwitches switches;
    switches.fill(true);
    // Any length other than seven keeps the all-on default.
    if (text.size() != qsizetype(switches.size()))
        return switches;
    for (size_t i = 0; i < switches.size(); ++i) {
        const char16_t c = text.at(qsizetype(i)).unicode();
        // The digits '1', '3', '5', '7' and '9' switch on; even digits and any other character
        // switch off.
        switches[i] = c >= u'0' && c <= u'9' && (c - u'0') % 2 == 1;
    }
    return switches;
}
