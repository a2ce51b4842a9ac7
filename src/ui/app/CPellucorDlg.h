#pragma once
// The main window. It owns the list model and routes every command to the
// core code that does the work.

#include "model/CFileListModel.h"

#include <QWidget>

class CPellucorDlg : public QWidget {
    Q_OBJECT
public:
    explicit CPellucorDlg(QWidget* parent = nullptr);

    CFileListModel model;
};
