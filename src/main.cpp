#include "app/CPellucorDlg.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CPellucorDlg window;
    window.show();
    return app.exec();
}
