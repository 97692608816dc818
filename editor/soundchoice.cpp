#include "editor/soundchoice.h"

// lib
#include "editor/messages.h"
#include "files/settingsfile.h"
#include "files/systempath.h"
#include "sounds/mapfile.h"

// Qt
#include <QMap>

// Std
#include <utility>

namespace editor {

namespace {

const QString kCountKey = QStringLiteral("sounds/count");
const QString kChosenKey = QStringLiteral("sounds/chosen");
// More than anyone adds by hand; a settings file claiming more is not read
// past it.
constexpr int kMostMaps = 256;

QString MapKey(int index, const char *name)
{
    return QStringLiteral("sounds/%1/%2").arg(index).arg(QLatin1String(name));
}

// The path's own bytes, percent-encoded: a name that is not UTF-8 cannot go
// through the settings file's UTF-8 text as a held QString, and comes back
// byte for byte this way.
QString StoredPath(const QString &path)
{
    return QString::fromLatin1(files::SystemPath(path).toPercentEncoding("/ "));
}

QString HeldFromStored(const QString &stored)
{
    return files::HeldPath(QByteArray::fromPercentEncoding(stored.toLatin1()));
}

int StoredCount(const QMap<QString, QString> &values)
{
    bool number = false;
    const int count = values.value(kCountKey).toInt(&number);
    return number ? qBound(0, count, kMostMaps) : 0;
}

} // namespace

SoundChoice::SoundChoice(Messages &messages, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
{
    const QMap<QString, QString> values = files::SettingsFile().values();
    const int count = StoredCount(values);
    bool number = false;
    const int chosen = values.value(kChosenKey).toInt(&number);
    for (int i = 0; i < count; ++i) {
        Map map;
        map.path = HeldFromStored(values.value(MapKey(i, "path")));
        if (map.path.isEmpty())
            continue;
        map.listName = values.value(MapKey(i, "list"));
        map.title = values.value(MapKey(i, "title"));
        m_maps.push_back(std::move(map));
        m_lists.emplace_back();
        const int index = static_cast<int>(m_maps.size()) - 1;
        // Only the chosen map is read at start, which a large MIDI Name
        // Document would otherwise slow down; the others are read when
        // chosen, and meanwhile only looked for. A map gone stays listed
        // with its reason; General MIDI is chosen in its place without a
        // word, and the choice stays remembered for a start where the file
        // is back.
        if (number && chosen == i) {
            if (readAgain(index))
                setChosen(index);
        } else {
            lookFor(index);
        }
    }
}

void SoundChoice::readUnchosen()
{
    bool changed = false;
    for (int i = 0; i < static_cast<int>(m_maps.size()); ++i) {
        if (m_lists[static_cast<std::size_t>(i)] || !m_maps[static_cast<std::size_t>(i)].readable)
            continue;
        readAgain(i);
        changed = true;
    }
    if (changed)
        emit mapsChanged();
}

void SoundChoice::lookFor(int index)
{
    Map &map = m_maps[static_cast<std::size_t>(index)];
    if (files::KindAt(map.path) != files::PathKind::Nothing)
        return;
    map.readable = false;
    map.reason = files::KindAt(files::FolderOf(map.path)) == files::PathKind::Folder
        ? QStringLiteral("FILE NOT FOUND")
        : QStringLiteral("FOLDER NOT FOUND");
}

bool SoundChoice::readAgain(int index)
{
    Map &map = m_maps[static_cast<std::size_t>(index)];
    std::optional<sounds::NoteList> &held = m_lists[static_cast<std::size_t>(index)];
    const sounds::MapRead read = sounds::ReadSoundMapFile(map.path);
    const sounds::ListChoice choice = read.ok ? sounds::ChooseList(read.map, map.listName.toStdString())
                                              : sounds::ListChoice{};
    if (!choice.list) {
        map.readable = false;
        map.reason = QString::fromStdString(read.ok ? choice.reason : read.reason);
        held.reset();
        return false;
    }
    held = *choice.list;
    map.title = QString::fromStdString(choice.list->title);
    map.readable = true;
    map.reason.clear();
    return true;
}

void SoundChoice::setChosen(int index)
{
    m_chosen = index;
    const std::optional<sounds::NoteList> *list = index == kGeneralMidi ? nullptr
                                                                        : &m_lists[static_cast<std::size_t>(index)];
    m_names = list && *list ? SoundNames(**list) : SoundNames();
}

bool SoundChoice::addMap(const QString &path, const QString &listName)
{
    const QString refused = QStringLiteral("SOUNDS NOT ADDED: ");
    const sounds::MapRead read = sounds::ReadSoundMapFile(path);
    if (!read.ok) {
        m_messages.setStatus(refused + QString::fromStdString(read.reason));
        return false;
    }
    const sounds::ListChoice choice = sounds::ChooseList(read.map, listName.toStdString());
    if (!choice.list) {
        m_messages.setStatus(refused + QString::fromStdString(choice.reason));
        return false;
    }
    // Stored under the list's own name, so a file that gains lists later
    // still gives this one.
    const QString name = QString::fromStdString(choice.list->name);
    int index = -1;
    for (std::size_t i = 0; i < m_maps.size() && index < 0; ++i)
        if (m_maps[i].listName == name && files::SameFile(m_maps[i].path, path))
            index = static_cast<int>(i);
    if (index < 0) {
        m_maps.push_back(Map{path, name, {}, true, {}});
        m_lists.emplace_back();
        index = static_cast<int>(m_maps.size()) - 1;
    }
    // Added again on purpose: what the file holds now is what the drummer
    // asked for.
    Map &map = m_maps[static_cast<std::size_t>(index)];
    m_lists[static_cast<std::size_t>(index)] = *choice.list;
    map.title = QString::fromStdString(choice.list->title);
    map.readable = true;
    map.reason.clear();
    setChosen(index);
    remember();
    emit mapsChanged();
    emit namesChanged(m_names);
    return true;
}

bool SoundChoice::choose(int index)
{
    if (index != kGeneralMidi) {
        if (index < 0 || index >= static_cast<int>(m_maps.size()))
            return false;
        // Not read yet (only the chosen map is read at start), or found
        // gone: the file may be back since.
        if (!m_maps[static_cast<std::size_t>(index)].readable || !m_lists[static_cast<std::size_t>(index)]) {
            const bool back = readAgain(index);
            emit mapsChanged();
            if (!back) {
                m_messages.setStatus(QStringLiteral("SOUNDS NOT CHOSEN: ")
                                     + m_maps[static_cast<std::size_t>(index)].reason);
                return false;
            }
        }
    }
    setChosen(index);
    remember();
    emit namesChanged(m_names);
    return true;
}

void SoundChoice::forget(int index)
{
    if (index < 0 || index >= static_cast<int>(m_maps.size()))
        return;
    const bool wasChosen = index == m_chosen;
    m_maps.erase(m_maps.begin() + index);
    m_lists.erase(m_lists.begin() + index);
    if (wasChosen)
        setChosen(kGeneralMidi);
    else if (m_chosen > index)
        --m_chosen;
    remember();
    emit mapsChanged();
    if (wasChosen)
        emit namesChanged(m_names);
}

void SoundChoice::remember() const
{
    files::SettingsFile settings;
    const int before = StoredCount(settings.values());
    QMap<QString, QString> values;
    const int count = static_cast<int>(m_maps.size());
    values.insert(kCountKey, QString::number(count));
    values.insert(kChosenKey, QString::number(m_chosen));
    for (int i = 0; i < qMax(count, before); ++i) {
        // Entries past the count are emptied rather than left to mislead.
        const Map *map = i < count ? &m_maps[static_cast<std::size_t>(i)] : nullptr;
        values.insert(MapKey(i, "path"), map ? StoredPath(map->path) : QString());
        values.insert(MapKey(i, "list"), map ? map->listName : QString());
        values.insert(MapKey(i, "title"), map ? map->title : QString());
    }
    settings.setValues(values);
}

} // namespace editor
