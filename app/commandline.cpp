#include "app/commandline.h"

// lib
#include "app/exitcodes.h"
#include "chart/chartexport.h"
#include "daw/notenames.h"
#include "dump/dumptext.h"
#include "dump/messagebox.h"
#include "editor/editor.h"
#include "editor/messages.h"
#include "editor/setuptable.h"
#include "editor/soundnames.h"
#include "files/exportfiles.h"
#include "files/systempath.h"
#include "sounds/mapfile.h"
#include "sounds/soundmap.h"

// Qt
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QStringList>

// Std
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace app {

namespace {

const QString kExportCommand = QStringLiteral("export");
const QString kCheckCommand = QStringLiteral("check");

// A field that is no hex shows no note in an export, as in the chart; there
// is nobody to close a box for it.
class NoBox : public dump::MessageBox
{
public:
    void show(const std::string &) override { }
};

void Say(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

// Qt's own options for the window (QGuiApplication and QApplication take
// them out of the arguments themselves), with one dash or two: those that
// take a value, then those that do not.
const QStringList kQtOptionsWithValue = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
    QStringLiteral("style"),           QStringLiteral("stylesheet"),
    QStringLiteral("display"),         QStringLiteral("geometry"),
    QStringLiteral("title"),           QStringLiteral("name"),
    QStringLiteral("visual"),          QStringLiteral("qmljsdebugger"),
};
const QStringList kQtFlags = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),
};

// The option's name without its dashes and any "=value": "--style=x" is "style".
QString OptionName(const QString &argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    return equals < 0 ? name : name.left(equals);
}

// The arguments without Qt's own options for the window, and whether one of
// them chose a platform.
struct WindowArguments
{
    QStringList rest;
    bool platformChosen = false;
};

WindowArguments WithoutQtOptions(const QStringList &arguments)
{
    WindowArguments window;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (i == 0 || optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument.size() < 2) {
            window.rest << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            window.rest << argument;
            continue;
        }
        const QString name = OptionName(argument);
        if (kQtFlags.contains(name))
            continue;
        if (kQtOptionsWithValue.contains(name)) {
            window.platformChosen = window.platformChosen || name == QLatin1String("platform");
            if (!argument.contains(QLatin1Char('=')))
                ++i;
            continue;
        }
        window.rest << argument;
    }
    return window;
}

bool IsCommand(const QString &word)
{
    return word == kExportCommand || word == kCheckCommand;
}

bool HasDisplay(const QStringList &arguments)
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    return WithoutQtOptions(arguments).platformChosen;
}

// Whether an option is there that only the command line can answer: help,
// the version, or one the window does not take.
bool HasOwnOption(const QStringList &arguments)
{
    const QStringList rest = WithoutQtOptions(arguments).rest;
    for (const QString &argument : rest.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1)
            return true;
    }
    return false;
}

// The command's refusal of its arguments, in the status line's words.
int Refuse(const QString &command, const QString &reason)
{
    Say(stderr,
        (command == kCheckCommand ? QStringLiteral("velkaro: NOT CHECKED: ")
                                  : QStringLiteral("velkaro: NOT EXPORTED: "))
            + reason);
    return kWrongArguments;
}

struct Options
{
    QCommandLineOption to{QStringLiteral("to"),
                          QStringLiteral("Export: the file to write; its extension chooses what."),
                          QStringLiteral("FILE")};
    QCommandLineOption setup{QStringLiteral("setup"),
                             QStringLiteral("Export to .txt: the setup whose names to write, 1 to 16 (default 1). "
                                            "Check: that setup alone."),
                             QStringLiteral("N")};
    QCommandLineOption sounds{QStringLiteral("sounds"),
                              QStringLiteral("The sampler's map that names the notes: a MIDI Name Document "
                                             "(.midnam), a Hydrogen drumkit.xml, a DrumGizmo midimap.xml or "
                                             "Reaper's note names (.txt)."),
                              QStringLiteral("MAP")};
    QCommandLineOption list{QStringLiteral("list"),
                            QStringLiteral("The note list of MAP, exactly as the file names it; needed when MAP "
                                           "holds several."),
                            QStringLiteral("NAME")};
};

void SetUp(QCommandLineParser &parser, const Options &options)
{
    parser.setApplicationDescription(
        QStringLiteral("Edits the pad notes of Halvoro SysEx dumps.\n"
                       "\n"
                       "  velkaro [FILE]                             opens the window, with FILE loaded\n"
                       "  velkaro export DUMP --to FILE [--setup N]  writes what DUMP holds to FILE, with no window:\n"
                       "      FILE.midnam  the note names of all 16 setups as a MIDI Name Document\n"
                       "                   (Ardour, Mixbus, Qtractor)\n"
                       "      FILE.txt     the note names of one setup as a note-name map (Reaper)\n"
                       "      FILE.csv     the chart of all setups as a table\n"
                       "      FILE.pdf     the chart of all setups as a printable page\n"
                       "    with --sounds MAP [--list NAME], the notes named by a sampler's map\n"
                       "  velkaro check DUMP --sounds MAP [--list NAME] [--setup N]\n"
                       "      prints the pads that play nothing in MAP, a line per setup; exit status\n"
                       "      0 when there is none, 1 when there is one, 2 on an error"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.to);
    parser.addOption(options.setup);
    parser.addOption(options.sounds);
    parser.addOption(options.list);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A dump to open in the window."),
                                 QStringLiteral("[FILE | export DUMP | check DUMP]"));
}

// Standard error carries the outcome in the status line's words alone; Qt's
// own remarks (no XDG_RUNTIME_DIR under cron, say) would only bury it.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Say(stderr, QStringLiteral("velkaro: ") + message);
}

// The application the job needs: the PDF is drawn, which takes fonts and so
// Qt Gui on a platform without a screen; everything else needs Qt Core alone
// and starts faster for it.
std::unique_ptr<QCoreApplication> MakeApplication(int &argc, char *argv[], bool draws)
{
    qInstallMessageHandler(KeepQtQuiet);
    std::unique_ptr<QCoreApplication> application;
    if (draws) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("velkaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELKARO_VERSION));
    return application;
}

// The dump loaded into the editor; a refusal says why.
editor::Outcome Load(editor::Editor &editor, const QString &dumpPath)
{
    editor::Outcome loaded = editor.loadFile(dumpPath);
    if (!loaded.done())
        Say(stderr, QStringLiteral("velkaro: ") + loaded.words());
    return loaded;
}

// The names of the note list chosen in the map file, or none with the reason
// said.
std::optional<editor::SoundNames> ReadNames(const QString &mapPath, const QString &listName)
{
    const sounds::MapRead read = sounds::ReadSoundMapFile(mapPath);
    if (!read.ok) {
        Say(stderr, QStringLiteral("velkaro: SOUNDS NOT READ: ") + QString::fromStdString(read.reason));
        return std::nullopt;
    }
    const sounds::ListChoice choice = sounds::ChooseList(read.map, listName.toStdString());
    if (!choice.list) {
        Say(stderr, QStringLiteral("velkaro: SOUNDS NOT READ: ") + QString::fromStdString(choice.reason));
        return std::nullopt;
    }
    return editor::SoundNames(*choice.list);
}

struct Job
{
    QString dumpPath;
    QString target;  // export only
    int setup = -1;  // 0-15; -1: every setup (check), the first (export)
    QString mapPath; // empty: General MIDI
    QString listName;
};

int Export(const Job &job)
{
    editor::Messages messages;
    NoBox box;
    editor::Editor editor(messages, box);
    editor::SetupTable table(editor);

    const editor::Outcome loaded = Load(editor, job.dumpPath);
    if (!loaded.done())
        return ExportExitCode(loaded);
    if (!job.mapPath.isEmpty()) {
        std::optional<editor::SoundNames> names = ReadNames(job.mapPath, job.listName);
        if (!names)
            return kFailed;
        table.setSoundNames(std::move(*names));
    }

    const files::ExportKind kind = files::ExportKindOf(job.target);
    const editor::Outcome written = kind == files::ExportKind::ChartCsv || kind == files::ExportKind::ChartPdf
        ? chart::WriteChartFile(table, job.dumpPath, job.target, QDateTime::currentDateTime())
        : daw::ExportNoteNames(table, job.dumpPath, job.target, job.setup < 0 ? 0 : job.setup);
    if (written.done())
        Say(stdout, written.words());
    else
        Say(stderr, QStringLiteral("velkaro: ") + written.words());
    return ExportExitCode(written);
}

// A line for each setup with a pad whose note the map plays nothing on: the
// pads in the table's order with their notes, "SETUP  3: T1 36, L2 82". A
// pad with no note is left out: it sends nothing to be played.
int Check(const Job &job)
{
    editor::Messages messages;
    NoBox box;
    editor::Editor editor(messages, box);
    editor::SetupTable table(editor);

    if (!Load(editor, job.dumpPath).done())
        return kCheckFailed;
    const std::optional<editor::SoundNames> names = ReadNames(job.mapPath, job.listName);
    if (!names)
        return kCheckFailed;

    bool silent = false;
    for (int setup = 0; setup < dump::kSetupCount; ++setup) {
        if (job.setup >= 0 && setup != job.setup)
            continue;
        QStringList pads;
        for (int column = 0; column < dump::kPadCount; ++column) {
            const int note = table.note(setup, column);
            if (note != editor::SetupTable::kNoNote && names->playsNothing(note))
                pads << editor::SetupTable::padName(column) + QLatin1Char(' ') + QString::number(note);
        }
        if (pads.isEmpty())
            continue;
        silent = true;
        Say(stdout,
            QStringLiteral("SETUP ") + editor::SetupNumberText(setup) + QStringLiteral(": ")
                + pads.join(QStringLiteral(", ")));
    }
    if (silent)
        return kSomePadPlaysNothing;
    const QString title = QString::fromStdString(names->title());
    Say(stdout,
        job.setup < 0 ? QStringLiteral("EVERY PAD PLAYS IN ") + title
                      : QStringLiteral("EVERY PAD OF SETUP ") + editor::SetupNumberText(job.setup)
                + QStringLiteral(" PLAYS IN ") + title);
    return kEveryPadPlays;
}

} // namespace

QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << files::HeldPath(QByteArray(argv[i]));
    return arguments;
}

bool WantsCommandLine(const QStringList &arguments)
{
    if (arguments.size() > 1 && IsCommand(arguments.at(1)))
        return true;
    return HasOwnOption(arguments) || !HasDisplay(arguments);
}

int RunCommandLine(int argc, char *argv[])
{
    const Options options;
    QCommandLineParser parser;
    SetUp(parser, options);

    // Read once before any application exists, to know which one to make.
    // Without a command they are the window's arguments, less Qt's own.
    const QStringList all = ArgumentsOf(argc, argv);
    const QString command = all.size() > 1 && IsCommand(all.at(1)) ? all.at(1) : QString();
    const bool understood = parser.parse(command.isEmpty() ? WithoutQtOptions(all).rest : all);
    const QStringList positional = parser.positionalArguments();
    const bool draws = understood && command == kExportCommand && parser.isSet(options.to)
        && files::ExportKindOf(parser.value(options.to)) == files::ExportKind::ChartPdf;
    const std::unique_ptr<QCoreApplication> application = MakeApplication(argc, argv, draws);

    if (!understood) {
        Say(stderr, QStringLiteral("velkaro: ") + parser.errorText());
        return kWrongArguments;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // Qt's usage line names the program by the path it was started from;
        // a person types velkaro.
        QString help = parser.helpText();
        help.replace(QStringLiteral("Usage: ") + QCoreApplication::arguments().constFirst(),
                     QStringLiteral("Usage: velkaro"));
        Say(stdout, help);
        return kDone;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        Say(stdout, QStringLiteral("velkaro ") + QCoreApplication::applicationVersion());
        return kDone;
    }
    const std::array<const QCommandLineOption *, 4> commandOptions{&options.to, &options.setup, &options.sounds,
                                                                   &options.list};
    if (command.isEmpty()) {
        // The window takes files alone; these belong to a command.
        for (const QCommandLineOption *option : commandOptions)
            if (parser.isSet(*option)) {
                Say(stderr,
                    QStringLiteral("velkaro: --") + option->names().constFirst()
                        + QStringLiteral(" NEEDS velkaro export OR velkaro check"));
                return kWrongArguments;
            }
        Say(stderr,
            QStringLiteral("velkaro: THE WINDOW NEEDS A DISPLAY (X11 OR WAYLAND); "
                           "velkaro export AND velkaro check NEED NONE"));
        return kNoDisplay;
    }

    if (positional.size() < 2)
        return Refuse(command, QStringLiteral("NO DUMP GIVEN"));
    if (positional.size() > 2)
        return Refuse(command, QStringLiteral("ONE DUMP AT A TIME"));
    // Qt's parser keeps the last of a repeated option without a word.
    for (const QCommandLineOption *option : commandOptions)
        if (parser.values(*option).size() > 1)
            return Refuse(command,
                          QStringLiteral("--") + option->names().constFirst()
                              + QStringLiteral(" GIVEN MORE THAN ONCE"));

    Job job;
    job.dumpPath = positional.at(1);
    job.mapPath = parser.value(options.sounds);
    job.listName = parser.value(options.list);
    if (command == kCheckCommand) {
        if (parser.isSet(options.to))
            return Refuse(command, QStringLiteral("--to IS FOR velkaro export: velkaro check WRITES NO FILE"));
        if (job.mapPath.isEmpty())
            return Refuse(command, QStringLiteral("NO --sounds MAP GIVEN"));
    } else {
        if (parser.isSet(options.sounds) && job.mapPath.isEmpty())
            return Refuse(command, QStringLiteral("NO --sounds MAP GIVEN"));
        job.target = parser.value(options.to);
        if (job.target.isEmpty())
            return Refuse(command, QStringLiteral("NO --to FILE GIVEN"));
        const files::ExportKind kind = files::ExportKindOf(job.target);
        if (kind == files::ExportKind::Unknown)
            return Refuse(command, QStringLiteral("FILE TYPE NOT KNOWN: USE .midnam, .txt, .csv OR .pdf"));
        // The document and the chart hold all 16 setups: a setup asked for
        // would be passed over without a word.
        if (parser.isSet(options.setup) && kind != files::ExportKind::ReaperNoteNames)
            return Refuse(command,
                          QStringLiteral("--setup IS FOR .txt ALONE: .midnam, .csv AND .pdf HOLD ALL 16 SETUPS"));
    }
    if (parser.isSet(options.list) && job.mapPath.isEmpty())
        return Refuse(command, QStringLiteral("--list NEEDS --sounds"));
    if (parser.isSet(options.setup)) {
        bool isNumber = false;
        const int setup = parser.value(options.setup).toInt(&isNumber);
        if (!isNumber || setup < 1 || setup > dump::kSetupCount)
            return Refuse(command, QStringLiteral("SETUP MUST BE 1 TO 16"));
        job.setup = setup - 1;
    }

    return command == kCheckCommand ? Check(job) : Export(job);
}

} // namespace app
