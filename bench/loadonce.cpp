// Loads one dump file as the Load button does, then exits: its peak resident
// memory, less that of loading a tiny file, is what a load costs.
//   velkaro_loadonce FOLDER NAME

// lib
#include "dump/messagebox.h"
#include "editor/editor.h"

// Qt
#include <QString>

// Std
#include <cstdio>

namespace {

class PrintingBox : public dump::MessageBox
{
public:
    void show(const std::string &text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER NAME\n", argv[0]);
        return 2;
    }
    PrintingBox box;
    editor::Messages messages;
    editor::Editor editor(messages, box);
    editor.setFileListFolder(QString::fromLocal8Bit(argv[1]));
    editor.setNameBoxText(QString::fromLocal8Bit(argv[2]));
    const editor::Outcome loaded = editor.load();
    std::printf("%s | %zu characters\n", qPrintable(editor.messages().fileLine()), editor.dumpText().size());
    return loaded.done() ? 0 : 1;
}
