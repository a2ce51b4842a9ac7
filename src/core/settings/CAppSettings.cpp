/*
 * Holds the program's settings with their defaults and moves them to and from a settings store.
 * Tables pair each key with a member pointer, so Load and Save walk the same keys. Load reads each
 * key with the current value as its fallback, so a missing key keeps its default. Save writes
 * every key in a fixed section order and calls an optional callback for the custom formats.
 * SettingsFilePath chooses the folder the file lives in.
 */
#include "settings/CAppSettings.h"

#include "model/Columns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kFileName = QStringLiteral("zell.ini");
const QString kPlacement = QStringLiteral("Version 1.2");
const QString kOpenDlg = QStringLiteral("OpenDlg");
const QString kCurrentTab = QStringLiteral("CurrentTab");
const QString kTagBoxes = QStringLiteral("TagBoxes");
const QString kPrefs = QStringLiteral("Preferences");
const QString kShell = QStringLiteral("Shell");

// Pairs each placement key with a WindowPlacement member, so IsComplete, Load and Save iterate the
// same six entries.
struct PlacementKey {
    const char* key;
    int WindowPlacement::*value;
};
const PlacementKey kPlacementKeys[] = {
    {"flags", &WindowPlacement::flags}, {"showCmd", &WindowPlacement::showCmd},
    {"x1", &WindowPlacement::x1},       {"y1", &WindowPlacement::y1},
    {"x2", &WindowPlacement::x2},       {"y2", &WindowPlacement::y2},
};

// Each list's key prefix ("ID3v1ColOrder", "ID3v1Export", "bpromptID3v1")
// and key suffix ("Title1").
struct ListKeys {
    // Points at v1 or v2, so one loop body serves both lists.
    ListSettings CAppSettings::*list;
    QString prefix;
    QString suffix;
};
const ListKeys kLists[] = {
    {&CAppSettings::v1, QStringLiteral("ID3v1"), QStringLiteral("1")},
    {&CAppSettings::v2, QStringLiteral("ID3v2"), QStringLiteral("2")},
};

// By TagField.
const char* const kTagBoxNames[] = {"Title", "Artist", "Album", "Year", "Comment", "Genre", "Track"};

// In the order the file has always kept them.
struct ColourKey {
    const char* key;
    ListSettings CAppSettings::*list;
    // Together with list this reaches one colour, for example v2.colours.noTagText.
    quint32 ListColours::*colour;
};
// Load reads and Save writes the colours in this table's order.
const ColourKey kColourKeys[] = {
    {"crv1FClr", &CAppSettings::v1, &ListColours::altBack},
    {"crv1FTxtClr", &CAppSettings::v1, &ListColours::altText},
    {"crv1NoTagClr", &CAppSettings::v1, &ListColours::noTagBack},
    {"crv1NoTagTxtClr", &CAppSettings::v1, &ListColours::noTagText},
    {"crv2NoTagTxtClr", &CAppSettings::v2, &ListColours::noTagText},
    {"crv2NoTagClr", &CAppSettings::v2, &ListColours::noTagBack},
    {"crv2FTxtClr", &CAppSettings::v2, &ListColours::altText},
    {"crv2FClr", &CAppSettings::v2, &ListColours::altBack},
};

// Pairs a key with a QString member, for the case-correction texts and the shell texts.
struct TextKey {
    const char* key;
    QString CAppSettings::*text;
};
// The four case-correction texts.
const TextKey kWordKeys[] = {
    {"casesymbols", &CAppSettings::caseSymbols},
    {"prefixwords", &CAppSettings::prefixWords},
    {"upperwords", &CAppSettings::upperWords},
    {"lowerwords", &CAppSettings::lowerWords},
};

// homePage gets no default in the constructor, so it stays empty unless the file holds one.
const TextKey kShellKeys[] = {
    {"EnqueueCommand", &CAppSettings::enqueueCommand},
    {"LookupBaseAddress", &CAppSettings::lookupBaseAddress},
    {"HomePage", &CAppSettings::homePage},
};

// A stored export list replaces `current` only when the text holds all
// `count` numbers it announces.
QList<int> ReadExportColumns(const CSettingsStore& store, const QString& prefix,
                             const QList<int>& current)
{
    // The list and its announced count are two keys in "Preferences", for example "ID3v1Export"
    // and "ID3v1nExport".
    const QString text = store.ReadString(kPrefs, prefix + "Export");
    const int count = store.ReadInt(kPrefs, prefix + "nExport", 0);
    // A missing text, or a count of zero or less, keeps current.
    if (text.isEmpty() || count <= 0)
        return current;
    const QList<int> stored = DecodeCommaList(text);
    // With "1,3,5,7" and a count of 3 the result is 1,3,5. With a count of 5 the stored list is
    // too short, and current is kept.
    return stored.size() >= count ? stored.first(count) : current;
}

} // namespace

QString SettingsFilePath(const QString& programDir)
{
    const QDir dir(programDir);
    const QFileInfo folder(programDir);
    // A build tree and a portable copy each keep the file beside the program, and the per-user
    // folder is used only when both tests fail.
    const bool buildTree = folder.isDir() && folder.isWritable() && dir.exists(QStringLiteral("CMakeCache.txt"));
    const bool portable = QFileInfo(dir.filePath(kFileName)).isFile();
    if (buildTree || portable)
        return dir.filePath(kFileName);
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The per-user folder is created here, so the returned path's folder exists unless creation
    // failed.
    QDir().mkpath(configDir);
    return QDir(configDir).filePath(kFileName);
}

QString SettingsFilePath()
{
    return SettingsFilePath(QCoreApplication::applicationDirPath());
}

bool WindowPlacement::IsComplete() const
{
    // A single value still at -1 makes the placement incomplete. The check uses the same key table
    // that Load fills.
    for (const PlacementKey& k : kPlacementKeys)
        if (this->*k.value == -1)
            return false;
    return true;
}

// Members with no initializer here keep their defaults from the header, and homePage stays empty.
CAppSettings::CAppSettings()
    : currentDir(QDir::homePath()),
      picturePath(QDir::homePath() + u'/'),
      caseSymbols(DefaultCaseSymbols()),
      prefixWords(DefaultPrefixWords()),
      upperWords(DefaultUpperWords()),
      lowerWords(DefaultLowerWords()),
      enqueueCommand(QStringLiteral("audacious -e")),
      lookupBaseAddress(QStringLiteral("https://www.allmusic.com"))
{
    // Each list starts with its default export columns, which ReadExportColumns keeps when the
    // stored list is unusable.
    v1.exportColumns = DefaultExportColumns(TagList::V1);
    v2.exportColumns = DefaultExportColumns(TagList::V2);
    // Every copy switch starts on.
    copyFieldMask.fill(true);
}

QString CAppSettings::DefaultCaseSymbols()
{
    return QStringLiteral("()[]{}0123456789.~`!@#$%^&*-_+=|\\:;\"<>,?/");
}

QString CAppSettings::DefaultPrefixWords()
{
    return QStringLiteral("Mc,O',N',3D");
}

QString CAppSettings::DefaultUpperWords()
{
    return QStringLiteral("DJ,MC,ABBA,MLTR,TLC,LL,II,UB40");
}

QString CAppSettings::DefaultLowerWords()
{
    return QStringLiteral("and,aka,vs,feat");
}

// Start-up order: the main window's settings, then what each list and
// page reads when it is created.
void CAppSettings::Load(const CSettingsStore& store)
{
    // Every read passes the current value as its fallback, so a partial file overrides only the
    // keys it holds.
    currentDir = store.ReadString(kOpenDlg, "InitialPath", currentDir);
    // Booleans are stored as integers, and any non-zero value reads as true.
    recurse = store.ReadInt(kOpenDlg, "Recursesubdir", recurse) != 0;
    filterIndex = store.ReadInt(kOpenDlg, "nFilterIndex", filterIndex);
    picturePath = store.ReadString(kOpenDlg, "InitialPicPath", picturePath);

    for (const ListKeys& k : kLists) {
        ListSettings& list = this->*k.list;
        list.exportColumns = ReadExportColumns(store, k.prefix, list.exportColumns);
        list.promptExport = store.ReadInt(kPrefs, "bprompt" + k.prefix, list.promptExport) != 0;
    }
    preserveTime = store.ReadInt(kPrefs, "bTime", preserveTime) != 0;
    autoLoad = store.ReadInt(kPrefs, "bAutoLoad", autoLoad) != 0;
    keepUndo = store.ReadInt(kPrefs, "bKeepUndo", keepUndo) != 0;
    for (const TextKey& k : kWordKeys)
        this->*k.text = store.ReadString(kPrefs, k.key, this->*k.text);
    for (const ColourKey& k : kColourKeys) {
        // Two member-pointer steps: first the list, then the colour inside its colours.
        quint32& colour = (this->*k.list).colours.*k.colour;
        // The current colour is encoded as the fallback and decoded again, so a missing key keeps
        // the default.
        colour = DecodeColour(store.ReadString(kPrefs, k.key, EncodeColour(colour)));
    }
    promptCopy = store.ReadInt(kPrefs, "bpromptcopy", promptCopy) != 0;
    // The copy switches use the same pattern: the current mask is encoded as the fallback and
    // decoded back.
    copyFieldMask =
        DecodeCopySwitches(store.ReadString(kPrefs, "arCopyTag", EncodeCopySwitches(copyFieldMask)));

    currentTab = store.ReadInt(kCurrentTab, "nTab", currentTab);
    for (const PlacementKey& k : kPlacementKeys)
        placement.*k.value = store.ReadInt(kPlacement, k.key, placement.*k.value);

    for (const ListKeys& k : kLists) {
        ListSettings& list = this->*k.list;
        for (int f = 0; f < int(list.tagBoxes.size()); ++f)
            list.tagBoxes[f] = store.ReadInt(kTagBoxes, kTagBoxNames[f] + k.suffix, list.tagBoxes[f]);
        // Column order and widths each get their own section per list, for example "ID3v1ColOrder"
        // with the key "ColOrder".
        list.colOrder = DecodeCommaList(
            store.ReadString(k.prefix + "ColOrder", "ColOrder", EncodeCommaList(list.colOrder)));
        list.colWidth = DecodeCommaList(
            store.ReadString(k.prefix + "ColWidth", "ColWidth", EncodeCommaList(list.colWidth)));
    }

    for (const TextKey& k : kShellKeys)
        this->*k.text = store.ReadString(kShell, k.key, this->*k.text);
}

// The order of the exit sequence, which is also the order of the sections
// in a file written from nothing.
void CAppSettings::Save(CSettingsStore& store,
                        const std::function<void(CSettingsStore&)>& saveCustomFormats) const
{
    // Placement is written first and as it stands, so values that were never stored are written
    // back as -1.
    for (const PlacementKey& k : kPlacementKeys)
        store.WriteInt(kPlacement, k.key, placement.*k.value);

    for (const ListKeys& k : kLists) {
        const ListSettings& list = this->*k.list;
        store.WriteString(k.prefix + "ColOrder", "ColOrder", EncodeCommaList(list.colOrder));
        store.WriteString(k.prefix + "ColWidth", "ColWidth", EncodeCommaList(list.colWidth));
    }

    store.WriteString(kOpenDlg, "InitialPath", currentDir);
    // Booleans go through WriteInt and are written as 0 or 1.
    store.WriteInt(kOpenDlg, "Recursesubdir", recurse);
    store.WriteString(kOpenDlg, "InitialPicPath", picturePath);
    store.WriteInt(kOpenDlg, "nFilterIndex", filterIndex);

    store.WriteInt(kCurrentTab, "nTab", currentTab);

    // The custom formats go right after "CurrentTab". Without a callback, Save writes no such
    // section.
    if (saveCustomFormats)
        saveCustomFormats(store);

    for (const ListKeys& k : kLists) {
        const ListSettings& list = this->*k.list;
        for (int f = 0; f < int(list.tagBoxes.size()); ++f)
            store.WriteInt(kTagBoxes, kTagBoxNames[f] + k.suffix, list.tagBoxes[f]);
    }

    for (const ListKeys& k : kLists) {
        const ListSettings& list = this->*k.list;
        store.WriteString(kPrefs, k.prefix + "Export", EncodeCommaList(list.exportColumns));
        // The count is written beside the list so ReadExportColumns can tell a complete list from
        // a cut one.
        store.WriteInt(kPrefs, k.prefix + "nExport", int(list.exportColumns.size()));
        store.WriteInt(kPrefs, "bprompt" + k.prefix, list.promptExport);
    }
    store.WriteInt(kPrefs, "bTime", preserveTime);
    store.WriteInt(kPrefs, "bAutoLoad", autoLoad);
    store.WriteInt(kPrefs, "bKeepUndo", keepUndo);
    for (const TextKey& k : kWordKeys)
        store.WriteString(kPrefs, k.key, this->*k.text);
    for (const ColourKey& k : kColourKeys)
        store.WriteString(kPrefs, k.key, EncodeColour((this->*k.list).colours.*k.colour));
    store.WriteInt(kPrefs, "bpromptcopy", promptCopy);
    store.WriteString(kPrefs, "arCopyTag", EncodeCopySwitches(copyFieldMask));

    // "Shell" is written last, so a file written from nothing ends with it.
    for (const TextKey& k : kShellKeys)
        store.WriteString(kShell, k.key, this->*k.text);
}
