#pragma once
// How core code shows a message box: the window implements this with
// QMessageBox, the CLI prints, tests record.

#include <QString>

class Notifier {
public:
    virtual ~Notifier() = default;
    // A message with one OK button.
    virtual void Inform(const QString& text) = 0;
    // A question with Yes and No buttons; true means Yes.
    virtual bool Ask(const QString& text) = 0;
};
