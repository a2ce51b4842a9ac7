#pragma once
// The web look-up address, built without a desktop so it can be tested.
// The query text goes into the address percent-encoded, so no tag text can
// change the host, the path or the other query keys.

#include <QString>
#include <QUrl>

// What is looked up; the number is the query's kind.
enum class LookupKind : int { Artist = 1, Album = 2, Title = 3 };

// The query text: the kind, ":", the text, every space replaced by "|".
// "1" ":" "Miles|Davis" for the artist "Miles Davis".
QString LookupQuery(LookupKind kind, const QString& text);

// `baseAddress` (the service, e.g. "https://www.allmusic.com") followed by
// "/cg/amg.dll?p=amg&sql=" and the percent-encoded `query`. Invalid when the
// base address is not an absolute address.
QUrl LookupUrl(const QString& baseAddress, const QString& query);
