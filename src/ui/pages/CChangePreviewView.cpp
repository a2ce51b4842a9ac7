/*
 * Fills a three-column tree with one row per preview line, and puts the preview's summary in a
 * label below. A line with a problem gets a red "(not written)" mark and the problem as its
 * tooltip. The summary is extended when the preview counted more changes than it lists. Clear
 * empties the rows to show a message instead, and Summary reads back the label.
 */
#include "pages/CChangePreviewView.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

CChangePreviewView::CChangePreviewView(QWidget* parent)
    : QWidget(parent), m_rows(new QTreeWidget(this)), m_summary(new QLabel(this))
{
    m_rows->setObjectName(QStringLiteral("previewRows"));
    m_rows->setAccessibleName(QStringLiteral("Preview"));
    m_rows->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Field"), QStringLiteral("Change")});
    m_rows->setRootIsDecorated(false);
    m_rows->setUniformRowHeights(true);
    m_rows->setSelectionMode(QAbstractItemView::NoSelection);
    m_rows->header()->setStretchLastSection(true);
    // The widths follow the font: 24 and 10 average character widths, with the Change column
    // taking the rest.
    m_rows->setColumnWidth(0, m_rows->fontMetrics().averageCharWidth() * 24);
    m_rows->setColumnWidth(1, m_rows->fontMetrics().averageCharWidth() * 10);
    m_summary->setObjectName(QStringLiteral("previewSummary"));
    m_summary->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rows, 1);
    layout->addWidget(m_summary);
}

void CChangePreviewView::Show(const ChangePreview& preview)
{
    m_rows->clear();
    QList<QTreeWidgetItem*> items;
    for (const ChangePreview::Line& line : preview.lines) {
        QString change = line.Change();
        if (!line.problem.isEmpty())
            change += QStringLiteral("  (not written)");
        auto* item = new QTreeWidgetItem({line.fileName, line.field, change});
        // A cell's tooltip gives the problem when there is one and the change text otherwise, so a
        // cut-off cell can still be read.
        for (int column = 0; column < 3; ++column)
            item->setToolTip(column, line.problem.isEmpty() ? change : line.problem);
        if (!line.problem.isEmpty())
            item->setForeground(2, QColor(Qt::red));
        items.append(item);
    }
    m_rows->addTopLevelItems(items);
    QString summary = preview.Summary();
    // For example, 120 changes with 100 lines gives "(the first 100 of 120 changes are shown)"
    // after the summary.
    if (preview.changes > preview.lines.size())
        summary += QStringLiteral(" (the first %1 of %2 changes are shown)").arg(preview.lines.size()).arg(preview.changes);
    m_summary->setText(summary);
}

void CChangePreviewView::Clear(const QString& text)
{
    m_rows->clear();
    m_summary->setText(text);
}

QString CChangePreviewView::Summary() const
{
    return m_summary->text();
}
