/*
 * Keeps the enabled and checked state of the editor page's fields in step with the format choice.
 * TokensInUse collects the tokens of the file-name format and of every directory level, but only
 * for the formats whose box is ticked. Each change first enables the fields of the old state, then
 * updates the choice and calls EnterPage to disable the fields of the new state. As a result, a
 * field supplied by both formats stays disabled while either format is in use.
 */
#include "ops/EditorFieldRules.h"

namespace {

QStringList NameTokens(const FormatChoice& choice)
{
    return choice.nameFormat.tokens;
}

QStringList DirTokens(const FormatChoice& choice)
{
    QStringList tokens;
    for (const CParsedFormat& level : choice.dirFormat.levels)
        tokens += level.tokens;
    return tokens;
}

// The tokens of the formats in use.
QStringList TokensInUse(const FormatChoice& choice)
{
    QStringList tokens;
    if (choice.useNameFormat)
        tokens += NameTokens(choice);
    if (choice.useDirFormat)
        tokens += DirTokens(choice);
    return tokens;
}

void EnableFields(EditorValues& page, const QStringList& tokens)
{
    for (const QString& token : tokens)
        page.EnableFieldForFormat(token);
}

// Nothing happens when the flag already has this value. When unticking, that format's fields are
// enabled and "All" runs before the flag changes; EnterPage then disables again the fields of any
// format still ticked.
void SetUse(EditorValues& page, FormatChoice& choice, bool& useFlag, const QStringList& tokens, bool use)
{
    if (useFlag == use)
        return;
    if (!use) {
        EnableFields(page, tokens);
        page.SetAllChecks(true);
    }
    useFlag = use;
    EnterPage(page, choice);
}

}  // namespace

void SetUseNameFormat(EditorValues& page, FormatChoice& choice, bool use)
{
    SetUse(page, choice, choice.useNameFormat, NameTokens(choice), use);
}

void SetUseDirFormat(EditorValues& page, FormatChoice& choice, bool use)
{
    SetUse(page, choice, choice.useDirFormat, DirTokens(choice), use);
}

void ChangeFormats(EditorValues& page, FormatChoice& choice, const CParsedFormat& nameFormat,
                   const CParsedDirFormat& dirFormat)
{
    // Enabling happens before the formats are replaced, because afterwards the old tokens are
    // gone.
    EnableFields(page, TokensInUse(choice));
    choice.nameFormat = nameFormat;
    choice.dirFormat = dirFormat;
    EnterPage(page, choice);
}

void LeavePage(EditorValues& page, const FormatChoice& choice)
{
    if (!choice.InUse())
        return;
    EnableFields(page, TokensInUse(choice));
    page.SetAllChecks(true);
}

void EnterPage(EditorValues& page, const FormatChoice& choice)
{
    if (!choice.InUse())
        return;
    for (const QString& token : TokensInUse(choice))
        page.DisableFieldForFormat(token);
    page.SetAllChecks(false);
}
