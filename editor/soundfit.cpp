/*
 * Builds a fit proposal. Refusal checks the dump, the chosen names and the shown setup in turn.
 * ProposeFit then reads each pad's note for that setup from a copy of the dump text, asks
 * sounds::FitSetup what each pad should get, rewrites only the fields whose note changes, and
 * hands the copy to the comparison under FitName's label. Every outcome (refused, nothing to
 * change, comparison failed or shown) ends on the status line. EndFitOnOtherNames relies on that
 * label to tell which proposal to stop.
 */
#include "editor/soundfit.h"

// lib
#include "dump/numbertohex.h"
#include "editor/cells.h"
#include "editor/comparison.h"
#include "editor/editor.h"
#include "editor/messages.h"
#include "editor/setuptable.h"
#include "editor/soundchoice.h"
#include "editor/soundnames.h"
#include "sounds/fit.h"

// Qt
#include <QStringList>

// Std
#include <array>
#include <string>

namespace editor {

namespace {

// Why a pad stays as it is, in the status line's words: "NO CHINA", "NO DRUM".
QString LeftAloneWords(const sounds::PadFit &fit)
{
    // A missing kind is named only when KindWords has words for it; an empty word, like a NoDrum
    // outcome, falls back to "NO DRUM".
    if (fit.outcome == sounds::PadFit::Outcome::KindMissing) {
        const std::string_view kind = sounds::KindWords(fit.kind);
        if (!kind.empty())
            return QStringLiteral("NO ")
                + QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())).toUpper();
    }
    return QStringLiteral("NO DRUM");
}

// The pads left alone, as they lie on the instrument, left to right.
QString LeftAlone(const std::array<sounds::PadFit, dump::kPadCount> &fits)
{
    QStringList pads;
    for (const std::string_view name : dump::kPadsLeftToRight) {
        // The names come in instrument order, but fits is indexed by the dump's pad index, so each
        // name is mapped through PadIndex.
        const sounds::PadFit &fit = fits[At(dump::PadIndex(name))];
        if (fit.outcome == sounds::PadFit::Outcome::KindMissing || fit.outcome == sounds::PadFit::Outcome::NoDrum)
            pads << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral(" (")
                    + LeftAloneWords(fit) + QLatin1Char(')');
    }
    // With no pad left alone the suffix is empty, so the status line ends right after the count.
    return pads.isEmpty() ? QString() : QStringLiteral("; LEFT AS THEY ARE: ") + pads.join(QStringLiteral(", "));
}

// Returns the first reason a fit cannot start, or empty when it can. The order matters: the sysex
// and length checks run only once there is text and a setup, so SetupFits never sees kNoSetup.
QString Refusal(const Editor &editor, const SoundNames &names)
{
    const std::string &text = editor.dumpText();
    if (text.empty())
        return QStringLiteral("NO DUMP LOADED");
    if (names.isGeneralMidi())
        return QStringLiteral("CHOOSE A SAMPLER'S SOUNDS FIRST");
    if (editor.chosenSetup() == Editor::kNoSetup)
        return QStringLiteral("NO SETUP SHOWN");
    if (!dump::HasSysexStart(text))
        return QStringLiteral("NOT AN ASCII SYSEX FILE");
    if (!dump::HasHalvoroId(text))
        return QStringLiteral("NOT A HALVORO SYSEX");
    if (!dump::SetupFits(text, editor.chosenSetup()))
        return QStringLiteral("DUMP TOO SHORT");
    return {};
}

} // namespace

QString FitName(const SoundNames &names)
{
    return QStringLiteral("fit to ") + QString::fromStdString(names.title());
}

bool ProposeFit(Messages &messages, const Editor &editor, Comparison &comparison, const SoundNames &names)
{
    const QString refused = Refusal(editor, names);
    if (!refused.isEmpty()) {
        messages.setStatus(QStringLiteral("CANNOT FIT: ") + refused);
        return false;
    }
    const int setup = editor.chosenSetup();
    // The notes as recorded in the dump: the proposal is compared with the
    // dump, and Take records into it.
    std::string proposal = editor.dumpText();
    // Each pad's current note, read from its field in the chosen setup; the same array later tells
    // which proposals would change nothing.
    std::array<int, dump::kPadCount> notes{};
    for (int k = 0; k < dump::kPadCount; ++k)
        notes[At(k)] = SetupTable::noteOfField(dump::ReadField(proposal, dump::FieldPosition(setup, k)));
    // Dereferencing list() is sound here only because Refusal has already turned away General
    // MIDI, whose list is null.
    const std::array<sounds::PadFit, dump::kPadCount> fits = sounds::FitSetup(notes, *names.list());

    int changing = 0;
    for (int k = 0; k < dump::kPadCount; ++k) {
        const sounds::PadFit &fit = fits[At(k)];
        // Skips pads left alone, proposals without a note (negative) and notes the pad already
        // plays, so changing counts real edits only.
        if (fit.outcome != sounds::PadFit::Outcome::Changes || fit.proposed < 0 || fit.proposed == notes[At(k)])
            continue;
        // Spelt as a recording spells it, so taking it writes these very bytes.
        dump::ReplaceField(proposal, dump::FieldPosition(setup, k),
                           dump::NumberToHex(static_cast<std::int16_t>(fit.proposed)));
        ++changing;
    }
    const QString setupWords = QStringLiteral("SETUP ") + SetupNumberText(setup);
    // With every proposed note equal to the current one, changing stays 0 and no comparison is
    // shown; the pads left alone are still named.
    if (changing == 0) {
        messages.setStatus(QStringLiteral("NOTHING TO FIT: NO PAD OF ") + setupWords + QStringLiteral(" WOULD CHANGE")
                           + LeftAlone(fits));
        return false;
    }
    // This label is what EndFitOnOtherNames later compares against the newly chosen names.
    if (!comparison.compareWithText(FitName(names), std::move(proposal))) {
        messages.setStatus(QStringLiteral("CANNOT FIT: ") + comparison.line());
        return false;
    }
    // One changed pad reads "1 PAD OF SETUP …"; three read "3 PADS OF SETUP …", in both cases
    // followed by the pads left alone.
    messages.setStatus(QStringLiteral("FIT TO ") + QString::fromStdString(names.title()) + QStringLiteral(": ")
                       + (changing == 1 ? QStringLiteral("1 PAD OF ") + setupWords + QStringLiteral(" WOULD CHANGE")
                                        : QString::number(changing) + QStringLiteral(" PADS OF ") + setupWords
                                  + QStringLiteral(" WOULD CHANGE"))
                       + LeftAlone(fits));
    return true;
}

void EndFitOnOtherNames(Comparison &comparison, const SoundChoice &choice)
{
    // The comparison is the connection's context object, so the connection, and the reference the
    // lambda holds, end when the comparison is destroyed.
    QObject::connect(&choice, &SoundChoice::namesChanged, &comparison, [&comparison](const SoundNames &names) {
        // Only a text comparison labelled with another map's fit name is stopped; a file compared,
        // or the fit made for the names now chosen, stays.
        if (comparison.comparingText() && comparison.fileName() != FitName(names))
            comparison.stop();
    });
}

} // namespace editor
