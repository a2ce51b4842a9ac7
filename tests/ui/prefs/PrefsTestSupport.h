#pragma once
// Helpers of the preferences tests: find controls by their text and drive
// them with the mouse and keyboard as a user would.

#include "fixtures/QtPrinters.h"
#include "prefs/CPreferences.h"
#include "prefs/CSAPrefsDialog.h"
#include "settings/CAppSettings.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace prefstest {

// The widget of type T below `root` whose text (or accessible name) is `text`.
template <typename T>
T* Find(const QWidget* root, const QString& text)
{
    const QList<T*> all = root->findChildren<T*>();
    for (T* widget : all) {
        if constexpr (std::is_base_of_v<QAbstractButton, T>) {
            if (widget->text() == text && widget->isVisibleTo(root->window()))
                return widget;
        }
        if (widget->accessibleName() == text && widget->isVisibleTo(root->window()))
            return widget;
    }
    ADD_FAILURE() << "no control " << text.toStdString();
    return nullptr;
}

// Clicks the middle of a widget; a tick box where its box and label are.
void Click(QWidget* widget);

// Clicks the button or tick box labelled `text` below `root`.
inline void Click(const QWidget* root, const QString& text)
{
    Click(Find<QAbstractButton>(root, text));
}

// Shows `window` and makes it the active window, as a user's click would.
inline void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Clicks the entry `text` of a list box, with `modifiers` (Ctrl adds it to
// the selection).
void ClickEntry(QListWidget* box, const QString& text, Qt::KeyboardModifiers modifiers = {});
// The texts of a list box's entries, and of its selected ones.
QStringList Entries(const QListWidget* box);
QStringList SelectedEntries(const QListWidget* box);

// Clicks the page `caption` in the dialog's tree and lets the dialog show it.
void ClickPage(CSAPrefsDialog& dialog, const QString& caption);

// The caption of the page on show.
QString CurrentCaption(const CSAPrefsDialog& dialog);

// Runs `whileOpen` as soon as a modal dialog is open (from inside its event
// loop); the handler closes it.
void WhenModalOpens(std::function<void(QWidget*)> whileOpen);
// The same, waiting for a modal dialog of class T on top.
template <typename T>
void WhenModalOpens(std::function<void(T*)> whileOpen)
{
    WhenModalOpens(
        [whileOpen](QWidget* modal) { whileOpen(qobject_cast<T*>(modal)); },
        [](QWidget* modal) { return qobject_cast<T*>(modal) != nullptr; });
}
void WhenModalOpens(std::function<void(QWidget*)> whileOpen, std::function<bool(QWidget*)> accepts);

// A test of the preferences: the settings the dialog edits.
class PrefsTest : public ::testing::Test {
protected:
    // Opens the preferences on `settings` at `start`, shown and active.
    CSAPrefsDialog& Open(int start, const CPrefsContext& context = {})
    {
        prefs = std::make_unique<CPreferences>(settings, context, start);
        ShowActive(prefs->Dialog());
        return prefs->Dialog();
    }
    // The page on show, as its own class.
    template <typename Page>
    Page* Current()
    {
        auto* page = dynamic_cast<Page*>(prefs->Dialog().CurrentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    CPrefsResult Ok()
    {
        Click(prefs->Dialog().OkButton());
        return prefs->Result(prefs->Dialog().result() == QDialog::Accepted);
    }
    CPrefsResult Cancel()
    {
        Click(prefs->Dialog().CancelButton());
        return prefs->Result(prefs->Dialog().result() == QDialog::Accepted);
    }

    CAppSettings settings;
    std::unique_ptr<CPreferences> prefs;
};

} // namespace prefstest
