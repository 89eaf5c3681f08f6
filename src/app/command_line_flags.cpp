/*
 * Keeps what belongs to a command-line flag together in one table entry: its spelling, help, error
 * wording, limits and the place its value goes. The shape of an entry decides which member of
 * FlagValue its store function reads, and store copies that member into the CommandLine. The store
 * functions check nothing themselves, so a value must have been matched against shape, range and
 * choices before store is called. A flag that isn't given leaves the CommandLine's own initialiser
 * in force.
 */
#include "app/command_line_flags.h"

#include "app/command_line.h"

namespace {

// A side of the window larger than this is a typo, not a screen.
constexpr double MaxWindowSide = 16384;

// The designated initialisers must follow the order in which CommandLineFlag declares its members,
// and a store lambda must capture nothing, or it would not convert to the plain function pointer.
// The member it reads has to match the shape: under Integer, value.number would still be 0. Text
// entries set no wants, because an empty text is reported through needs. With lowAllowed false the
// bound itself is refused: --exit-after 0 is out of range and 0.5 is in, while --frames 0 is in
// range and stays distinct from the default of -1.
constexpr CommandLineFlag Flags[] = {
    {.name = "--size",
     .shape = ValueShape::Size,
     .valueName = "WxH",
     .help = "size of the window, or of the screen a headless run lays its interface out on (default 540x960)",
     .needs = "a size such as 540x960",
     .wants = "a size such as 540x960",
     .range = {.low = 1, .high = MaxWindowSide},
     .store = [](CommandLine& line, const FlagValue& value) {
       // One argument fills both sides: 1280x720 stores 1280 here and 720 in the next line. The
       // range holds for each side separately, so 0x720 fails on its width alone.
       line.windowWidth = value.size.width;
       line.windowHeight = value.size.height;
     }},
    {.name = "--exit-after",
     .shape = ValueShape::Number,
     .valueName = "T",
     .help = "close the window after T seconds",
     .needs = "a number of seconds",
     .wants = "a number of seconds above 0",
     .range = {.low = 0, .lowAllowed = false},
     .store = [](CommandLine& line, const FlagValue& value) { line.exitAfter = value.number; }},
    {.name = "--screenshot",
     .shape = ValueShape::Text,
     .valueName = "FILE",
     .help = "write a PNG of the last frame at exit",
     .needs = "a file",
     .store = [](CommandLine& line, const FlagValue& value) { line.screenshot = value.text; }},
    {.name = "--ui-dump",
     .shape = ValueShape::Text,
     .valueName = "FILE",
     .help = "write the visible interface as JSON at exit: each element's path, screen rectangle, text, taps",
     .needs = "a file",
     .store = [](CommandLine& line, const FlagValue& value) { line.uiDump = value.text; }},
    {.name = "--scene-dump",
     .shape = ValueShape::Text,
     .valueName = "FILE",
     .help = "write the scene as JSON at exit: the run's taps by grade, and each shown box's top on the screen with its floor's texture tiling",
     .needs = "a file",
     .store = [](CommandLine& line, const FlagValue& value) { line.sceneDump = value.text; }},
    {.name = "--headless",
     .help = "run without a window: fixed frame time of 1/60 s, nothing drawn",
     .store = [](CommandLine& line, const FlagValue&) { line.headless = true; }},
    {.name = "--frames",
     .shape = ValueShape::Integer,
     .valueName = "N",
     .help = "run N frames of the game scene, then exit; in the window each is 1/60 s of game time, for repeatable pictures",
     .needs = "a number of frames",
     .wants = "a whole number of 0 or more",
     .range = {.low = 0},
     .store = [](CommandLine& line, const FlagValue& value) { line.frames = value.integer; }},
    {.name = "--draw-last",
     .shape = ValueShape::Integer,
     .valueName = "N",
     .help = "in the window with --frames, draw only the last N frames; those before play unseen (cheap pictures late in a session)",
     .needs = "a number of frames",
     .wants = "a whole number of 0 or more",
     .range = {.low = 0},
     .store = [](CommandLine& line, const FlagValue& value) { line.drawnFrames = value.integer; }},
    {.name = "--bot",
     .shape = ValueShape::Number,
     .valueName = "SIGMA",
     .help = "a bot plays, missing corners' centres by a normal spread of SIGMA (0 is perfect)",
     .needs = "a spread",
     .wants = "a spread of 0 or more",
     .range = {.low = 0},
     .store = [](CommandLine& line, const FlagValue& value) { line.botSigma = value.number; }},
    {.name = "--runs",
     .shape = ValueShape::Integer,
     .valueName = "N",
     .help = "with --bot: runs the bot plays (headless default 1; the window's bot then leaves the last post-game screen up)",
     .needs = "a number of runs",
     .wants = "a whole number of 1 or more",
     .range = {.low = 1},
     .store = [](CommandLine& line, const FlagValue& value) { line.runs = value.integer; }},
    {.name = "--bot-shop",
     .help = "with --bot: from the post-game screen the bot buys each character it can afford, in sale order, and wears it",
     .store = [](CommandLine& line, const FlagValue&) { line.botShop = true; }},
    {.name = "--bot-ads",
     .shape = ValueShape::Choice,
     .valueName = "MODE",
     .help = "with --bot: watch takes the revive and double-coins offers and watches each ad break to its end, skip "
             "takes them and closes each break at once (default: passes the offers by, watches the interval break)",
     .needs = "watch or skip",
     .wants = "watch or skip",
     .choices = "watch|skip",
     .store = [](CommandLine& line, const FlagValue& value) {
       // Any text but "watch" becomes Skip here, so this relies on choices having let through only
       // its two words; a third word added there needs its own case. Decline can't be asked for by
       // a word: it is what botAds keeps when the flag is absent.
       line.botAds = value.text == "watch" ? BotAdsPolicy::Watch : BotAdsPolicy::Skip;
     }},
    {.name = "--max-run-seconds",
     .shape = ValueShape::Number,
     .valueName = "T",
     .help = "with --headless --bot: simulated seconds after which the bot ends a run (default 600)",
     .needs = "a number of seconds",
     .wants = "a number of seconds above 0",
     .range = {.low = 0, .lowAllowed = false},
     .store = [](CommandLine& line, const FlagValue& value) { line.maxRunSeconds = value.number; }},
    {.name = "--replay",
     .shape = ValueShape::Text,
     .valueName = "FILE",
     .help = "play the run in a replay file (such as bestRun.json) again, saving nothing; with --headless print its run line and exit",
     .needs = "a replay file",
     .store = [](CommandLine& line, const FlagValue& value) { line.replayFile = value.text; }},
    {.name = "--data-dir",
     .shape = ValueShape::Text,
     .valueName = "DIR",
     .help = "where settings and saves live (default: $XDG_DATA_HOME/cornerline, else ~/.local/share/cornerline)",
     .needs = "a folder",
     .store = [](CommandLine& line, const FlagValue& value) { line.dataDir = value.text; }},
    {.name = "--seed",
     .shape = ValueShape::Seed,
     .valueName = "S",
     .help = "seed of the shared random generator, for repeatable runs",
     .needs = "a number",
     .wants = "a whole number of 0 or more",
     .store = [](CommandLine& line, const FlagValue& value) { line.seed = value.seed; }},
    {.name = "--help",
     .alias = "-h",
     .help = "print this list of flags and exit",
     .store = [](CommandLine& line, const FlagValue&) { line.help = true; }},
};

}  // namespace

// Joins the parts in a fixed order, name, value, then alias, so a flag with all three would read
// "--size WxH, -s".
std::string CommandLineFlag::Spelling() const {
  std::string spelling(name);
  // The space is added only together with a value name, so a flag that stands alone, such as
  // --headless, gets no trailing blank.
  if (!valueName.empty()) spelling.append(" ").append(valueName);
  if (!alias.empty()) spelling.append(", ").append(alias);
  return spelling;
}

// The span points into the constexpr table, which lasts as long as the program, so callers may
// keep it. Its length follows the array, so a new entry needs no count changed.
std::span<const CommandLineFlag> CommandLineFlags() { return Flags; }
