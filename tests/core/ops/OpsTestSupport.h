#pragma once
// What the batch and export tests share: a model over real files in a
// temporary folder, a notifier and a status view that record what they show.

#include "fixtures/FixtureFiles.h"
#include "fixtures/QtPrinters.h"
#include "model/CFileListModel.h"
#include "model/CStatusLine.h"
#include "model/Notifier.h"

#include "fixtures/RecordingNotifier.h"

#include <QStringList>

namespace opstest {

using RecordingNotifier = ::RecordingNotifier;

class RecordingView : public StatusView {
public:
    void ShowStatusText(const QString& text) override { statusTexts << text; }
    void ShowPercentText(const QString& text) override { percentTexts << text; }
    void ShowProgress(int position, int) override { positions << position; }
    QStringList statusTexts;
    QStringList percentTexts;
    QList<int> positions;
};

struct ListedFile {
    QString name;
    QString title;
    QString track;
};

// Three files whose titles sort against their names: a Zebra, b Yak, c Xerus.
inline const QList<ListedFile> kThreeFiles = {
    {QStringLiteral("a.mp3"), QStringLiteral("Zebra"), QStringLiteral("1")},
    {QStringLiteral("b.mp3"), QStringLiteral("Yak"), QStringLiteral("2")},
    {QStringLiteral("c.mp3"), QStringLiteral("Xerus"), QStringLiteral("3")},
};

// Lists the files in `folder` in the given order (both lists unsorted), with
// ID3v1.1 and ID3v2.x titles and tracks given. Each file is written
// as "<name> content" unless `createFiles` is false.
inline void FillModel(CFileListModel& model, const QString& folder, const QList<ListedFile>& files,
                      bool createFiles = true)
{
    model.Clear(static_cast<int>(files.size()));
    for (const ListedFile& f : files) {
        const QString path = folder + QLatin1Char('/') + f.name;
        if (createFiles)
            fixture::WriteFile(path, (f.name + QStringLiteral(" content")).toUtf8());
        structID3v11 v1;
        v1.title = f.title;
        v1.track = f.track;
        v1.genre = QStringLiteral("Other");
        v1.noTag = 0;
        structID3v2x v2;
        v2.title = f.title;
        v2.track = f.track;
        v2.noTag = 0;
        model.Append({f.name, path}, v1, v2, {}, {});
    }
    model.Link();
}

}  // namespace opstest
