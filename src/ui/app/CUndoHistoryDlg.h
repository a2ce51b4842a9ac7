#pragma once
// Edit > Undo History...: the undo steps kept, newest first (time, command,
// number of files, folder); "Undo" takes back the chosen step and every
// newer one.

#include "undo/UndoStep.h"

#include <QDialog>

class QTreeWidget;

class CUndoHistoryDlg : public QDialog {
    Q_OBJECT
public:
    CUndoHistoryDlg(const QList<undo::UndoStep>& steps, QWidget* parent = nullptr);

    // The step chosen with "Undo"; 0 when none.
    qint64 ChosenStep() const { return m_chosen; }
    QTreeWidget* StepList() const { return m_list; }

private:
    QTreeWidget* m_list;
    qint64 m_chosen = 0;
};
