#!/usr/bin/python3
"""What Orca presents of Velkaro: the program driven by keys alone, with
Orca's own log as the judge of what a person using it hears.

Runs in the session tests/ui/with-orca makes, which names Orca's log in
ORCA_DEBUG_LOG:
    with-orca /usr/bin/python3 orca_test.py VELKARO WRITE_FIXTURE_DUMP FIXTURE_NOTES

It starts the program in a folder holding the fixture dump, a second dump
that differs from it in one pad and a subfolder, with MIDI ports remembered
from a run before, and checks, each step bounded in time:
  - the window's title as the program starts, then Quit with the focus;
  - a refused save, said twice for two presses;
  - Tab through the file panel, every list with its value, the file list
    with its name and the file under the cursor, the arrow keys moving it,
    that file chosen, and Load with its outcome said once, and none of the
    messages before it;
  - the rest of the Tab order around to Quit, every control with its words,
    each pad with its note, each list of the MIDI strip with its port or
    channel; on the way a save refused in the name box, and the arrow keys
    choosing another channel in the closed list, each new one said;
  - the overview, announced as a window, and its Tab order: Compare with and
    the arrow keys choosing the second dump there, each file said, Take
    setup, Take pad, the table with the cell that differs and what it says,
    Export chart;
  - the hits window (Hit log, Alt+G), announced as a window, and its Tab
    order: the flags' four settings each by its whole name with its value,
    the table of hits, the 24 pads' figures in the order the rows show them
    (T, E, C, F, L, R), each a chart named by its figures in words, Clear
    and Save log, around to the first setting; Save log's outcome said
    where the focus is. No notes are fed (the session has no MIDI), so the
    figures say "no hits" and no hit is flagged;
  - the dialog that adds a sound map (Browse, Alt+B), announced as a dialog
    with the focus in its filter box, a filter typed, the list with the one
    of Ardour's devices it lets through and the file that names its notes,
    From a file, OK and Cancel, and Escape back to the main window;
  - the help window, announced as a window.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

STEP_SECONDS = 30
START_SECONDS = 60

SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*)'\s*\{'established'")
BRAILLE = re.compile(r" - BRAILLE LINE:  '(.*)'$")
# Text new in the object Orca is on, and Orca taking it as to be spoken.
INSERTED = re.compile(r" - OBJECT EVENT: object:text-changed:insert \(\d+, \d+, (.*)\)$")
SPEAKS_INSERTED = " - DEFAULT: Insertion is also selected"

# Remembered from a run before, so the MIDI lists show them at start.
PORTS = {"input": "halvoro:out", "output": "halvoro:in", "play": "synth:in"}


class Failure(Exception):
    pass


class OrcaLog:
    """What Orca presented, read from its debug log as it grows: a list of
    ("speech", text) and ("braille", text). Orca also speaks the keys pressed
    (key echo); those utterances end in a blank and are left out.

    A closed list's new entry reaches Orca as text inserted into the list,
    which Orca speaks through a path that, with speech off (with-orca), stops
    before it logs the words: there Orca's log line saying that it speaks the
    insertion stands for the words, and the text inserted is taken as said."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.presented = []
        self.inserted = None

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace", newline="") as log:
                log.seek(self.offset)
                text = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        lines = (self.partial + text).replace("\r", "").split("\n")
        self.partial = lines.pop()
        for line in lines:
            spoken = SPEECH.search(line)
            if spoken and not spoken.group(1).endswith(" "):
                self.presented.append(("speech", spoken.group(1)))
                continue
            shown = BRAILLE.search(line)
            if shown:
                self.presented.append(("braille", shown.group(1)))
                continue
            inserted = INSERTED.search(line)
            if inserted:
                self.inserted = inserted.group(1)
            elif SPEAKS_INSERTED in line and self.inserted is not None:
                self.presented.append(("speech", self.inserted))
                self.inserted = None

    def mark(self):
        self.read()
        return len(self.presented)

    def find(self, start, wanted):
        """Where the wanted items were presented in order from start on
        (others may come between them), or None while they have not all come."""
        places = []
        at = start
        for item in wanted:
            while at < len(self.presented) and self.presented[at] != item:
                at += 1
            if at == len(self.presented):
                return None
            places.append(at)
            at += 1
        return places

    def wait_for(self, start, wanted, seconds, what):
        deadline = time.monotonic() + seconds
        while True:
            self.read()
            places = self.find(start, wanted)
            if places is not None:
                return places
            if time.monotonic() > deadline:
                raise Failure("%s: not presented within %d s:\n%s\nwhat Orca presented since:\n%s" % (
                    what, seconds, show(wanted), show(self.presented[start:])))
            time.sleep(0.1)


def show(items):
    return "\n".join("    %-7s %r" % item for item in items) or "    (nothing)"


def speech(*texts):
    return [("speech", text) for text in texts]


def braille(text):
    return [("braille", "Velkaro application Velkaro, Halvoro editor frame " + text)]


def hits_braille(text):
    return [("braille", "Velkaro application Velkaro hit log frame " + text)]


def dialog_braille(text):
    return [("braille", "Velkaro application Add a sound map dialog " + text)]


def overview_braille(text):
    return [("braille", "Velkaro application Velkaro overview frame " + text)]


def notification(message):
    return speech("notification.", message + ".") + [("braille", message)]


def tab_stops(notes):
    """Every control of the main window in Tab order after Files, with the
    words Orca says of it when Tab reaches it (a dump loaded, setup 1 shown)."""
    stops = [
        ("Load", speech("Load push button.", "Loads the dump named in the file name box.")),
        ("Save", speech("Save push button.", "Saves the dump to the file named in the file name box.")),
        ("Help", speech("Help push button.", "Opens the help window.")),
        # Entering the group, its name; then each radio button and its state.
        ("Setup 1", speech("Setups panel.", "Setup 1.", "selected radio button")),
    ]
    for setup in range(2, 17):
        stops.append(("Setup %d" % setup, speech("Setup %d." % setup, "not selected radio button")))
    for colour in ["Red", "Dark grey", "Light grey", "Pale yellow", "Peach", "Brown", "Deep orange", "Blue"]:
        stops.append((colour, speech("%s push button." % colour, "Colour the drum %s." % colour.lower())))
    stops.append(("File name", speech(
        "File name text.", "Load reads and Save writes this file in the folder of the file list.")))
    for pad, note in notes:
        # Shown in braille in one line; said as name and role, then the note.
        stops.append(("Pad " + pad, braille("Pad %s %s combo box" % (pad, note))
                      + speech("Pad %s combo box." % pad, note + ".")))
    for setup in range(1, 17):
        stops.append(("Record into setup %d" % setup, speech(
            "Record into setup %d push button." % setup,
            "Writes the notes on the pads into setup %d at once; there is no undo." % setup)))
    # Each list by its caption, with the port or channel it shows.
    stops += [
        ("MIDI in", braille("MIDI in: %s combo box" % PORTS["input"])
         + speech("MIDI in: combo box.", PORTS["input"] + ".")),
        ("Receive", speech("Receive dump check box not checked.",
                           "Wait for the dump from the chosen input; press again or Escape to stop.")),
        ("MIDI out", braille("MIDI out: %s combo box" % PORTS["output"])
         + speech("MIDI out: combo box.", PORTS["output"] + ".")),
        ("Send", speech("Send dump push button.", "Send the dump to the chosen output.")),
        ("Listen", speech("Listen to the pads check box not checked.")),
        ("Play to", braille("Play to: %s combo box" % PORTS["play"])
         + speech("Play to: combo box.", PORTS["play"] + ".", "Where the note chosen on a pad is played.")),
        ("Channel", braille("Channel: 10 combo box")
         + speech("Channel: combo box.", "10.", "Drums are usually on channel 10.")),
        ("Hit log", speech("Hit log push button.",
                           "Opens the hits window: every pad struck, double triggers and crosstalk flagged.")),
        ("Learn", speech("Learn a note check box not checked.",
                         "The next note from MIDI in becomes the note of the pad selector in focus.")),
        # The sounds row: the sampler's map, General MIDI with none added.
        ("Sounds", braille("Sounds: General MIDI combo box")
         + speech("Sounds: combo box.", "General MIDI.",
                  "The sampler whose sound names the pads show; General MIDI names them by default.")),
        ("Browse", speech("Add a sound map push button.",
                          "Reads a sampler's map from a file or from Ardour's patch folders and names the pads by it.")),
        ("Fit setup", speech("Fit setup to the map push button.",
                             "Proposes for each pad of the shown setup the map's note for the same kind of drum, "
                             "shown in the overview; nothing changes until it is taken.")),
        ("Overview", speech("Overview push button.", "Opens the overview of all setups.")),
        ("Quit, once around", speech("Quit push button.", "Ends the program at once; nothing is saved.")),
    ]
    return stops


def overview_stops(compared, cell, differs):
    """The overview's controls in Tab order from Compare with on, once a dump
    is compared, with the words Orca says of each when Tab reaches it. The
    table's stop is followed by moves in the table (table_moves)."""
    return [
        ("Take setup", speech("Take setup push button.", "Records the 24 notes of the current row's setup from "
                              "the file compared with; Save writes them.")),
        ("Take pad", speech("Take pad push button.",
                            "Records the current cell's note from the file compared with; Save writes it.")),
        # The table's name, then the row of the cell under the cursor.
        ("the table", speech("Pad notes of all setups.", "%s, %s." % (cell, differs))),
        ("Export chart", speech("Export chart push button.",
                                "Writes a printable PDF page and a CSV table of all setups beside the dump.")),
        ("Export note names", speech("Export note names push button.",
                                     "Saves the notes of the setups, named after their pads and drums, for the piano "
                                     "roll of a DAW: a MIDI Name Document of all setups, or Reaper note names of the "
                                     "current row's setup.")),
        ("Hit log, from the overview", speech("Hit log push button.", "Opens the hits window: every pad struck, "
                                              "double triggers and crosstalk flagged.")),
        # Around to the start of the window.
        ("Compare with, comparing", overview_braille("Compare with: %s combo box" % compared)
         + speech("Compare with: combo box.", compared + ".")),
    ]


def table_moves(cell, differs):
    """Along the row and back: each cell alone, under its pad's header."""
    return [
        ("the next cell", "Right", speech("Pad T2 column header Setup 1, pad T2, 41 / F3 / Low Floor Tom.")),
        ("the cell that differs", "Left", speech("Pad T1 column header %s, %s." % (cell, differs))),
    ]


# The pads' families in the order the overview's columns and the hits
# window's rows of figures run.
FAMILIES = "TECFLR"

# A device of Ardour's (package ardour-data) the sound map dialog's filter
# narrows its list to, with the words its entry is said with.
ARDOUR_FILE = "Korg_Volca_Beats.midnam"
ARDOUR_LIST = ("Korg Volca Beats: Notes", "10 notes named in " + ARDOUR_FILE)


def hits_stops(pads):
    """The hits window's controls in Tab order after the first setting, with
    the words Orca says of each, around to the first setting again. Each
    setting by its whole name, the caption "at most" alone being no name."""
    settings = [
        ("Double trigger within", "40 ms", "Milliseconds after a hit in which the same note again may be a double."),
        ("Double trigger at most", "50 %", "Percent of the hit before: a softer repeat is flagged DOUBLE?"),
        ("Crosstalk within", "5 ms", "Milliseconds after a hit in which another pad's note may be crosstalk."),
        ("Crosstalk at most", "30 %", "Percent of that hit's velocity: a softer note is flagged CROSSTALK?"),
    ]

    def setting(name, value, description):
        return (name, hits_braille("%s %s $l" % (name, value))
                + speech("%s %s spin button." % (name, value), description))

    stops = [setting(*each) for each in settings[1:]]
    stops.append(("the table of hits", hits_braille("Hits table") + speech(
        "Hits.", "table with 0 rows 6 columns.", "One row for each note struck: milliseconds since the first, pads, "
        "note, velocity, milliseconds since the same note, and a flag.")))
    for number, pad in enumerate(sorted(pads, key=lambda pad: (FAMILIES.index(pad[0]), int(pad[1:])))):
        # The group's name as the focus enters it; each pad a chart.
        said = speech("%s: no hits chart." % pad)
        if number == 0:
            said = speech("Pads' figures panel.") + said
        stops.append(("Figures of " + pad, hits_braille("Pads' figures panel %s: no hits chart" % pad) + said))
    stops += [
        ("Clear", speech("Clear push button.", "Empties the log and every pad's figures.")),
        ("Save log", speech("Save log push button.", "Writes the log as a CSV table beside the dump.")),
        setting(*settings[0]),
    ]
    return stops


def dialog_stops():
    """The sound map dialog's controls in Tab order after its list (Back to
    Ardour's devices is hidden while they are shown)."""
    return [
        ("From a file", dialog_braille("From a file push button") + speech(
            "From a file push button.", "Reads a sampler's sound map from a file: a MIDI Name Document, a Hydrogen "
            "kit, a DrumGizmo MIDI map or Reaper note names.")),
        ("OK", dialog_braille("OK push button")
         + speech("OK push button.", "Adds the list chosen and names the pads by it.")),
        ("Cancel", dialog_braille("Cancel push button")
         + speech("Cancel push button.", "Closes without adding a sound map.")),
    ]


class Session:
    def __init__(self, log):
        self.log = log
        # Checks of what a step said in all, done once the next step has
        # been heard and the step can say nothing more.
        self.pending = None

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "100"] + list(names), check=True, timeout=20)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "100", text], check=True, timeout=20)

    def step(self, what, wanted, press=(), seconds=STEP_SECONDS, said_times=None, never=()):
        """Presses the keys, then waits until Orca has presented what is wanted.
        said_times: {text: n}, each text spoken exactly n times by this step;
        never: texts this step must not speak."""
        start = self.log.mark()
        if press:
            self.keys(*press)
        places = self.log.wait_for(start, wanted, seconds, what)
        self.settle(places[0])
        if said_times or never:
            self.pending = (what, start, said_times or {}, never)
        return places

    def settle(self, end):
        if not self.pending:
            return
        what, start, said_times, never = self.pending
        self.pending = None
        said = [text for kind, text in self.log.presented[start:end] if kind == "speech"]
        for text, times in said_times.items():
            if said.count(text) != times:
                raise Failure("%s: %r spoken %d times, not %d:\n%s" % (
                    what, text, said.count(text), times, show(self.log.presented[start:end])))
        for text in never:
            if any(text in spoken for spoken in said):
                raise Failure("%s: %r spoken:\n%s" % (what, text, show(self.log.presented[start:end])))


def fixture_notes(tool):
    lines = subprocess.run([tool, "1"], check=True, capture_output=True, text=True, timeout=20).stdout
    return [tuple(line.split("\t", 1)) for line in lines.splitlines()]


def write_dumps(write_fixture_dump, dumps):
    """The fixture dump as kit.txt, and later.txt: the same but for pad T1 of
    setup 1, the overview's first cell, which holds note 38 there."""
    os.makedirs(os.path.join(dumps, "backups"))
    kit = os.path.join(dumps, "kit.txt")
    subprocess.run([write_fixture_dump, kit], check=True, timeout=20)
    with open(kit, newline="") as dump:
        text = dump.read()
    # Byte 11 is the first pad's note in setup 1, each byte two digits and a blank.
    if text[33:35] != "23":
        raise Failure("the fixture dump no longer gives pad T1 of setup 1 note 35: %r" % text[:40])
    with open(os.path.join(dumps, "later.txt"), "w", newline="") as dump:
        dump.write(text[:33] + "26" + text[35:])


def remember_ports():
    """Ports chosen in a run of an older version, in the settings file of the
    session's own home where it kept them ("Unknown Organization"): the
    program carries them over to its own folder on its first start."""
    folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "Unknown Organization")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Velkaro.conf"), "w") as settings:
        settings.write("[midi]\n" + "".join("%sApi=ALSA\n%sPort=%s\n" % (key, key, port)
                                              for key, port in PORTS.items()))


def run(velkaro, write_fixture_dump, notes_tool, folder):
    dumps = os.path.join(folder, "dumps")
    write_dumps(write_fixture_dump, dumps)
    remember_ports()
    notes = fixture_notes(notes_tool)
    if len(notes) != 24:
        raise Failure("expected the notes of 24 pads, got %r" % notes)

    log = OrcaLog(os.environ["ORCA_DEBUG_LOG"])
    session = Session(log)
    start = log.mark()
    with open(os.path.join(folder, "velkaro.log"), "w") as output:
        program = subprocess.Popen([velkaro], cwd=dumps, stdout=output, stderr=subprocess.STDOUT)
    try:
        # The window's title as it opens, then the control with the focus.
        log.wait_for(start, speech("Velkaro, Halvoro editor frame."), START_SECONDS, "the window at start")
        session.step("Quit at start", speech("Quit push button.", "Ends the program at once; nothing is saved."),
                     seconds=START_SECONDS)

        # The same refusal twice is two outcomes, each said where the focus is.
        refusal = "NOTHING TO SAVE: NO DUMP LOADED."
        session.step("Save with no dump", notification(refusal[:-1]), press=["alt+s"])
        session.step("Save with no dump, again", notification(refusal[:-1]), press=["alt+s"],
                     said_times={refusal: 1})

        # The drive list with its drive, said without a full stop.
        session.step("Drive", braille("Drive / combo box") + speech(
            "Drive combo box.", "/", "The drive whose folders the folder list shows."), press=["Tab"])
        session.step("Folders", speech("Folders tree.", "Enter or a double-click opens a folder and lists its files."),
                     press=["Tab"])
        # The list's name, then the file under the cursor; the arrow keys
        # move the cursor, each file said.
        session.step("Files", braille("Files kit.txt list kit.txt list item")
                     + speech("Files.", "List with 2 items.", "kit.txt."), press=["Tab"])
        for key, name in [("Down", "later.txt"), ("Up", "kit.txt")]:
            session.step("Files, " + name, braille("Files %s list %s list item" % (name, name))
                         + speech(name + "."), press=[key])

        # Space chooses the file for the name box; Load tells its outcome
        # once, none of the messages the lines show on the way.
        session.keys("space")
        session.step("Load", notification("Sysex Loaded And Verified"), press=["alt+l"],
                     said_times={"Sysex Loaded And Verified.": 1}, never=["File Loading", "Sysex Loaded."])

        for name, wanted in tab_stops(notes):
            session.step(name, wanted, press=["Tab"])
            if name == "File name":
                # A name that is a folder's: the save is refused, and said.
                session.keys("ctrl+a")
                session.type("backups")
                session.step("Save to a folder's name", notification("SAVE FAILED: NAME IS A FOLDER"),
                             press=["alt+s"], said_times={"SAVE FAILED: NAME IS A FOLDER.": 1})
            if name == "Channel":
                # The arrow keys in the closed list: each new channel said.
                for key, channel in [("Down", "11"), ("Up", "10")]:
                    session.step("Channel " + channel, braille("Channel: %s combo box" % channel)
                                 + speech(channel), press=[key])

        # The overview, a window with its title, opens on the table.
        session.step("Overview", speech("Velkaro overview frame."), press=["alt+o"])
        session.step("Compare with", overview_braille("Compare with: Nothing combo box")
                     + speech("Compare with: combo box.", "Nothing.",
                              "Marks every pad whose note differs from the dump file chosen; nothing held changes."),
                     press=["shift+Tab"])
        # The arrow keys in the closed list compare with each file in turn.
        for compared in ["kit.txt", "later.txt"]:
            session.step("Compare with " + compared,
                         overview_braille("Compare with: %s combo box" % compared) + speech(compared), press=["Down"])
        cell = "Setup 1, pad T1, 35 / B2 / Acoustic Bass"
        differs = "differs from later.txt: 38 / D3 / Acoustic Snare"
        for name, wanted in overview_stops("later.txt", cell, differs):
            session.step(name, wanted, press=["Tab"])
            if name == "the table":
                for move, key, said in table_moves(cell, differs):
                    session.step(move, said, press=[key])
        session.step("Back from the overview", speech("Velkaro, Halvoro editor frame."), press=["Escape"])

        # The hits window, a window with its title, opens on its first
        # setting; Tab goes round its controls.
        session.step("Hit log", speech("Velkaro hit log frame.") + hits_braille("Double trigger within 40 ms $l"),
                     press=["alt+g"])
        for name, wanted in hits_stops([pad for pad, _ in notes]):
            session.step(name, wanted, press=["Tab"])
        # Save log's outcome is said where the focus is, once. The log is
        # named after the file the name box names, still the folder's name
        # typed there above.
        saved = "HIT LOG SAVED: " + os.path.join(dumps, "backups-hits.csv")
        session.step("Save log", notification(saved), press=["alt+l"], said_times={saved + ".": 1})
        session.step("Back from the hits window", speech("Velkaro, Halvoro editor frame."), press=["alt+F4"])

        # The dialog that adds a sound map opens on its filter box, nothing
        # else said with its title; the list is said with the one entry the
        # filter lets through, however soon Tab comes after the devices are read.
        if not os.path.exists(os.path.join("/usr/share/ardour7/patchfiles", ARDOUR_FILE)):
            raise Failure("Ardour's %s is missing: install ardour-data" % ARDOUR_FILE)
        session.step("Browse", speech("Add a sound map dialog.", "Filter: text.", "Shows only the lists whose titles "
                                      "hold every word typed; Down moves in the list."), press=["alt+b"])
        session.type("volca")
        session.step("the list of Ardour's devices",
                     speech("Ardour's devices:") + speech(*(words + "." for words in ARDOUR_LIST)), press=["Tab"])
        for name, wanted in dialog_stops():
            session.step(name, wanted, press=["Tab"])
        session.step("Back from the dialog", speech("Velkaro, Halvoro editor frame."), press=["Escape"])
        session.step("Help", speech("Velkaro help frame."), press=["alt+h"])
    finally:
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait(timeout=10)


def main():
    if len(sys.argv) != 4 or "ORCA_DEBUG_LOG" not in os.environ:
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as folder:
        try:
            run(*[os.path.abspath(tool) for tool in sys.argv[1:]], folder)
        except Failure as failure:
            print("FAIL: %s" % failure)
            with open(os.path.join(folder, "velkaro.log")) as output:
                print("The program's output:\n" + output.read())
            return 1
    print("PASS: Orca presented every step as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
