/*
 * Turns the words of the command line into an Options value, or into one line saying what is wrong
 * with them. ParseOptions walks the words once, each branch taking its own value, and then checks
 * the combinations that depend on more than one option. WithoutUnknownOptions can thin the words
 * out beforehand, and decides by kOptionNames what counts as known; that table, the branches of
 * ParseOptions and the text of UsageText are separate lists, so a new option has to be entered in
 * all three.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/services/games.h"

namespace {

// Beyond this a frame (and the crash picture made from it) would not fit in memory or in SDL.
constexpr int kMostPixelsASide = 8192;
// The help's descriptions start in the one column and fit within the other.
constexpr size_t kHelpIndent = 20;
constexpr size_t kHelpWidth = 90;
// A bot slower than this would not be playing at all.
constexpr long kSlowestReactionMs = 5000;

// Every option ParseOptions knows, as --help lists them.
constexpr std::string_view kOptionNames[] = {"--help",
                                             "-h",
                                             "--headless",
                                             "--seed",
                                             "--data-dir",
                                             "--frames",
                                             "--window",
                                             "--screenshot",
                                             "--record",
                                             "--replay",
                                             "--report",
                                             "--report-every",
                                             "--autoplay",
                                             "--runs",
                                             "--autoplay-miss",
                                             "--autoplay-reaction",
                                             "--scene",
                                             "--stage",
                                             "--ads",
                                             "--no-vsync",
                                             "--draw-whole",
                                             "--stats",
                                             "--deliver-reminders",
                                             "--install-reminders",
                                             "--uninstall-reminders",
                                             "--leaderboard",
                                             "--player-name"};

// Succeeds only when the whole text is the number: from_chars reads 60 from "60x" but stops at the
// x, so ptr is not end. It skips no leading spaces, takes no plus sign, and reports a value too
// large for T through ec. After a failure out may already have been written, as with "60x", so
// callers must not use it then.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The names as words of the help, wrapped under its descriptions.
std::string StageList(const std::vector<std::string_view>& stages) {
  // The first line starts 35 characters wide (20 of indent, 15 of words), so a name of 54 still
  // fits after its space, 35 + 1 + 54 = 90, and one of 55 wraps.
  std::string text, line = std::string(kHelpIndent, ' ') + "NAME is one of:";
  for (std::string_view name : stages) {
    if (line.size() + 1 + name.size() > kHelpWidth) {
      text += line + "\n";
      // The name that did not fit opens the new line without a further space, which keeps it in
      // the description column. A name longer than 70 still gets a line, which then runs past the
      // width.
      line = std::string(kHelpIndent, ' ') + std::string(name);
    } else {
      line += " " + std::string(name);
    }
  }
  // The line being filled has not been added to text yet. With no stages this is just the heading.
  return text + line + "\n";
}

}  // namespace

// The stage names are spliced in right after the entry for --stage, whose description they
// continue. Defaults quoted in the text, such as 540x960, are typed out here and must be changed
// together with the ones in Options.
std::string UsageText(const std::vector<std::string_view>& stages) {
  return std::string(
             "Usage: sumfall [options]\n"
             "  --help            show this text\n"
             "  --headless        run without a window\n"
             "  --seed N          seed the random source (a run's seed is in the log)\n"
             "  --data-dir DIR    keep saves and the log in DIR instead of ~/.local/share/sumfall\n"
             "  --frames N        run N frames of 1/60 s each, then exit\n"
             "  --window WxH      the window's size in pixels (default 540x960)\n"
             "  --screenshot FILE write the last drawn frame as PNG when the game exits\n"
             "  --record FILE     write every touch of the session to FILE\n"
             "  --replay FILE     play the touches of FILE instead of the mouse (fixed 1/60 s frames)\n"
             "  --report FILE     at exit, write what is on screen: gates, ship, texts, buttons, state\n"
             "  --report-every N  with --report: also after every N frames, into FILE with the\n"
             "                    frame count before its extension (report-60.txt)\n"
             "  --autoplay        let the bot play, by touches, as a player would\n"
             "  --runs N          with --autoplay: retry until N runs have ended, print a line for each\n"
             "  --autoplay-miss N with --autoplay: the bot flies into a wrong box at row N of each run\n"
             "  --autoplay-reaction MS\n"
             "                    with --autoplay: the bot acts on what the screen showed MS milliseconds\n"
             "                    before (default 250, a person's; 0 for a player who never hesitates)\n"
             "  --scene NAME      open the scene NAME (MainMenu or MainGame) instead of the menu\n"
             "  --stage NAME      after the first frame, hold the generation, place the ship and bring\n"
             "                    NAME into view in the game scene (the README says what each shows)\n") +
         StageList(stages) +
         "  --ads none|house  where rewarded videos come from: none fills no request, the house\n"
         "                    shows its sponsor card (default; also SUMFALL_ADS)\n"
         "  --no-vsync        do not wait for the display, nor hold the frame rate\n"
         "  --draw-whole      draw every frame whole, not only what changed over the frame before\n"
         "                    (for a display driver that cannot keep a frame, or to compare)\n"
         "  --stats           print frame rate, draw calls, start-up time and memory at exit\n"
         "  --deliver-reminders    show the comeback reminders that are due, then exit\n"
         "  --install-reminders    add a systemd user timer that shows them every 15 minutes\n"
         "                         (with the --data-dir given here, if any)\n"
         "  --uninstall-reminders  disable and remove that timer\n"
         "  --leaderboard redis://HOST:PORT\n"
         "                    share the leaderboard on that Redis server instead of keeping it in\n"
         "                    the data folder (or set SUMFALL_LEADERBOARD)\n"
         "  --player-name NAME the name your scores go by (or set SUMFALL_PLAYER_NAME; default: your\n"
         "                    login name)\n";
}

// Matches the whole name, dashes included, so "seed" and "--seed=7" are both unknown.
bool IsOptionName(std::string_view name) {
  return std::find(std::begin(kOptionNames), std::end(kOptionNames), name) != std::end(kOptionNames);
}

// For example, "--foo bar --seed 7" keeps "--seed 7" and adds only "--foo" to ignored; "bar" is
// dropped without being listed. The order of what is kept does not change, so each known option
// still stands before its value.
std::vector<std::string> WithoutUnknownOptions(const std::vector<std::string>& args,
                                               std::vector<std::string>& ignored) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < args.size(); ++i) {
    // Words without "--" in front are kept as they are: they may be the value of a known option,
    // and a stray one is left for ParseOptions to refuse.
    if (args[i].rfind("--", 0) != 0 || IsOptionName(args[i])) {
      kept.push_back(args[i]);
      continue;
    }
    ignored.push_back(args[i]);
    // Skips at most one word, and not one that starts with "--", so in "--foo --seed 7" the seed
    // survives.
    if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) ++i;
  }
  return kept;
}

// Options are read from left to right, and a repeated one overwrites the earlier value: "--seed 1
// --seed 2" leaves 2. The first fault ends the parse, so error names that one alone and the
// half-filled Options is discarded.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error,
                                    const std::vector<std::string_view>& stages) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    // The reference stays on the option's own name even after value() has moved i on, so later
    // tests and messages can still use it.
    const std::string& a = args[i];
    // An option's value is never another option: "--record --stats" would name a file "--stats".
    auto value = [&](const char* what) -> const std::string* {
      // Only a double dash marks an option here, so "-5" passes as a value and is left to the
      // check of each branch.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 1].empty()) {
        error = a + " needs " + what;
        return nullptr;
      }
      // Moves the loop's own i, so the value is not read again as an option. The pointer leads
      // into args and needs no copy while parsing.
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still fails even with
      // --help.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seed") {
      const std::string* v = value("a number");
      uint32_t seed = 0;
      if (!v) return std::nullopt;
      // The type sets the range: 4294967296 does not fit in uint32_t, and from_chars accepts a
      // minus sign only for signed types, so "-1" fails too.
      if (!ParseNumber(*v, seed)) {
        error = "--seed needs a whole number from 0 to 4294967295, not " + *v;
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--frames") {
      const std::string* v = value("a number");
      long frames = 0;
      if (!v) return std::nullopt;
      // 0 is a valid count, and differs from leaving the option out, which keeps frames empty.
      if (!ParseNumber(*v, frames) || frames < 0) {
        error = "--frames needs a whole number of frames, not " + *v;
        return std::nullopt;
      }
      o.frames = frames;
    } else if (a == "--window") {
      const std::string* v = value("a size such as 540x960");
      if (!v) return std::nullopt;
      const auto x = v->find('x');
      // The order matters: the x must be found before the text is cut there, and both numbers must
      // parse before their ranges mean anything. The limits themselves are allowed. "540x960x2"
      // fails because its second part, "960x2", is not wholly a number.
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), o.windowWidth) ||
          !ParseNumber(v->substr(x + 1), o.windowHeight) || o.windowWidth < 90 || o.windowHeight < 160 ||
          o.windowWidth > kMostPixelsASide || o.windowHeight > kMostPixelsASide) {
        error = "--window needs a size such as 540x960 (from 90x160 to " + std::to_string(kMostPixelsASide) +
                "x" + std::to_string(kMostPixelsASide) + "), not " + *v;
        return std::nullopt;
      }
    } else if (a == "--screenshot" || a == "--record" || a == "--replay" || a == "--report") {
      // Four options share this check, and the chain below picks the field, with --report as its
      // last case. A fifth one needs an arm of its own, or it would land in report.
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      (a == "--screenshot" ? o.screenshot
       : a == "--record"   ? o.record
       : a == "--replay"   ? o.replay
                           : o.report) = *v;
    } else if (a == "--stage") {
      const std::string* v = value("a name");
      if (!v) return std::nullopt;
      // With the default empty list of stages, every name is refused.
      if (std::find(stages.begin(), stages.end(), *v) == stages.end()) {
        error = "--stage does not know " + *v + "; it knows:";
        for (std::string_view name : stages) error += " " + std::string(name);
        return std::nullopt;
      }
      o.stage = *v;
    } else if (a == "--scene") {
      const std::string* v = value("a scene's name");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--ads") {
      const std::string* v = value("none or house");
      if (!v) return std::nullopt;
      o.ads = VideoFillNamed(*v);
      if (!o.ads) {
        error = "--ads needs none or house, not " + *v;
        return std::nullopt;
      }
    } else if (a == "--leaderboard") {
      const std::string* v = value("an address such as redis://127.0.0.1:6379");
      if (!v) return std::nullopt;
      // The parse only checks the address here; what is stored is the text as given. Its message
      // goes into error and gets the option's name put in front.
      if (!ParseServerAddress(*v, error)) {
        error = "--leaderboard: " + error;
        return std::nullopt;
      }
      o.leaderboard = *v;
    } else if (a == "--player-name") {
      const std::string* v = value("a name");
      if (!v) return std::nullopt;
      if (!IsValidPlayerName(*v)) {
        error = "--player-name needs " + std::string(kPlayerNameRule) + ", not \"" + *v + "\"";
        return std::nullopt;
      }
      o.playerName = *v;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--draw-whole") {
      o.drawWhole = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--deliver-reminders") {
      o.deliverReminders = true;
    } else if (a == "--install-reminders") {
      o.installReminders = true;
    } else if (a == "--uninstall-reminders") {
      o.uninstallReminders = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--runs" || a == "--autoplay-miss") {
      const std::string* v = value("a number");
      long n = 0;
      if (!v) return std::nullopt;
      // Starting at 1 leaves 0 free for its meaning elsewhere: no end to the session for runs, and
      // no wrong box asked for in missAtRow.
      if (!ParseNumber(*v, n) || n < 1) {
        error = a + " needs a whole number from 1, not " + *v;
        return std::nullopt;
      }
      if (a == "--runs") {
        o.runs = n;
      } else {
        o.missAtRow = n;
      }
    } else if (a == "--report-every") {
      const std::string* v = value("a number of frames");
      long n = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, n) || n < 1) {
        error = "--report-every needs a whole number of frames from 1, not " + *v;
        return std::nullopt;
      }
      o.reportEvery = n;
    } else if (a == "--autoplay-reaction") {
      const std::string* v = value("a number of milliseconds");
      long ms = 0;
      if (!v) return std::nullopt;
      // 0 is allowed and is stored as a set value, so it stays distinct from the option being
      // absent.
      if (!ParseNumber(*v, ms) || ms < 0 || ms > kSlowestReactionMs) {
        error = "--autoplay-reaction needs a whole number of milliseconds from 0 to " +
                std::to_string(kSlowestReactionMs) + ", not " + *v;
        return std::nullopt;
      }
      o.reactionMs = ms;
    } else {
      // Stray words end up here too, such as the 8 in "--seed 7 8".
      error = "unknown option " + a + " (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop, so the order of the options is free: "--runs 3 --autoplay" is fine.
  // The two optionals test for presence, so a reaction of 0 still needs --autoplay, while
  // missAtRow tests for a value other than 0.
  if ((o.runs || o.missAtRow || o.reactionMs) && !o.autoplay) {
    error = "--runs, --autoplay-miss and --autoplay-reaction tell the bot how to play: they need --autoplay";
    return std::nullopt;
  }
  if (o.reportEvery && !o.report) {
    error = "--report-every needs --report FILE to name the reports";
    return std::nullopt;
  }
  // Each flag adds as 0 or 1, so a sum of 2 or 3 means that more than one command was given;
  // repeating the same one still counts once.
  if (o.deliverReminders + o.installReminders + o.uninstallReminders > 1) {
    error = "--deliver-reminders, --install-reminders and --uninstall-reminders: choose one";
    return std::nullopt;
  }
  if (o.autoplay && o.replay) {
    error = "--autoplay and --replay both play the touches: choose one";
    return std::nullopt;
  }
  return o;
}
