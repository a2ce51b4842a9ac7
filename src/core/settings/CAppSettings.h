#pragma once
// Every setting of "zell.ini" except the custom formats (section
// "CustomFormat", which the format code reads and writes itself), held as
// plain values with their defaults. Load reads them from a store, Save
// writes every one of them back, so a first run writes a complete file.

#include "settings/CSettingsStore.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

// The settings file: "zell.ini" in `programDir` when the program runs from a
// build tree (the folder holds "CMakeCache.txt" and is writable) or is a
// portable copy (a "zell.ini" already lies beside it); otherwise, as for an
// installed program, in the per-user configuration folder
// (~/.config/Quorvel/), which is created when missing.
QString SettingsFilePath(const QString& programDir);
// The same for the folder of the running program.
QString SettingsFilePath();

// The seven tag fields in the order of the copy switches and of the
// "TagBoxes" keys.
enum TagField { fieldTitle, fieldArtist, fieldAlbum, fieldYear, fieldComment, fieldGenre, fieldTrack };

// Window placement, section "Version 1.2": flags, show state and the
// restored rectangle. -1 means "not stored".
struct WindowPlacement {
    int flags = -1;
    int showCmd = -1;
    int x1 = -1;
    int y1 = -1;
    int x2 = -1;
    int y2 = -1;
    // The placement is restored only when all six values were stored.
    bool IsComplete() const;
    bool operator==(const WindowPlacement&) const = default;
};

// The four row colours of one list, each 0x00BBGGRR.
struct ListColours {
    quint32 altBack = 0xfff5e7;   // background of alternate (even) rows
    quint32 altText = 0x000000;   // text of alternate rows
    quint32 noTagBack = 0xe8e8e8; // background of untagged rows
    quint32 noTagText = 0x5063af; // text of untagged rows
    bool operator==(const ListColours&) const = default;
};

// What each of the two lists (ID3v1.1, ID3v2.x) and its editor page keep.
struct ListSettings {
    // Column display order and widths by column index, as stored: every
    // number up to the first break in the stored list. The list view
    // decides whether they fit its columns.
    QList<int> colOrder;
    QList<int> colWidth;
    QList<int> exportColumns;  // column indices to export, in order
    bool promptExport = true;  // open the export page before each export
    ListColours colours;
    // The editor page's field check boxes, by TagField; non-zero = checked.
    std::array<int, 7> tagBoxes{1, 1, 1, 1, 1, 1, 1};
    bool operator==(const ListSettings&) const = default;
};

class CAppSettings {
public:
    // The built-in defaults.
    CAppSettings();

    // Reads every setting; a missing key keeps its default.
    void Load(const CSettingsStore& store);
    // Writes every setting. `saveCustomFormats`, when given, writes the
    // "CustomFormat" section at its place in the file, after "CurrentTab".
    void Save(CSettingsStore& store,
              const std::function<void(CSettingsStore&)>& saveCustomFormats = {}) const;

    // Defaults of the case-correction texts (also the "Use Defaults" values).
    static QString DefaultCaseSymbols();
    static QString DefaultPrefixWords();
    static QString DefaultUpperWords();
    static QString DefaultLowerWords();

    bool operator==(const CAppSettings&) const = default;

    WindowPlacement placement;

    // "OpenDlg"
    QString currentDir;   // listed folder; default the home folder
    bool recurse = false; // scans include subfolders
    int filterIndex = 1;  // filter of the folder dialog
    QString picturePath;  // carried through unchanged; default home + "/"

    // "CurrentTab": 0 ID3v1.1, 1 ID3v2.x, 2 Lyrics
    int currentTab = 0;

    ListSettings v1; // ID3v1.1 list and page (keys "ID3v1...", "...1")
    ListSettings v2; // ID3v2.x list and page (keys "ID3v2...", "...2")

    // "Preferences"
    bool preserveTime = false; // keep time stamps of written files
    bool autoLoad = false;     // list currentDir at start
    bool keepUndo = true;      // record every command that changes files as an undo step
    QString caseSymbols;
    QString prefixWords;
    QString upperWords;
    QString lowerWords;
    bool promptCopy = true;
    CopySwitches copyFieldMask; // by TagField; default all on

    // "Shell"
    QString enqueueCommand;    // media player command; the path is added as one argument
    QString lookupBaseAddress; // web look-up service, before "/cg/amg.dll?p=amg&sql="
    QString homePage;          // the project's page; empty: none, View HomePage is hidden
};
