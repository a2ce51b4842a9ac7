#pragma once
// The save dialog of the desktop (QFileDialog).

#include "prefs/CSaveFileAsker.h"

class CFileDialogSaveAsker : public CSaveFileAsker {
public:
    QString AskSaveFileName(QWidget* parent, const QString& folder, const QString& defaultName,
                            const QString& filter, const QString& defaultSuffix) override;
};
