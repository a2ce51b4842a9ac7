#pragma once
// A selection model that reports every selection or current-row change
// before it happens, so a list can write back the edits of the row being
// left while that row is still the current one.

#include <QItemSelectionModel>

#include <functional>

class CTrackingSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    using QItemSelectionModel::QItemSelectionModel;

    // Called before each change.
    std::function<void()> aboutToChange;

    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void clear() override;
    void clearCurrentIndex() override;

private:
    void Notify() const;
};
