#pragma once
// The ID3v2.x editor page: texts without length limits, Year digits only, a
// Comment of several lines, Track free text, and a genre box whose text the
// user may pick from the genre names or type freely. Only a pick marks the
// genre as changed; a typed genre alone does not make the page dirty.
// Beside the fields, the current file's cover (CCoverView).

#include "pages/CTagPage.h"

class CCoverView;

class CID3V2Page : public CTagPage {
    Q_OBJECT
public:
    // Check boxes from the settings' "TagBoxes" keys "Title2" ... "Track2".
    explicit CID3V2Page(CPageHost& host, QWidget* parent = nullptr);

    CCoverView& Cover() const { return *m_cover; }

protected:
    // A text equal to a genre name (letter case aside) selects that name;
    // any other text, empty included, shows as it is.
    void ShowGenre(const QString& genre) override;

private:
    CCoverView* m_cover;
};
