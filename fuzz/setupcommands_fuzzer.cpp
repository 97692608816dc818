// Showing and recording setups on arbitrary dump texts with arbitrary pad
// selections. The end of the input drives the commands; the rest is the text.

// lib
#include "dump/dumptext.h"
#include "dump/hextonumber.h"
#include "dump/numbertohex.h"
#include "editor/editor.h"
#include "fuzz/fuzzcheck.h"
#include "tests/support/recordingbox.h"

// Std
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Fuzz
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using editor::Editor;

struct Snapshot
{
    std::string text;
    std::array<int, dump::kPadCount> pads{};
    int chosen = Editor::kNoSetup;
    QString status;
    std::size_t boxes = 0;

    bool operator==(const Snapshot &other) const
    {
        return text == other.text && pads == other.pads && chosen == other.chosen && status == other.status
            && boxes == other.boxes;
    }
};

Snapshot Take(const Editor &editor, const testsupport::RecordingBox &box)
{
    Snapshot s;
    s.text = editor.dumpText();
    for (int k = 0; k < dump::kPadCount; ++k)
        s.pads[static_cast<std::size_t>(k)] = editor.padSelection(k);
    s.chosen = editor.chosenSetup();
    s.status = editor.messages().status();
    s.boxes = box.shown.size();
    return s;
}

bool IsSetup(int index)
{
    return index >= 0 && index < dump::kSetupCount;
}

// Biased so most indexes name a setup and a few lie just outside.
int ConsumeIndex(FuzzedDataProvider &fdp)
{
    return fdp.ConsumeIntegralInRange<int>(-2, 17);
}

void Show(Editor &editor, testsupport::RecordingBox &box, int index)
{
    const Snapshot before = Take(editor, box);
    editor.showSetup(index);
    const Snapshot after = Take(editor, box);
    FUZZ_CHECK(after.text == before.text);
    FUZZ_CHECK(after.status == before.status);
    if (!IsSetup(index)) {
        FUZZ_CHECK(after == before);
        return;
    }
    FUZZ_CHECK(after.chosen == index);

    // Each pad shows what its field holds: a bad field one box and note 0,
    // 80-FF no entry.
    testsupport::RecordingBox expectedBoxes;
    for (int k = 0; k < dump::kPadCount; ++k) {
        const std::string field = dump::ReadField(before.text, dump::FieldPosition(index, k));
        const int value = dump::HexToNumber(field, expectedBoxes).value_or(0);
        FUZZ_CHECK(after.pads[static_cast<std::size_t>(k)] == (value <= 127 ? value : Editor::kNoSelection));
    }
    FUZZ_CHECK(after.boxes - before.boxes == expectedBoxes.shown.size());
    for (std::size_t i = 0; i < expectedBoxes.shown.size(); ++i)
        FUZZ_CHECK(box.shown[before.boxes + i] == expectedBoxes.shown[i]);
}

void Record(Editor &editor, testsupport::RecordingBox &box, int index)
{
    const Snapshot before = Take(editor, box);
    editor.recordSetup(index);
    const Snapshot after = Take(editor, box);
    FUZZ_CHECK(after.text.size() == before.text.size());
    FUZZ_CHECK(after.pads == before.pads && after.chosen == before.chosen && after.boxes == before.boxes);
    if (!IsSetup(index)) {
        FUZZ_CHECK(after == before);
        return;
    }
    if (!dump::SetupFits(before.text, index)) {
        // Refused: not one character changes, and the status line says so.
        FUZZ_CHECK(after.text == before.text);
        FUZZ_CHECK(after.status.startsWith(QStringLiteral("CANNOT RECORD SETUP ")));
        return;
    }
    FUZZ_CHECK(after.status == QStringLiteral("RECORDED SETUP ") + editor::SetupNumberText(index));

    // Only the setup's own fields change, each to its pad's note (as much of
    // it as fits); a pad with no entry keeps its field.
    std::string expected = before.text;
    for (int k = 0; k < dump::kPadCount; ++k) {
        const int entry = before.pads[static_cast<std::size_t>(k)];
        if (entry == Editor::kNoSelection)
            continue;
        const auto start = static_cast<std::size_t>(dump::FieldPosition(index, k)) - 1;
        const std::string hex = dump::NumberToHex(static_cast<std::int16_t>(entry));
        for (std::size_t i = 0; i < 2 && start + i < expected.size(); ++i)
            expected[start + i] = hex[i];
    }
    FUZZ_CHECK(after.text == expected);

    // Showing the setup again gives back every note chosen whose field lies
    // wholly inside the text.
    Show(editor, box, index);
    for (int k = 0; k < dump::kPadCount; ++k) {
        const int entry = before.pads[static_cast<std::size_t>(k)];
        const auto end = static_cast<std::size_t>(dump::FieldPosition(index, k)) + 1;
        if (entry != Editor::kNoSelection && end <= after.text.size())
            FUZZ_CHECK(editor.padSelection(k) == entry);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const int commands = fdp.ConsumeIntegralInRange<int>(1, 24);
    std::array<std::uint8_t, 3 * 24> script{};
    const std::size_t scriptSize = std::min(fdp.remaining_bytes(), script.size());
    for (std::size_t i = 0; i < scriptSize; ++i)
        script[i] = fdp.ConsumeIntegral<std::uint8_t>();
    const std::string text = fdp.ConsumeRemainingBytesAsString();

    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor(messages, box);
    editor.setDumpText(text);

    FuzzedDataProvider commandsFdp(script.data(), scriptSize);
    for (int c = 0; c < commands; ++c) {
        switch (commandsFdp.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            Show(editor, box, ConsumeIndex(commandsFdp));
            break;
        case 1:
            Record(editor, box, ConsumeIndex(commandsFdp));
            break;
        case 2: {
            // Any entry number the window could report, and some it could not.
            const int pad = commandsFdp.ConsumeIntegralInRange<int>(-1, dump::kPadCount);
            const int entry = commandsFdp.ConsumeIntegralInRange<int>(-2, 255);
            editor.setPadSelection(pad, entry);
            if (pad >= 0 && pad < dump::kPadCount)
                FUZZ_CHECK(editor.padSelection(pad) == (entry >= 0 && entry <= 127 ? entry : Editor::kNoSelection));
            break;
        }
        default:
            // Every pad at once, as after a user went through all selectors.
            for (int k = 0; k < dump::kPadCount; ++k)
                editor.setPadSelection(k, (k * 37 + c * 11) % 128);
            break;
        }
        FUZZ_CHECK(editor.dumpText().size() == text.size());
    }
    // Then every setup in turn, recording whatever the pads hold by now.
    for (int index = 0; index < dump::kSetupCount; ++index) {
        Record(editor, box, index);
        Show(editor, box, index);
    }
    FUZZ_CHECK(editor.dumpText().size() == text.size());
    return 0;
}
