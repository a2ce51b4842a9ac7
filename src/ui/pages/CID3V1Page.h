#pragma once
// The ID3v1.1 editor page: Title, Artist and Album of at most 30 characters,
// Year of at most 4 digits, a one-line Comment of at most 28 characters,
// Track a whole number 0 to 255, and a pick-only genre box whose choice is a
// genre number (12, "Other", until a file is shown).

#include "pages/CTagPage.h"

class CID3V1Page : public CTagPage {
    Q_OBJECT
public:
    // Check boxes from the settings' "TagBoxes" keys "Title1" ... "Track1".
    explicit CID3V1Page(CPageHost& host, QWidget* parent = nullptr);

    int genreNumber() const { return m_genreNumber; }

protected:
    // Selects the name; a name the box does not hold shows as "Other".
    void ShowGenre(const QString& genre) override;
    void GenrePicked(const QString& name) override;

private:
    int m_genreNumber;
};
