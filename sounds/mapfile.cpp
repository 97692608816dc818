#include "sounds/mapfile.h"

// lib
#include "files/filereader.h"
#include "files/systempath.h"
#include "sounds/mapchecks.h"
#include "sounds/soundmap.h"

// Qt
#include <QDir>

// Std
#include <algorithm>

// System
#include <sys/stat.h>

namespace sounds {

namespace {

// The part of a held path after its last slash.
QString LastPart(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Folders named ardour* under parent that hold a patchfiles folder, by name.
void AddPatchFolders(const QString &parent, std::vector<QString> &folders)
{
    const QDir dir(parent);
    const QStringList names = dir.entryList({QStringLiteral("ardour*")},
                                            QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
    for (const QString &name : names) {
        const QString patchFiles = dir.filePath(name) + QStringLiteral("/patchfiles");
        if (files::KindAt(patchFiles) == files::PathKind::Folder)
            folders.push_back(patchFiles);
    }
}

} // namespace

MapRead ReadSoundMapFile(const QString &path)
{
    // Refused on its size before a byte is read: reading 4 GB to refuse it
    // would take the memory it guards.
    struct stat status = {};
    if (::stat(files::SystemPath(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
        && static_cast<std::size_t>(status.st_size) > kMaxMapBytes)
        return Refused(TooLargeReason());
    const files::FileRead file = files::ReadWholeFile(path);
    if (!file.ok)
        return Refused(file.reason.toStdString());
    MapRead read = ReadSoundMap(file.bytes, files::ShownPath(LastPart(path)).toStdString());
    // A kit's map called plainly midimap.xml says nothing of the kit: its
    // folder's name does ("DRSKit").
    if (read.ok && read.map.kind == MapKind::DrumGizmoMap && read.map.lists.front().name.size() == 7
        && QString::fromStdString(read.map.lists.front().name).compare(QLatin1String("midimap"), Qt::CaseInsensitive)
            == 0) {
        const std::string folder = Shown(files::ShownPath(LastPart(files::FolderOf(path))).toStdString(),
                                         kMaxSoundNameBytes);
        if (!folder.empty() && folder != "." && folder != "/") {
            NoteList &list = read.map.lists.front();
            list.name = folder;
            list.title = "DrumGizmo: " + folder;
        }
    }
    return read;
}

std::vector<QString> ArdourPatchFolders()
{
    std::vector<QString> folders;
    AddPatchFolders(QStringLiteral("/usr/share"), folders);
    AddPatchFolders(QStringLiteral("/usr/local/share"), folders);
    // Ardour keeps the user's files where XDG says, ~/.config by default.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    AddPatchFolders(config, folders);
    return folders;
}

std::vector<OfferedList> ListNoteLists(const std::vector<QString> &folders)
{
    std::vector<OfferedList> offered;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QStringList names = dir.entryList({QStringLiteral("*.midnam")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString &name : names) {
            const QString path = dir.filePath(name);
            MapRead read = ReadSoundMapFile(path);
            if (!read.ok || read.map.kind != MapKind::MidiNameDocument)
                continue;
            for (NoteList &list : read.map.lists) {
                // A name two devices of the file share picks neither: the
                // title does (ChooseList).
                const bool shared = std::count_if(read.map.lists.begin(), read.map.lists.end(),
                                                  [&list](const NoteList &other) { return other.name == list.name; })
                    > 1;
                OfferedList entry;
                entry.path = path;
                entry.name = shared ? list.title : list.name;
                entry.title = list.title;
                entry.notes = static_cast<int>(std::count_if(list.sounds.begin(), list.sounds.end(),
                                                             [](const std::string &s) { return !s.empty(); }));
                offered.push_back(std::move(entry));
            }
        }
    }
    std::stable_sort(offered.begin(), offered.end(), [](const OfferedList &a, const OfferedList &b) {
        const int byTitle = QString::compare(QString::fromStdString(a.title), QString::fromStdString(b.title),
                                             Qt::CaseInsensitive);
        return byTitle != 0 ? byTitle < 0 : a.title < b.title;
    });
    return offered;
}

} // namespace sounds
