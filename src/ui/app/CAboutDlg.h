#pragma once
// The About box: the program's icon, "Quorvel Version " and the version,
// the licence, and OK.

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    static QString VersionLine();
    static QString LicenceLine();
};
