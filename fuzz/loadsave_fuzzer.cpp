// Load then save through real files: whatever a file held, saving it again
// after a load writes back what was read and leaves nothing else behind; and
// saving under any name in the folder writes that file or nothing at all.
//
// Input: one byte n, then a name of n % 128 bytes (a '/' in it becomes '_', so
// every name stays inside the folder), then the bytes of the file.

// lib
#include "dump/dumptext.h"
#include "dump/sysexbytes.h"
#include "editor/editor.h"
#include "fuzz/fuzzcheck.h"
#include "tests/support/fixturefile.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Std
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const QString kName = QStringLiteral("dump.txt");

QTemporaryDir &Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QStringList Entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

std::string ReadBack(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t nameLength = size == 0 ? 0 : std::min<std::size_t>(data[0] % 128, size - 1);
    std::string nameBytes(reinterpret_cast<const char *>(data) + (size == 0 ? 0 : 1), nameLength);
    std::replace(nameBytes.begin(), nameBytes.end(), '/', '_');
    const QString otherName = QString::fromUtf8(nameBytes.data(), static_cast<qsizetype>(nameBytes.size()));
    const std::size_t skip = size == 0 ? 0 : 1 + nameLength;
    const std::string bytes(reinterpret_cast<const char *>(data) + skip, size - skip);
    QTemporaryDir &dir = Folder();
    FUZZ_CHECK(dir.isValid());
    const QString path = dir.filePath(kName);
    FUZZ_CHECK(testsupport::WriteFile(path, bytes));

    testsupport::RecordingBox box;
    editor::Messages messages;
    editor::Editor editor(messages, box);
    editor.setFileListFolder(dir.path());
    editor.setNameBoxText(kName);
    const editor::Outcome loaded = editor.load();

    const bool binary = dump::IsBinarySysex(bytes);
    const std::string text = binary ? dump::BytesToDumpText(bytes) : dump::ReadDumpText(bytes);
    FUZZ_CHECK(editor.dumpText() == text);
    FUZZ_CHECK(loaded.done() == (dump::HasSysexStart(text) && dump::HasHalvoroId(text)));
    FUZZ_CHECK(editor.messages().status() == loaded.words());
    FUZZ_CHECK(editor.messages().fileLine()
               == (!dump::HasSysexStart(text)      ? QStringLiteral("File Loading ") + editor.filePath()
                       : !dump::HasHalvoroId(text) ? QStringLiteral("Sysex Loaded")
                                                   : QStringLiteral("Sysex Loaded And Verified")));

    const editor::Outcome savedOver = editor.save();
    const std::string saved = ReadBack(path);
    std::string written; // what a save writes, empty when it must refuse
    if (binary) {
        written = bytes;
        FUZZ_CHECK(saved == bytes);
    } else if (text.empty()) {
        // Nothing to save: the file is not touched.
        FUZZ_CHECK(saved == bytes);
        FUZZ_CHECK(!savedOver.done());
        FUZZ_CHECK(editor.messages().status() == QStringLiteral("NOTHING TO SAVE: NO DUMP LOADED"));
    } else {
        written = dump::DumpFileContents(text);
        FUZZ_CHECK(saved == written);
    }
    FUZZ_CHECK(savedOver.done() == !written.empty());
    // No temporary file left beside it.
    FUZZ_CHECK(Entries(dir) == QStringList{kName});

    // The same dump under the other name: that file is written, or the save
    // fails and the folder is as it was.
    editor.setNameBoxText(otherName);
    const editor::Outcome savedAs = editor.save();
    // Joined by hand: QTemporaryDir::filePath() takes a name starting with ':' for a resource.
    const QString otherPath = QDir::cleanPath(dir.path() + QLatin1Char('/') + otherName);
    if (savedAs.done()) {
        FUZZ_CHECK(!written.empty());
        FUZZ_CHECK(ReadBack(otherPath) == written);
        // Listed under the very name given, not one the system cut short.
        if (otherPath == QDir::cleanPath(path)) {
            FUZZ_CHECK(Entries(dir) == QStringList{kName});
        } else {
            FUZZ_CHECK(Entries(dir).size() == 2 && Entries(dir).contains(otherName));
            FUZZ_CHECK(ReadBack(path) == saved);
        }
    } else {
        FUZZ_CHECK(Entries(dir) == QStringList{kName});
        FUZZ_CHECK(ReadBack(path) == saved);
    }
    for (const QString &entry : Entries(dir))
        FUZZ_CHECK(QFile::remove(dir.path() + QLatin1Char('/') + entry));
    return 0;
}
