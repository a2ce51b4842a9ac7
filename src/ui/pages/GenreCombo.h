#pragma once
// Fills a genre selection box with every genre name, sorted alphabetically,
// and selects the entry at the table's initial position ("Oldies").

class QComboBox;

void FillGenreCombo(QComboBox& box);
