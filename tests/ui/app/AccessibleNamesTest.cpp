// A screen reader announces a control by its accessible name (its own, its
// text, or the text of the label it is the buddy of). Every control a user
// can reach in the window and its dialogs has one.

#include "ui/WindowFixture.h"

#include "app/CAboutDlg.h"
#include "app/CUndoHistoryDlg.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/ImageFixture.h"
#include "fixtures/RecordingNotifier.h"
#include "format/CFormatPropSheet.h"
#include "pages/CNumberTracksDlg.h"
#include "pages/CReplaceDlg.h"
#include "prefs/CPreferences.h"
#include "prefs/CSAPrefsDialog.h"
#include "settings/CAppSettings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

using fixture::WindowFixture;

namespace {

bool IsControl(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    // The line edit of a combo or spin box and a table's header are parts
    // of their control, announced with it.
    if (qobject_cast<const QLineEdit*>(widget)
        && (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)))
        return false;
    if (qobject_cast<const QHeaderView*>(widget))
        return false;
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
           || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
           || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTabBar*>(widget);
}

// The controls in sight below `root` that the accessibility tree gives no
// name, by class and object name; a root without controls is one too.
QStringList Unnamed(const QWidget& root)
{
    QStringList unnamed;
    int controls = 0;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root) || !IsControl(widget))
            continue;
        ++controls;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()),
                                                      widget->objectName());
    }
    if (controls == 0)
        unnamed << QStringLiteral("no control at all");
    return unnamed;
}

TEST(AccessibleNames, EveryControlOfEachTabOfTheWindowHasAName)
{
    WindowFixture w;
    w.AddMp3("a.mp3", {.v2 = fixture::Id3v2Builder(3)
                                 .Text("TIT2", "Song")
                                 .Frame("APIC", fixture::PictureBody("image/jpeg", fixture::JpegImage(), 3))
                                 .Build()});
    w.Start();
    w.Refresh();
    for (int tab = 0; tab < 3; ++tab) {
        w.Window().SelectTab(tab);
        w.SelectRows(tab == 0 ? TagList::V1 : TagList::V2, {0});
        EXPECT_EQ(Unnamed(w.Window()), QStringList()) << "tab " << tab;
    }
}

TEST(AccessibleNames, EveryControlOfTheDialogsHasAName)
{
    const auto check = [](QWidget& dialog) {
        dialog.show();
        EXPECT_EQ(Unnamed(dialog), QStringList()) << dialog.metaObject()->className();
        dialog.hide();
    };
    CReplaceDlg replace(QStringLiteral("2 selected files"), {}, [](const ReplaceRequest&) { return ChangePreview{}; });
    check(replace);
    CNumberTracksDlg number(QStringLiteral("2 selected files"), TagList::V2, {},
                            [](const NumberingOptions&) { return ChangePreview{}; });
    check(number);
    CUndoHistoryDlg history({});
    check(history);
    CAboutDlg about;
    check(about);

    RecordingNotifier notifier;
    CFormatPropSheet sheet(CustomFormats{}, {}, notifier);
    for (int page = 0; page < sheet.tabs()->count(); ++page) {
        sheet.tabs()->setCurrentIndex(page);
        check(sheet);
    }

    CAppSettings settings;
    for (int start = kPrefsV1Tab; start <= kPrefsMisc; ++start) {
        CPreferences prefs(settings, {}, start);
        check(prefs.Dialog());
    }
}

}  // namespace
