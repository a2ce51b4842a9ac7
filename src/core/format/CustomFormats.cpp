/*
 * Loads and saves section "CustomFormat": the filename and directory formats, their stored lists
 * and selections, and the rename options. One pair of templates serves both kinds of format, told
 * apart by a parser type and a FormatKeys record of setting names. Loading reads the name formats,
 * then the rename options, then the directory formats, and saving writes them in the same order.
 * Parser messages raised while loading reach the caller's notifier.
 */
#include "format/CustomFormats.h"

#include "format/CDirFormatParse.h"
#include "format/CFormatParse.h"
#include "format/FormatTokens.h"
#include "settings/CSettingsStore.h"

namespace {

const QString kSection = QStringLiteral("CustomFormat");

// The keys of one kind of format.
struct FormatKeys {
    QString check;    // check box state
    QString current;  // text of the selected entry
    QString count;    // number of stored entries
    QString entry;    // stored entry i is entry + i
    QString defaultText;
};

// Load and Save use the same records, so changing a key here changes it for both reading and
// writing.
const FormatKeys kNameKeys{"CFChk", "FilenameFormat", "FFlistcount", "FF", kDefaultNameFormat};
const FormatKeys kDirKeys{"DFChk", "DirFormat", "DFlistcount", "DF", kDefaultDirFormat};

// The format `text` names; the default when it is invalid, `text` then
// becoming the default text.
template <class Parser>
auto ParseOrDefault(QString& text, const QString& defaultText, Notifier& notifier)
{
    Parser parse(text, notifier);
    if (parse.Parse())
        return parse.format;
    text = defaultText;
    Parser fallback(text, notifier);
    fallback.Parse();
    return fallback.format;
}

// Reads the check state, the current format, the stored list and the
// selection of one kind of format, in that order.
template <class Parser, class Format>
void LoadFormats(const CSettingsStore& store, Notifier& notifier, const FormatKeys& keys, bool& use,
                 Format& current, QStringList& list, int& selected)
{
    use = store.ReadInt(kSection, keys.check, 0) != 0;

    QString currentText = store.ReadString(kSection, keys.current);
    if (currentText.isEmpty())
        currentText = keys.defaultText;
    current = ParseOrDefault<Parser>(currentText, keys.defaultText, notifier);

    // A count of -1 means the list was never saved, and the list starts with the default text. A
    // saved count of 0 gives an empty list.
    const int count = store.ReadInt(kSection, keys.count, -1);
    list.clear();
    if (count == -1)
        list.append(keys.defaultText);
    for (int i = 0; i < count; ++i) {
        // Entries are written from 0 without gaps: a missing one ends the list.
        const QString key = keys.entry + QString::number(i);
        if (!store.Contains(kSection, key))
            break;
        const QString text = store.ReadString(kSection, key);
        // Entries that fail to parse are dropped, each with its parser message, so the list can be
        // shorter than the count and later indices move down.
        if (Parser(text, notifier).Parse())
            list.append(text);
    }
    // The lookup ignores letter case and uses the text after any fallback; it gives -1 when that
    // text is not among the kept entries.
    selected = FindFormat(list, currentText);
}

void SaveFormats(CSettingsStore& store, const FormatKeys& keys, bool use, const QStringList& list,
                 int selected)
{
    store.WriteInt(kSection, keys.check, use ? 1 : 0);
    // list.value gives an empty string for -1 or an index out of range, so the current key is
    // saved empty. Load reads an empty current key back as the default.
    store.WriteString(kSection, keys.current, list.value(selected));
    store.WriteInt(kSection, keys.count, int(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        store.WriteString(kSection, keys.entry + QString::number(i), list[i]);
}

} // namespace

int FindFormat(const QStringList& formats, const QString& text)
{
    // A linear scan in which the first case-insensitive match wins.
    for (qsizetype i = 0; i < formats.size(); ++i)
        if (formats[i].compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

CustomFormats LoadCustomFormats(const CSettingsStore& store, Notifier& notifier)
{
    CustomFormats f;
    LoadFormats<CFormatParse>(store, notifier, kNameKeys, f.useNameFormat, f.currentNameFormat,
                              f.nameFormats, f.selectedNameFormat);

    f.renameOptions = LoadRenameOptions(store);
    LoadFormats<CDirFormatParse>(store, notifier, kDirKeys, f.useDirFormat, f.currentDirFormat,
                                 f.dirFormats, f.selectedDirFormat);
    return f;
}

RenameOptions LoadRenameOptions(const CSettingsStore& store)
{
    RenameOptions o;
    o.useLeadZeros = store.ReadInt(kSection, QStringLiteral("bUseLZero"), 0) != 0;
    o.leadZeros1 = store.ReadString(kSection, QStringLiteral("leadzero1"), o.leadZeros1);
    o.leadZeros2 = store.ReadString(kSection, QStringLiteral("leadzero2"), o.leadZeros2);
    o.appendBitrate = store.ReadInt(kSection, QStringLiteral("bappendbit"), 0) != 0;
    o.appendMode = store.ReadInt(kSection, QStringLiteral("bappendmode"), 0) != 0;
    return o;
}

void SaveCustomFormats(CSettingsStore& store, const CustomFormats& f)
{
    SaveFormats(store, kNameKeys, f.useNameFormat, f.nameFormats, f.selectedNameFormat);
    const RenameOptions& o = f.renameOptions;
    store.WriteInt(kSection, QStringLiteral("bUseLZero"), o.useLeadZeros ? 1 : 0);
    store.WriteString(kSection, QStringLiteral("leadzero1"), o.leadZeros1);
    store.WriteString(kSection, QStringLiteral("leadzero2"), o.leadZeros2);
    store.WriteInt(kSection, QStringLiteral("bappendbit"), o.appendBitrate ? 1 : 0);
    store.WriteInt(kSection, QStringLiteral("bappendmode"), o.appendMode ? 1 : 0);
    SaveFormats(store, kDirKeys, f.useDirFormat, f.dirFormats, f.selectedDirFormat);
}
