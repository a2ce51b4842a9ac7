/*
 * Copies text between TagLib strings and QString one UTF-16 code unit at a time, and picks the
 * encoding a written frame uses for a text.
 */
#include "tags/ID3v2Text.h"

#include <algorithm>
#include <string>

QString FromTagLib(const TagLib::String& text)
{
    QString result(qsizetype(text.size()), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), result.begin(), [](wchar_t unit) { return QChar(char16_t(unit)); });
    return result;
}

TagLib::String ToTagLib(const QString& text)
{
    std::wstring units(size_t(text.size()), L'\0');
    std::transform(text.begin(), text.end(), units.begin(), [](QChar unit) { return wchar_t(unit.unicode()); });
    return TagLib::String(units);
}

TagLib::String::Type EncodingFor(const QString& text)
{
    // Any unit above 0xff, surrogates included, forces UTF-16; an empty text gives ISO-8859-1.
    const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xff; });
    return latin1 ? TagLib::String::Latin1 : TagLib::String::UTF16;
}
