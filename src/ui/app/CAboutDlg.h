#pragma once
// The About box: the program's icon, "Quorvel Version 2.1.0" and OK.

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    static QString VersionLine();
};
