#pragma once
// The "File Rename" page of the format sheet: leading texts for small track
// numbers and the bitrate and mode appended to new file names, with what
// they make of the current file's new name.

#include "format/CFormatPreview.h"
#include "format/RenameOptions.h"

#include <QWidget>

class CPreviewLabel;
class QCheckBox;
class QLineEdit;

class CFilerenamePropPage : public QWidget {
    Q_OBJECT
public:
    explicit CFilerenamePropPage(const RenameOptions& options, QWidget* parent = nullptr);

    RenameOptions Options() const;
    // Shows what the options make of the current file's name.
    CPreviewLabel* preview() const { return m_preview; }

    QCheckBox* useLeadZeros() const { return m_useLeadZeros; }
    QLineEdit* leadZeros1() const { return m_leadZeros1; }
    QLineEdit* leadZeros2() const { return m_leadZeros2; }
    QCheckBox* appendBitrate() const { return m_appendBitrate; }
    QCheckBox* appendMode() const { return m_appendMode; }

Q_SIGNALS:
    // An option changed (Apply becomes available).
    void modified();

private:
    QCheckBox* m_useLeadZeros;
    QLineEdit* m_leadZeros1;
    QLineEdit* m_leadZeros2;
    QCheckBox* m_appendBitrate;
    QCheckBox* m_appendMode;
    CPreviewLabel* m_preview;
};
