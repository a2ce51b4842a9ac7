/*
 * Turns a command line into option values and operands by matching each argument against a list of
 * CliOption descriptions. Parse walks the arguments once and looks options up by long name or
 * one-letter alias through the two lookup helpers. It stores one value per option name, so a
 * repeated option replaces its earlier value. Any argument it cannot place raises UsageError.
 */
#include "CliArgs.h"

namespace {

// The pointer refers into `options`, so it is valid only while that list lives.
const CliOption* FindLong(const QList<CliOption>& options, const QString& name)
{
    for (const CliOption& o : options) {
        if (o.name == name)
            return &o;
    }
    return nullptr;
}

// Options with a null shortName are skipped, so a null QChar never matches an option that has no
// alias.
const CliOption* FindShort(const QList<CliOption>& options, QChar c)
{
    for (const CliOption& o : options) {
        if (!o.shortName.isNull() && o.shortName == c)
            return &o;
    }
    return nullptr;
}

}  // namespace

ParsedArgs ParsedArgs::Parse(const QStringList& args, const QList<CliOption>& options)
{
    ParsedArgs parsed;
    // Set by a "--" argument; from then on every argument is an operand, even one that starts with
    // '-'.
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A lone "-" and any argument not starting with '-' are operands, so options may come
        // before, between or after the targets.
        if (optionsEnded || arg == QLatin1String("-") || !arg.startsWith(QLatin1Char('-'))) {
            parsed.m_operands.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }

        const CliOption* option = nullptr;
        QString inlineValue;
        bool hasInlineValue = false;
        QString shown = arg;
        if (arg.startsWith(QLatin1String("--"))) {
            QString name = arg.mid(2);
            // The split is at the first '=' only: "--find=a=b" gives the name "find" and the value
            // "a=b". "--name=" gives a value that is present but empty, and a flag rejects it.
            const int eq = name.indexOf(QLatin1Char('='));
            if (eq >= 0) {
                inlineValue = name.mid(eq + 1);
                hasInlineValue = true;
                name = name.left(eq);
            }
            shown = QStringLiteral("--") + name;
            option = FindLong(options, name);
        } else if (arg.size() >= 2) {
            option = FindShort(options, arg[1]);
            shown = arg.left(2);
            if (arg.size() > 2) {
                inlineValue = arg.mid(2);
                hasInlineValue = true;
            }
        }
        if (!option)
            throw UsageError(QStringLiteral("unknown option %1").arg(shown));

        if (option->IsFlag()) {
            if (hasInlineValue)
                throw UsageError(QStringLiteral("option %1 takes no value").arg(shown));
            parsed.m_values.insert(option->name, QString());
            continue;
        }
        // The next argument is taken as it is, even one that starts with '-'.
        if (!hasInlineValue) {
            if (i + 1 >= args.size())
                throw UsageError(QStringLiteral("option %1 needs a value (%2)").arg(shown, option->valueName));
            inlineValue = args[++i];
        }
        // insert replaces any earlier entry, so the last occurrence wins.
        parsed.m_values.insert(option->name, inlineValue);
    }
    return parsed;
}
