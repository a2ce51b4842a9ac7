#include "ops/CorrectCase.h"

#include "format/FormatText.h"

#include <QLatin1String>

#include <algorithm>

namespace {

// Words are separated by runs of these; the apostrophe and the digits are
// part of words, so "O'Brien", "3D" and "UB40" are single words.
constexpr QLatin1String kDelimiters("()[]{} .~`!@#$%^&*-_+=|\\:;\"<>,?/");

bool IsDelimiter(QChar c) { return kDelimiters.contains(c); }

// A comma list: commas at both ends dropped, entries trimmed. An empty
// entry between two commas stays (it matches the start of every word).
QStringList SplitWordList(const QString& text)
{
    QStringView list = text;
    while (list.startsWith(QLatin1Char(',')))
        list = list.mid(1);
    while (list.endsWith(QLatin1Char(',')))
        list.chop(1);
    QStringList words;
    if (list.isEmpty())
        return words;
    for (QStringView word : list.split(QLatin1Char(',')))
        words.append(Trim(word).toString());
    return words;
}

// Upper-cases the character at `i`, a surrogate pair as one character.
void UpperAt(QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, text[i + 1]));
        text[i] = QChar(QChar::highSurrogate(upper));
        text[i + 1] = QChar(QChar::lowSurrogate(upper));
    } else {
        text[i] = c.toUpper();
    }
}

bool ListHas(const QStringList& list, const QString& word)
{
    return list.contains(word, Qt::CaseInsensitive);
}

// Every run of white space that begins with a space becomes one space.
QString CollapseSpaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text[i]);
        if (text[i] == QLatin1Char(' '))
            while (i + 1 < text.size() && IsBlank(text[i + 1]))
                ++i;
    }
    return out;
}

} // namespace

CorrectCase::CorrectCase(const CaseSettings& settings)
    : m_symbols(Trim(settings.caseSymbols).toString() + QLatin1Char(' ')),
      m_prefixWords(SplitWordList(settings.prefixWords)),
      m_upperWords(SplitWordList(settings.upperWords)),
      m_lowerWords(SplitWordList(settings.lowerWords))
{
    for (const QStringList* list : {&m_upperWords, &m_lowerWords}) {
        for (const QString& word : *list) {
            if (!word.isEmpty() && !IsDelimiter(word.front()) && std::any_of(word.begin(), word.end(), IsDelimiter))
                m_compoundWords.append(word);
        }
    }
    // "AC/DC/X" before "AC/DC", so the longer entry wins.
    std::stable_sort(m_compoundWords.begin(), m_compoundWords.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

qsizetype CorrectCase::CompoundWordEnd(const QString& text, qsizetype start) const
{
    for (const QString& word : m_compoundWords) {
        const qsizetype end = start + word.size();
        if (end <= text.size() && (end == text.size() || IsDelimiter(text[end])) &&
            QStringView(text).mid(start, word.size()).compare(word, Qt::CaseInsensitive) == 0)
            return end;
    }
    return start;
}

void CorrectCase::ApplyWordRules(QString& word) const
{
    for (const QString& prefix : m_prefixWords)
        if (word.size() > prefix.size() && word.startsWith(prefix, Qt::CaseInsensitive))
            UpperAt(word, prefix.size());
    if (ListHas(m_lowerWords, word))
        word = word.toLower();
    if (ListHas(m_upperWords, word))
        word = word.toUpper();
}

QString CorrectCase::operator()(const QString& text) const
{
    if (text.isEmpty())
        return text;
    QString s = text;
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    s.replace(QLatin1String("%20"), QLatin1String(" "));
    s = CollapseSpaces(Trim(s).toString().toLower());

    // Capitalise after symbols, in place: each change is seen by the next step.
    for (qsizetype i = 1; i < s.size(); ++i)
        if (m_symbols.contains(s[i - 1]))
            UpperAt(s, i);

    // Alternating delimiter runs and words, joined back in order.
    QString out;
    out.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype separatorStart = i;
        while (i < s.size() && IsDelimiter(s[i]))
            ++i;
        out.append(QStringView(s).mid(separatorStart, i - separatorStart));
        const qsizetype wordStart = i;
        i = CompoundWordEnd(s, i);
        while (i < s.size() && !IsDelimiter(s[i]))
            ++i;
        if (i > wordStart) {
            QString word = s.mid(wordStart, i - wordStart);
            ApplyWordRules(word);
            out.append(word);
        }
    }
    if (!out.isEmpty())
        UpperAt(out, 0);
    return out;
}
