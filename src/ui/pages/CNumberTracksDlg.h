#pragma once
// Tools > Number Tracks...: the first number, the digits, "Add the total"
// and "Start again in each folder", with the preview of the numbers the
// selected files get in the list's order. The ID3v1.1 track is a number
// alone, so on that tab the digits and the total are not offered.

#include "ops/CNumberTracks.h"

#include <QDialog>

#include <functional>

class CChangePreviewView;
class QCheckBox;
class QSpinBox;

class CNumberTracksDlg : public QDialog {
    Q_OBJECT
public:
    using Previewer = std::function<ChangePreview(const NumberingOptions&)>;

    CNumberTracksDlg(const QString& scope, TagList list, const NumberingOptions& initial, Previewer preview,
                     QWidget* parent = nullptr);

    NumberingOptions Options() const;
    CChangePreviewView& Preview() const { return *m_preview; }

private:
    void UpdatePreview();

    Previewer m_previewer;
    QSpinBox* m_start;
    QSpinBox* m_digits;
    QCheckBox* m_total;
    QCheckBox* m_perFolder;
    CChangePreviewView* m_preview;
};
