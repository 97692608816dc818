// A MIDI Name Document: every NoteNameList that names a note, wherever it
// sits in a device (MasterDeviceNames or ExtendingDeviceNames): beside the
// device's modes, inside a ChannelNameSet or inside a Patch, its Notes bare
// or in NoteGroups. UsesNoteNameList only points at a list, so a list used
// by many channel sets and patches is read once, where it is written.

// lib
#include "sounds/mapchecks.h"
#include "sounds/mapxml.h"
#include "sounds/soundmap.h"

// Std
#include <utility>
#include <vector>

namespace sounds {

namespace {

// What a device of the document holds while it is read.
struct DeviceLists
{
    std::string manufacturer;
    std::string model;
    std::vector<NoteList> lists;

    void add(NoteList list)
    {
        // A name given twice in one device names one list: the later, as
        // Ardour keeps it (its lists are looked up by name).
        for (auto it = lists.begin(); it != lists.end(); ++it) {
            if (it->name == list.name) {
                lists.erase(it);
                break;
            }
        }
        lists.push_back(std::move(list));
    }
};

// The device as a person names it: "Alesis DM5" from the maker and the
// model, the model alone where it begins with the maker's name already
// ("Halvoro (kit.syx)", as Velkaro writes it).
std::string DeviceName(const std::string &manufacturer, const std::string &model)
{
    const std::string trimmed = IsBlank(manufacturer) ? std::string() : manufacturer;
    if (trimmed.empty() || model.compare(0, trimmed.size(), trimmed) == 0)
        return model.empty() ? trimmed : model;
    return model.empty() ? trimmed : trimmed + ' ' + model;
}

bool IsDevice(QStringView name)
{
    return name == QLatin1String("MasterDeviceNames") || name == QLatin1String("ExtendingDeviceNames");
}

// Reads one NoteNameList from its start to its end: its Notes at any depth
// within it (bare or in a NoteGroup).
bool ReadNoteNameList(MapXml &xml, NoteSounds &sounds)
{
    const int listDepth = xml.depth();
    while (xml.next()) {
        if (!xml.isStart()) {
            if (xml.depth() < listDepth)
                return true;
            continue;
        }
        if (xml.name() != QLatin1String("Note"))
            continue;
        const NoteNumber number = ReadNoteNumber(xml.attribute(QLatin1String("Number")));
        if (!number.ok) {
            xml.refuse(number.reason);
            return false;
        }
        if (!sounds.name(number.note, xml.attribute(QLatin1String("Name")))) {
            xml.refuse(sounds.reason());
            return false;
        }
    }
    return false;
}

} // namespace

MapRead ReadMidiNameDocument(std::string_view bytes)
{
    if (bytes.size() > kMaxMapBytes)
        return Refused(TooLargeReason());
    MapXml xml(bytes);
    MapRead read;
    read.map.kind = MapKind::MidiNameDocument;

    bool root = true;
    std::vector<DeviceLists> devices;
    int deviceDepth = 0; // of the device being read; 0 outside any
    // The names an unnamed inline list takes: its Patch's, else its
    // ChannelNameSet's, else its device's model.
    std::string channelNameSet;
    std::string patch;
    while (xml.next()) {
        const QStringView name = xml.name();
        if (!xml.isStart()) {
            if (deviceDepth > 0 && xml.depth() < deviceDepth)
                deviceDepth = 0;
            else if (name == QLatin1String("ChannelNameSet"))
                channelNameSet.clear();
            else if (name == QLatin1String("Patch"))
                patch.clear();
            continue;
        }
        if (root) {
            if (name != QLatin1String("MIDINameDocument"))
                return Refused(kNotASoundMap);
            root = false;
            continue;
        }
        if (deviceDepth == 0) {
            if (IsDevice(name)) {
                deviceDepth = xml.depth();
                devices.emplace_back();
            }
            continue;
        }
        DeviceLists &device = devices.back();
        if (name == QLatin1String("Manufacturer") && xml.depth() == deviceDepth + 1) {
            std::string manufacturer;
            if (!xml.readText(manufacturer))
                break;
            device.manufacturer = Shown(manufacturer, kMaxSoundNameBytes);
        } else if (name == QLatin1String("Model") && xml.depth() == deviceDepth + 1) {
            std::string model;
            if (!xml.readText(model))
                break;
            // The first model names the device: Ardour shows each of them
            // with the same lists.
            if (device.model.empty())
                device.model = Shown(model, kMaxSoundNameBytes);
        } else if (name == QLatin1String("ChannelNameSet")) {
            channelNameSet = xml.attribute(QLatin1String("Name"));
        } else if (name == QLatin1String("Patch")) {
            patch = xml.attribute(QLatin1String("Name"));
        } else if (name == QLatin1String("NoteNameList")) {
            NoteList list;
            list.name = xml.attribute(QLatin1String("Name"));
            if (IsBlank(list.name))
                list.name = !patch.empty() ? patch : !channelNameSet.empty() ? channelNameSet : device.model;
            const std::string problem = NameProblem(list.name, "THE NAME OF A NOTE LIST");
            if (!problem.empty()) {
                xml.refuse(problem);
                break;
            }
            NoteSounds sounds;
            if (!ReadNoteNameList(xml, sounds))
                break;
            if (sounds.namesANote()) {
                list.sounds = sounds.take();
                device.add(std::move(list));
            }
        }
    }
    if (!xml.reason().empty())
        return Refused(xml.reason());
    if (root)
        return Refused(kNotASoundMap);

    for (DeviceLists &device : devices) {
        const std::string deviceName = DeviceName(device.manufacturer, device.model);
        for (NoteList &list : device.lists) {
            list.title = deviceName.empty() ? list.name : deviceName + ": " + list.name;
            read.map.lists.push_back(std::move(list));
        }
    }
    if (read.map.lists.empty())
        return Refused(kNamesNoNote);
    read.ok = true;
    return read;
}

} // namespace sounds
