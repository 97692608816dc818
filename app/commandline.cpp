#include "app/commandline.h"

// lib
#include "chart/chartexport.h"
#include "chart/exportfiles.h"
#include "chart/notenames.h"
#include "dump/dumptext.h"
#include "dump/messagebox.h"
#include "editor/editor.h"
#include "editor/messages.h"
#include "editor/setuptable.h"
#include "files/systempath.h"

// Qt
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QStringList>

// Std
#include <cstdio>
#include <memory>

namespace app {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongArguments = 2;

const QString kExportCommand = QStringLiteral("export");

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

int Refuse(const QString &reason)
{
    Say(stderr, QStringLiteral("velkaro: NOT EXPORTED: ") + reason);
    return kWrongArguments;
}

struct Options
{
    QCommandLineOption to{QStringLiteral("to"),
                          QStringLiteral("Export: the file to write; its extension chooses what."),
                          QStringLiteral("FILE")};
    QCommandLineOption setup{QStringLiteral("setup"),
                             QStringLiteral("Export to .txt: the setup whose names to write, 1 to 16 (default 1)."),
                             QStringLiteral("N"), QStringLiteral("1")};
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
                       "      FILE.pdf     the chart of all setups as a printable page"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.to);
    parser.addOption(options.setup);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A dump to open in the window."),
                                 QStringLiteral("[FILE | export DUMP]"));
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

int Export(const QString &dumpPath, const QString &target, int setup)
{
    editor::Messages messages;
    NoBox box;
    editor::Editor editor(messages, box);
    editor::SetupTable table(editor);

    editor.loadFile(dumpPath);
    // Every load that fails says why on the status line; one that succeeds
    // leaves it empty.
    if (!messages.status().isEmpty()) {
        Say(stderr, QStringLiteral("velkaro: ") + messages.status());
        return kFailed;
    }

    const chart::ExportKind kind = chart::ExportKindOf(target);
    const QString outcome = kind == chart::ExportKind::ChartCsv || kind == chart::ExportKind::ChartPdf
        ? chart::WriteChartFile(table, dumpPath, target, QDateTime::currentDateTime())
        : chart::ExportNoteNames(table, dumpPath, target, setup);
    if (!outcome.startsWith(QStringLiteral("NOTE NAMES SAVED: "))
        && !outcome.startsWith(QStringLiteral("CHART SAVED: "))) {
        Say(stderr, QStringLiteral("velkaro: ") + outcome);
        return kFailed;
    }
    Say(stdout, outcome);
    return kDone;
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
    if (arguments.size() > 1 && arguments.at(1) == kExportCommand)
        return true;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")
            || argument == QLatin1String("--help-all") || argument == QLatin1String("-v")
            || argument == QLatin1String("--version"))
            return true;
    }
    return false;
}

int RunCommandLine(int argc, char *argv[])
{
    const Options options;
    QCommandLineParser parser;
    SetUp(parser, options);

    // Read once before any application exists, to know which one to make.
    const bool understood = parser.parse(ArgumentsOf(argc, argv));
    const QStringList positional = parser.positionalArguments();
    const bool exporting = !positional.isEmpty() && positional.first() == kExportCommand;
    const bool draws = understood && exporting && parser.isSet(options.to)
        && chart::ExportKindOf(parser.value(options.to)) == chart::ExportKind::ChartPdf;
    const std::unique_ptr<QCoreApplication> application = MakeApplication(argc, argv, draws);

    if (!understood) {
        Say(stderr, QStringLiteral("velkaro: ") + parser.errorText());
        return kWrongArguments;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        Say(stdout, parser.helpText());
        return kDone;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        Say(stdout, QStringLiteral("velkaro ") + QCoreApplication::applicationVersion());
        return kDone;
    }

    if (positional.size() < 2)
        return Refuse(QStringLiteral("NO DUMP GIVEN"));
    if (positional.size() > 2)
        return Refuse(QStringLiteral("ONE DUMP AT A TIME"));
    if (!parser.isSet(options.to) || parser.value(options.to).isEmpty())
        return Refuse(QStringLiteral("NO --to FILE GIVEN"));
    const QString target = parser.value(options.to);
    if (chart::ExportKindOf(target) == chart::ExportKind::Unknown)
        return Refuse(QStringLiteral("FILE TYPE NOT KNOWN: USE .midnam, .txt, .csv OR .pdf"));
    bool isNumber = false;
    const int setup = parser.value(options.setup).toInt(&isNumber);
    if (!isNumber || setup < 1 || setup > dump::kSetupCount)
        return Refuse(QStringLiteral("SETUP MUST BE 1 TO 16"));

    return Export(positional.at(1), target, setup - 1);
}

} // namespace app
