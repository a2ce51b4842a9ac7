/*
 * Rebuilds the text of parsed formats: a name format as prefix, then tokens interleaved with
 * separators, then suffix; a directory format as its base followed by each level's text and a
 * slash.
 */
#include "format/ParsedFormatText.h"

QString NameFormatText(const CParsedFormat& format)
{
    if (!format.literal.isEmpty())
        return format.literal;
    if (format.tokens.isEmpty())
        return {};
    QString text = format.prefix;
    for (qsizetype i = 0; i < format.tokens.size(); ++i) {
        text += format.tokens[i];
        if (i < format.separators.size())
            text += format.separators[i];
    }
    return text + format.suffix;
}

QString DirFormatText(const CParsedDirFormat& format)
{
    QString text = format.base;
    for (const CParsedFormat& level : format.levels)
        text += NameFormatText(level) + QLatin1Char('/');
    return text;
}
