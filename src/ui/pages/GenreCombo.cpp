/*
 * Refills a genre box from GenreComboNames and selects genreComboInitialPosition.
 */
#include "pages/GenreCombo.h"

#include "tags/Genres.h"

#include <QComboBox>

void FillGenreCombo(QComboBox& box)
{
    box.clear();
    box.addItems(GenreComboNames());
    box.setCurrentIndex(genreComboInitialPosition);
}
