/*
 * Calls aboutToChange before passing each selection or current-index change to
 * QItemSelectionModel, so the callback still sees the old selection and current row.
 */
#include "lists/CTrackingSelectionModel.h"

void CTrackingSelectionModel::Notify() const
{
    // With no callback set, the model works like the plain base class.
    if (aboutToChange)
        aboutToChange();
}

void CTrackingSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    Notify();
    QItemSelectionModel::select(index, command);
}

void CTrackingSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    Notify();
    QItemSelectionModel::select(selection, command);
}

void CTrackingSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    Notify();
    QItemSelectionModel::setCurrentIndex(index, command);
}

void CTrackingSelectionModel::clear()
{
    Notify();
    QItemSelectionModel::clear();
}

void CTrackingSelectionModel::clearCurrentIndex()
{
    Notify();
    QItemSelectionModel::clearCurrentIndex();
}
