/*
 * Builds a list with one row per step, in the order given, and an Undo button that is enabled only
 * while the current row is enabled. Each row's first-column user data carries the step's id. That
 * id becomes the chosen step when Undo is accepted.
 */
#include "app/CUndoHistoryDlg.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CUndoHistoryDlg::CUndoHistoryDlg(const QList<undo::UndoStep>& steps, QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Undo History"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Command"), QStringLiteral("Files"),
                             QStringLiteral("Folder")});
    m_list->setAccessibleName(QStringLiteral("Undo steps"));
    for (const undo::UndoStep& step : steps) {
        // createdMs counts milliseconds since the epoch and is shown in the locale's short date
        // and time format.
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(step.header.createdMs);
        QString command = step.LabelText();
        // A problem replaces the label, so the row tells why it cannot be undone.
        if (!step.problem.isEmpty())
            command = QStringLiteral("cannot be undone: ") + step.problem;
        else if (step.undone)
            command += QStringLiteral(" (undone)");
        auto* item = new QTreeWidgetItem(m_list, {QLocale().toString(time, QLocale::ShortFormat), command,
                                                  QString::number(step.files.size()), step.header.folder});
        item->setData(0, Qt::UserRole, step.id);
        // Disabled rows can still be seen but not chosen.
        item->setDisabled(!step.CanBeUndone() || step.undone);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* undo = buttons->addButton(QStringLiteral("&Undo"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    undo->setEnabled(false);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [undo](QTreeWidgetItem* item) {
        undo->setEnabled(item && !item->isDisabled());
    });
    // Activating a row presses Undo, which does nothing while the button is disabled.
    connect(m_list, &QTreeWidget::itemActivated, undo, &QPushButton::click);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The item is checked again here: with no enabled current item the dialog stays open and
        // the chosen step stays 0.
        if (const QTreeWidgetItem* item = m_list->currentItem(); item && !item->isDisabled()) {
            m_chosen = item->data(0, Qt::UserRole).toLongLong();
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* explanation = new QLabel(
        QStringLiteral("Undo takes back the chosen command and every newer one, newest first. An undo is kept as a "
                       "command too, so it can be undone in turn."),
        this);
    explanation->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(720, 360);
}
