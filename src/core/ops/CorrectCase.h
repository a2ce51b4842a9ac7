#pragma once
// Letter-case correction by word rules, used by Correct Case of Tags, Clean
// Filenames, the editor pages' "Case" button and the web look-up. Letters
// follow Unicode case mapping.

#include <QString>
#include <QStringList>

// The four case settings, as the preferences hold them. The defaults are
// those restored by "Use Defaults".
struct CaseSettings {
    // A letter right after one of these characters (or a space) is upper-cased.
    QString caseSymbols = QStringLiteral("()[]{}0123456789.~`!@#$%^&*-_+=|\\:;\"<>,?/");
    // After the start of a word equal to one of these, the next letter is upper-cased.
    QString prefixWords = QStringLiteral("Mc,O',N',3D");
    // Words made all upper case. An entry may hold word delimiters
    // ("AC/DC"): it then matches that whole run of the text as one word.
    QString upperWords = QStringLiteral("DJ,MC,ABBA,MLTR,TLC,LL,II,UB40");
    // Words made all lower case.
    QString lowerWords = QStringLiteral("and,aka,vs,feat");
};

// The rules prepared once from the settings; apply with operator().
// Example, with the defaults: "mc hammer feat. dj jazzy jeff" gives
// "MC Hammer feat. DJ Jazzy Jeff".
class CorrectCase {
public:
    explicit CorrectCase(const CaseSettings& settings = {});

    QString operator()(const QString& text) const;

private:
    void ApplyWordRules(QString& word) const;
    // The end of the upper or lower word entry with delimiters inside
    // ("AC/DC") that the text matches from `start` up to a delimiter or its
    // end; `start` when none does.
    qsizetype CompoundWordEnd(const QString& text, qsizetype start) const;

    QString m_symbols;
    QStringList m_prefixWords;
    QStringList m_upperWords;
    QStringList m_lowerWords;
    QStringList m_compoundWords;  // the entries of both lists with delimiters inside, longest first
};
