#include "format/CDirFormatParse.h"

#include "format/CFormatParse.h"
#include "format/FormatText.h"
#include "format/FormatTokens.h"

namespace {

constexpr QChar kSlash = QLatin1Char('/');

void ChopSlashes(QString& s)
{
    while (s.endsWith(kSlash))
        s.chop(1);
}

QStringView SkipSlashes(QStringView s)
{
    while (s.startsWith(kSlash))
        s = s.mid(1);
    return s;
}

// The base that the fixed text before the first token names: an absolute
// folder when that text starts with "/", else the folder of the file.
QString BaseOf(const QString& lead)
{
    if (!lead.startsWith(kSlash))
        return kCurrentFolder;
    QString base = lead.left(lead.lastIndexOf(kSlash));
    ChopSlashes(base);
    return base + kSlash;
}

} // namespace

CDirFormatParse::CDirFormatParse(QString text, Notifier& notifier)
    : text(std::move(text)), m_notifier(notifier)
{
}

bool CDirFormatParse::CheckBaseFolder(const QString& folder) const
{
    return CheckForbiddenChars(folder, kFolderChars, m_notifier);
}

bool CDirFormatParse::Parse()
{
    format = CParsedDirFormat{};
    QString t = text;
    if (!t.isEmpty()) {
        ChopSlashes(t);
        t.append(kSlash);
        t.remove(kCurrentFolder);
    }
    const QString lead = t.left(t.indexOf(QLatin1Char('<')));  // all of t when there is no "<"
    if (!lead.isEmpty() && !CheckBaseFolder(lead))
        return false;
    format.base = BaseOf(lead);

    // The base stands at the start of t (the marker has been removed from
    // everywhere). Only that one occurrence is cut: the root "/" as a base
    // occurs at every level.
    QStringView rest = t;
    if (rest.startsWith(format.base))
        rest = rest.mid(format.base.size());
    rest = SkipSlashes(rest);

    QString normal = format.base;
    normal.append(rest);
    ChopSlashes(normal);
    text = normal + kSlash;

    while (true) {
        const qsizetype end = rest.indexOf(kSlash);
        if (end < 0)
            break;
        const QStringView level = rest.left(end);
        rest = SkipSlashes(rest.mid(end));
        if (!level.contains(QLatin1Char('<')) && !level.contains(QLatin1Char('>'))) {
            CParsedFormat literal;
            literal.literal = level.toString();
            format.levels.append(literal);
            continue;
        }
        CFormatParse parse(level.toString(), m_notifier);
        if (!parse.Parse()) {
            format.levels.clear();
            return false;
        }
        format.levels.append(parse.format);
    }
    return true;
}
