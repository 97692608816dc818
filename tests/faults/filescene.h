#pragma once

// lib
#include "editor/editor.h"
#include "editor/setuptable.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/foldersnapshot.h"
#include "tests/support/rawnames.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

namespace faults {

inline const QDateTime kWhen(QDate(2026, 12, 13), QTime(10, 15));

// The name of the scene's dump that is not UTF-8, as on an old FAT stick.
inline const QByteArray kLatin1Name = "kit-\xe9.syx";

using testsupport::FolderSnapshot;

// What the user has in hand when a file operation runs: a dump loaded from
// kit.txt in the folder and one setup recorded since, so that saving changes
// bytes; another dump beside it to load, and one whose name is not UTF-8.
class FileScene
{
public:
    explicit FileScene(const QString &folder)
        : m_folder(folder)
    {
        testsupport::WriteFile(path(QStringLiteral("kit.txt")), testsupport::FixtureDumpFile());
        std::string other = testsupport::FixtureDump();
        other.replace(other.size() - 6, 2, "7E");
        testsupport::WriteFile(path(QStringLiteral("other.txt")), other + "\r\n");
        testsupport::WriteRawFile(QFile::encodeName(folder) + '/' + kLatin1Name, testsupport::FixtureDumpBytes());
        editor.setFileListFolder(folder);
        editor.setNameBoxText(QStringLiteral("kit.txt"));
        editor.load();
        editor.setPadSelection(0, 99);
        editor.recordSetup(5);
    }

    QString path(const QString &name) const { return QDir(m_folder).filePath(name); }
    const QString &folder() const { return m_folder; }

    testsupport::RecordingBox box;
    editor::Messages messages;
    editor::Editor editor{messages, box};
    editor::SetupTable table{editor};

private:
    QString m_folder;
};

} // namespace faults
