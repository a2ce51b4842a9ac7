#pragma once
// The custom formats the main window keeps: the two stored lists and the
// selected entry of each, the formats in use, the check states and the
// rename options, with their load from and save to section "CustomFormat".

#include "format/CParsedDirFormat.h"
#include "format/CParsedFormat.h"
#include "format/RenameOptions.h"

#include <QStringList>

class CSettingsStore;
class Notifier;

struct CustomFormats {
    bool useNameFormat = false;    // "Use Filename Format"
    QStringList nameFormats;       // stored filename formats, in list order
    int selectedNameFormat = -1;   // index into nameFormats; -1 when none
    CParsedFormat currentNameFormat;

    bool useDirFormat = false;     // "Use Directory Format"
    QStringList dirFormats;
    int selectedDirFormat = -1;
    CParsedDirFormat currentDirFormat;

    RenameOptions renameOptions;
};

// Reads section "CustomFormat". An empty or invalid current format falls
// back to the default; invalid stored entries are left out. The parsers'
// messages go to `notifier`.
CustomFormats LoadCustomFormats(const CSettingsStore& store, Notifier& notifier);
// The rename options of section "CustomFormat" ("bUseLZero", "leadzero1",
// "leadzero2", "bappendbit", "bappendmode"); the defaults where missing.
RenameOptions LoadRenameOptions(const CSettingsStore& store);
// Writes section "CustomFormat"; the current format texts are those of the
// selected entries (empty when none is selected).
void SaveCustomFormats(CSettingsStore& store, const CustomFormats& formats);

// The index of the entry equal to `text`, letter case ignored; -1 when none.
int FindFormat(const QStringList& formats, const QString& text);
