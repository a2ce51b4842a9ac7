#pragma once
// Asks the user for the name of a file to save; the export's file dialog.
// The window uses CFileDialogSaveAsker, tests answer with their own.

#include <QString>

class QWidget;

class CSaveFileAsker {
public:
    virtual ~CSaveFileAsker() = default;
    // Offers `defaultName` in `folder`; `filter` in QFileDialog's form, the
    // first filter chosen; `defaultSuffix` is added to a name without one.
    // Replacing an existing file is confirmed first. Empty when cancelled.
    virtual QString AskSaveFileName(QWidget* parent, const QString& folder, const QString& defaultName,
                                    const QString& filter, const QString& defaultSuffix) = 0;
};
