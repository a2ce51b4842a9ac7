#pragma once
// The status line every long command drives: a status text, a progress bar
// and a percentage. The texts are computed here; a StatusView draws them (the
// window's group box, bar and label; the CLI's terminal line; nothing).

#include <QString>

// A command's label as the status line shows it: the doubled "&&" a menu
// needs for an "&" stands for one.
QString ShownLabel(QString label);

class StatusView {
public:
    virtual ~StatusView() = default;
    virtual void ShowStatusText(const QString& text) = 0;
    virtual void ShowPercentText(const QString& text) = 0;
    virtual void ShowProgress(int position, int total) = 0;
};

class CStatusLine {
public:
    explicit CStatusLine(StatusView* view = nullptr) : m_view(view) {}

    // Status "Status:", percentage "0%", bar at 0 of `total`.
    void StartProgress(int total, const QString& label);
    // One more file done: "Status: <label> <done> of <total> Files" and the
    // percentage; at the end the bar returns to 0 and the percentage empties.
    void StepProgress();
    // Any other status text, such as "Status: 12 Files".
    void ShowStatus(const QString& text);
    // How many files a filtered list shows: "Status: <shown> of <total> Files".
    void ShowShownFiles(int shown, int total);

    const QString& StatusText() const { return m_statusText; }
    const QString& PercentText() const { return m_percentText; }
    int progressTotal = 0;
    int progressDone = 0;
    QString progressLabel;

private:
    // Draws the texts and the bar at `position`.
    void Show(int position);

    StatusView* m_view;
    QString m_statusText = QStringLiteral("Status:");
    QString m_percentText = QStringLiteral("0%");
};
