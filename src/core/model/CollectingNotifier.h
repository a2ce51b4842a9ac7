#pragma once
// A Notifier that shows nothing: it collects every message in order and
// answers every question with `answer`. Used where messages are gathered to
// be shown another way (a preview), and by the tests.

#include "model/Notifier.h"

#include <QStringList>

class CollectingNotifier : public Notifier {
public:
    explicit CollectingNotifier(bool answer = false) : answer(answer) {}

    void Inform(const QString& text) override { messages.append(text); }
    bool Ask(const QString& text) override
    {
        messages.append(text);
        return answer;
    }

    QStringList messages;
    bool answer;
};
