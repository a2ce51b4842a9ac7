#pragma once
// The main window's status line: the caption of the "Status:" group box
// carries the status text, then a progress bar and the percentage. It draws
// what the core's CStatusLine computes.

#include "model/CStatusLine.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

class CStatusLineView : public StatusView {
public:
    // Draws into the controls once they are attached.
    void Attach(QGroupBox* box, QProgressBar* bar, QLabel* percent);

    void ShowStatusText(const QString& text) override;
    void ShowPercentText(const QString& text) override;
    // The bar holds any int total, well beyond 65,535 files.
    void ShowProgress(int position, int total) override;

private:
    QPointer<QGroupBox> m_box;
    QPointer<QProgressBar> m_bar;
    QPointer<QLabel> m_percent;
};
