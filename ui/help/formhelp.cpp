/*
 * Builds the help window entirely in its constructor. Seven labels come from a fixed table, each
 * placed by a geometry place, given an object name for lookup and set in the window font, with the
 * first in a larger size as the title. An Escape shortcut then closes the window.
 */
#include "ui/help/formhelp.h"

// lib
#include "ui/shared/accessiblewords.h"
#include "ui/shared/geometry.h"
#include "ui/shared/windowaccessible.h"
#include "ui/shared/windowfont.h"

// Qt
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

// Std
#include <array>

namespace ui {

namespace {

// Point size of the title label; the other labels keep the window font's size.
constexpr qreal kTitlePoints = 24;

// One label of the window: its object name, its place in the window, its Latin-1 text and its font
// size.
struct HelpLabel
{
    const char *name;
    geometry::Place place;
    const char *text;
    qreal points = kWindowFontPoints;
};

// The title comes first and is the only entry that sets points; every later entry takes the
// default size.
const std::array<HelpLabel, 7> kLabels = {{
    {"help", geometry::kHelpTitle, "VELKARO beta1", kTitlePoints},
    {"Label1", geometry::kHelpLabel1, "By Velkaro Contributors (velkaro)"},
    {"Label2", geometry::kHelpLabel2,
     "Loading SYSEX: Use MIDIOX (Its shareware) to get a sysex dump from your Halvoro.  SAVE it as TEXT.  "
     "LOAD the text file into Velkaro."},
    {"Label3", geometry::kHelpLabel3,
     "Hitting a red \"Record\" button immediately saves the setup on screen to the setup number of the "
     "record button you press.  There is no undo."},
    {"Label4", geometry::kHelpLabel4,
     "Saving SYSEX: Saves to the file name in the filebox - if not changed, i will overwrite your "
     "original.  ALWAYS HAVE A BACKUP."},
    {"Label5", geometry::kHelpLabel5,
     "UPLOADING SYSEX: Load your new text SYSEX into MIDIOX and load the sysex to your Halvoro.  "
     "ALWAYS HAVE A BACKUP."},
    {"Label6", geometry::kHelpLabel6,
     "ALWAYS HAVE A BACKUP.  HALVORO AND/OR VELKARO CONTRIBUTORS ARE NOT RESPONSIBLE FOR LOST DATA."},
}};

} // namespace

formhelp::formhelp(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("formhelp"));
    ShowAsWindow(*this);
    setWindowTitle(QStringLiteral("VELKARO help"));
    setAccessibleName(HelpWindowWords());
    ApplyWindowLook(*this);
    // The size given is the client area's, converted by the same geometry helpers that place the
    // labels.
    resize(geometry::ClientSize(geometry::kFormhelpClient));

    for (const HelpLabel &spec : kLabels) {
        auto *label = new QLabel(QString::fromLatin1(spec.text), this);
        label->setObjectName(QLatin1String(spec.name));
        // A screen reader reads a label by its text.
        label->setGeometry(geometry::ToPixels(spec.place));
        // Plain text, so quotes and other characters in the instructions show as written and are
        // never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);
        label->setFont(WindowFont(spec.points));
    }
    // As the overview does: a window that only tells closes on Escape.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

} // namespace ui
