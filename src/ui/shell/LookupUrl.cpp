/*
 * Builds the look-up query text and the full look-up address from the configured base address.
 */
#include "shell/LookupUrl.h"

QString LookupQuery(LookupKind kind, const QString& text)
{
    // Example: Album with "Kind of Blue" gives "2:Kind|of|Blue".
    QString query = QString::number(int(kind)) + QLatin1Char(':') + text;
    return query.replace(QLatin1Char(' '), QLatin1Char('|'));
}

QUrl LookupUrl(const QString& baseAddress, const QString& query)
{
    QUrl url(baseAddress.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return {};
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/cg/amg.dll"));
    // Every byte but the unreserved characters is encoded, "&", "#", "=",
    // "+", "%" and "|" included.
    url.setQuery(QStringLiteral("p=amg&sql=") + QString::fromLatin1(QUrl::toPercentEncoding(query)),
                 QUrl::StrictMode);
    url.setFragment({});
    return url;
}
