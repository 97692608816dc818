// Load then save through real files: whatever a file held, saving it again
// after a load writes back what was read and leaves nothing else behind.

// lib
#include "dump/dumptext.h"
#include "dump/sysexbytes.h"
#include "editor/editor.h"
#include "fuzz/fuzzcheck.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Std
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
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    QTemporaryDir &dir = Folder();
    FUZZ_CHECK(dir.isValid());
    const QString path = dir.filePath(kName);
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()));
    }

    testsupport::RecordingBox box;
    editor::Editor editor(box);
    editor.setFileListFolder(dir.path());
    editor.setNameBoxText(kName);
    editor.cmdLoad_Click();

    const bool binary = dump::IsBinarySysex(bytes);
    const std::string text = binary ? dump::BytesToDumpText(bytes) : dump::ReadDumpText(bytes);
    FUZZ_CHECK(editor.fullsysex() == text);
    FUZZ_CHECK(editor.filemessage()
               == (!dump::HasSysexStart(text) ? QStringLiteral("File Loading ") + editor.filePath()
                   : !dump::HasHalvoroId(text) ? QStringLiteral("Sysex Loaded")
                                               : QStringLiteral("Sysex Loaded And Verified")));

    editor.Save_Click();
    const std::string saved = ReadBack(path);
    if (binary) {
        FUZZ_CHECK(saved == bytes);
    } else if (text.empty()) {
        // Nothing to save: the file is not touched.
        FUZZ_CHECK(saved == bytes);
        FUZZ_CHECK(editor.Status() == QStringLiteral("NOTHING TO SAVE: NO DUMP LOADED"));
    } else {
        FUZZ_CHECK(saved == dump::DumpFileContents(text));
    }
    // No temporary file left beside it.
    FUZZ_CHECK(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
               == QStringList{kName});
    return 0;
}
