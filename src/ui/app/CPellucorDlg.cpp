#include "app/CPellucorDlg.h"

CPellucorDlg::CPellucorDlg(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Quorvel"));
    setMinimumSize(767, 576);
}
