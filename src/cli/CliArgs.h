#pragma once
// Command-line parsing for quorvel-cli: GNU-style long options ("--name",
// "--name VALUE", "--name=VALUE"), one-letter aliases ("-o VALUE", "-h"),
// options anywhere among the operands, "--" ending the options.

#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A usage error: the program prints its text and exits with status 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

struct CliOption {
    QString name;       // long name without "--", e.g. "columns"
    QChar shortName;    // one-letter alias, or null
    QString valueName;  // e.g. "LIST"; empty for a flag
    QString help;       // one line
    bool IsFlag() const { return valueName.isEmpty(); }
};

class ParsedArgs {
public:
    bool Has(const QString& name) const { return m_values.contains(name); }
    // The last value given for the option, or `def`.
    QString Value(const QString& name, const QString& def = {}) const { return m_values.value(name, def); }
    const QStringList& Operands() const { return m_operands; }

    // Throws UsageError for an unknown option, a missing value or a value
    // given to a flag.
    static ParsedArgs Parse(const QStringList& args, const QList<CliOption>& options);

private:
    QMap<QString, QString> m_values;  // the last value of each option given; empty for a flag
    QStringList m_operands;
};
