/*
 * Turns the recorded failure into display text, preferring the OS error, then the custom message,
 * then the file cause's message. With both codes zero it gives "OK", even when a message is set.
 */
#include "model/CErrorStatus.h"

#include "model/FileError.h"

#include <system_error>

QString CErrorStatus::GetText() const
{
    if (osError == 0 && fileCause == 0)
        return QStringLiteral("OK");
    if (osError != 0)
        return QStringLiteral("ERROR: ") + QString::fromStdString(std::generic_category().message(osError));
    if (!this->message.isEmpty())
        return QStringLiteral("ERROR: ") + this->message;
    QString message = FileCauseMessage(static_cast<FileCause>(fileCause));
    message.remove(QStringLiteral("an unnamed "));
    return QStringLiteral("ERROR: ") + message.left(255);
}
