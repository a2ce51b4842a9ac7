#pragma once
// A page host for the widget tests: settings in memory, a recording
// notifier, and the commands the page asked for, in order.

#include "app/CommandId.h"
#include "fixtures/QtPrinters.h"
#include "fixtures/RecordingNotifier.h"
#include "pages/CPageHost.h"
#include "settings/CAppSettings.h"

#include <QList>

// `Host` is CPageHost or an interface derived from it.
template <typename Host>
class TestHostOf : public Host {
public:
    const CAppSettings& Settings() const override { return settings; }
    Notifier& GetNotifier() override { return notifier; }
    void RunCommand(CommandId id) override { commands.append(id); }

    CAppSettings settings;
    RecordingNotifier notifier;
    QList<CommandId> commands;
};

using PageTestHost = TestHostOf<CPageHost>;
