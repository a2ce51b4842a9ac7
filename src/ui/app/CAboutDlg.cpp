/*
 * Builds the About dialog with the icon on the left, three text lines stacked beside it and OK
 * below, while the version and licence texts come from static methods usable without a dialog.
 */
#include "app/CAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Quorvel"));
    auto* icon = new QLabel(this);
    // Takes the application's window icon at 48×48; if no icon is set, the label stays blank.
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    icon->setAccessibleName(QStringLiteral("Quorvel icon"));
    auto* version = new QLabel(VersionLine(), this);
    auto* about = new QLabel(QStringLiteral("A tag editor for many MP3 files at once."), this);
    auto* licence = new QLabel(LicenceLine(), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    // OK only accepts; closing the window is the other way out.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(about);
    texts->addWidget(licence);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CAboutDlg::VersionLine()
{
    return QStringLiteral("Quorvel Version " QUORVEL_VERSION);
}

QString CAboutDlg::LicenceLine()
{
    return QStringLiteral("Free software under the GNU General Public License, version 3 or later\n"
                          "(the file LICENSE). It comes with no warranty.");
}
