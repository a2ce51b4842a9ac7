#include "pages/CID3V2Page.h"

#include "pages/CCoverView.h"
#include "pages/CPageHost.h"
#include "settings/CAppSettings.h"

#include <QComboBox>

CID3V2Page::CID3V2Page(CPageHost& host, QWidget* parent)
    : CTagPage(host, {.multiLineComment = true, .editableGenre = true}, host.Settings().v2.tagBoxes, parent),
      m_cover(new CCoverView(this))
{
    setAccessibleName(QStringLiteral("ID3v2.x tag editor"));
    AddBeside(m_cover);
    ShowGenre(QStringLiteral("Other"));
}

void CID3V2Page::ShowGenre(const QString& genre)
{
    // Only a text that is a genre name selects it: a longer name that merely
    // begins with the text would be written back in its place.
    const int index = genre.isEmpty() ? -1 : GenreBox()->findText(genre, Qt::MatchFixedString);
    if (index >= 0)
        GenreBox()->setCurrentIndex(index);
    else
        GenreBox()->setEditText(genre);
}
