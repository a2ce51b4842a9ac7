#pragma once
// Catches what the program hands to the desktop: while it lives, every
// address of the given schemes that QDesktopServices::openUrl would open is
// recorded instead, in order.

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(const QStringList& schemes = {QStringLiteral("file"), QStringLiteral("http"),
                                                        QStringLiteral("https")});
    ~UrlRecorder() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void Open(const QUrl& url) { opened.append(url); }

private:
    QStringList m_schemes;
};
