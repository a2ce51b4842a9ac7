#pragma once
// "Select Working Directory": the file dialog used to pick a folder. The
// user goes into a folder and presses Open with the name box's dummy name
// "Open This Folder" (or any name, existing or not); the result is the
// folder, not a file. A panel below shows the folder and, unless hidden,
// a "Recurse Subdirectories" box. Qt's own dialog is used, not the
// desktop's, so it behaves the same everywhere.

#include <QFileDialog>

class Notifier;
class QCheckBox;
class QLineEdit;

class COpenDlg : public QFileDialog {
    Q_OBJECT
public:
    // Messages (a folder that does not exist) go to `notifier`.
    explicit COpenDlg(Notifier& notifier, QWidget* parent = nullptr);

    // The folder shown in the dialog; after OK, the folder chosen.
    QString FolderPath() const { return m_folderPath; }
    void SetHideRecurse(bool hide);
    bool RecurseChecked() const;
    void SetRecurseChecked(bool checked);

    QLineEdit* folderBox() const { return m_folderBox; }
    QCheckBox* recurseBox() const { return m_recurseBox; }
    QLineEdit* nameBox() const;

    // Open: the folder of the name in the name box, when that folder exists.
    void accept() override;

    static const QString& DummyName();

private:
    void OnFolderChanged(const QString& folder);

    Notifier& m_notifier;
    QString m_folderPath;
    QLineEdit* m_folderBox;
    QCheckBox* m_recurseBox;
};
