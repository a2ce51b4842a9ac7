/*
 * Sets up the ID3v1.1 page on CTagPage with fixed field lengths and a numeric track, and keeps the
 * genre number in step with the text the genre box shows.
 */
#include "pages/CID3V1Page.h"

#include "pages/CPageHost.h"
#include "settings/CAppSettings.h"
#include "tags/Genres.h"

#include <QComboBox>

CID3V1Page::CID3V1Page(CPageHost& host, QWidget* parent)
    : CTagPage(host,
               {.textLength = 30, .yearLength = 4, .commentLength = 28, .numericTrack = true},
               host.Settings().v1.tagBoxes, parent),
      m_genreNumber(genreOther)
{
    setAccessibleName(QStringLiteral("ID3v1.1 tag editor"));
    ShowGenre(GenreNameFromIndex(m_genreNumber));
}

void CID3V1Page::ShowGenre(const QString& genre)
{
    int index = GenreBox()->findText(genre, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        index = GenreBox()->findText(GenreNameFromIndex(genreOther), Qt::MatchExactly | Qt::MatchCaseSensitive);
    GenreBox()->setCurrentIndex(index);
    // The number is read back from the text shown, so when the box falls back to the genreOther
    // entry, m_genreNumber takes that entry's number.
    m_genreNumber = GenreIndexFromName(GenreBox()->currentText());
}

void CID3V1Page::GenrePicked(const QString& name) { m_genreNumber = GenreIndexFromName(name); }
