#pragma once
// The text under a format that tells what it does to the current file, or,
// in red, why the format cannot be used. A screen reader reads the text
// itself as the label's name; what the label is for is its description.

#include "format/CFormatPreview.h"

#include <QLabel>

class CPreviewLabel : public QLabel {
    Q_OBJECT
public:
    CPreviewLabel(const QString& accessibleDescription, QWidget* parent);

    void Show(const PreviewText& preview);
    // True while the label shows why the format cannot be used.
    bool ShowsInvalid() const { return m_invalid; }

private:
    bool m_invalid = false;
};
