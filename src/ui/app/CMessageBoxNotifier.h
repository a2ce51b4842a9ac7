#pragma once
// The window's message boxes: a plain box with an OK button, a question
// with Yes and No, both titled with the program's name.

#include "model/Notifier.h"

#include <QPointer>
#include <QWidget>

class CMessageBoxNotifier : public Notifier {
public:
    explicit CMessageBoxNotifier(QWidget* parent) : m_parent(parent) {}
    void Inform(const QString& text) override;
    bool Ask(const QString& text) override;

private:
    QPointer<QWidget> m_parent;
};
