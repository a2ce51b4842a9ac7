#pragma once
// The preview of a command on the selected files, shown in its dialog: one
// row per change ("File", "Field", "Change" as "old -> new"), a change the
// file cannot take marked with the reason, and a summary line below.

#include "ops/TagChanges.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

class CChangePreviewView : public QWidget {
    Q_OBJECT
public:
    explicit CChangePreviewView(QWidget* parent = nullptr);

    void Show(const ChangePreview& preview);
    // Empties the rows and shows `text` as the summary.
    void Clear(const QString& text);

    QTreeWidget* Rows() const { return m_rows; }
    QString Summary() const;

private:
    QTreeWidget* m_rows;
    QLabel* m_summary;
};
