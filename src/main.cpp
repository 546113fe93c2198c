// The program: the command line, then the practice flow on the real
// terminal, and the exit status.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/controls.h"
#include "console/text.h"
#include "kestrel.h"
#include "terminal/terminal.h"
#include "version.h"

namespace {

// Exit statuses of their own; a signal that stops the program ends it
// as killed by that signal (128 + its number to the shell).
constexpr int kUsageError = 2;
constexpr int kNoTerminal = 1;
constexpr int kOutputFailed = 1;

// Whether `dir` holds a catalogue of this program in any language
// (LL/LC_MESSAGES/kestrel.mo).
bool holdsCatalogues(const std::string& dir) {
  DIR* folder = opendir(dir.c_str());
  if (folder == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string mo =
        dir + "/" + entry->d_name + "/LC_MESSAGES/kestrel.mo";
    struct stat st {};
    if (stat(mo.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      found = true;
      break;
    }
  }
  closedir(folder);
  return found;
}

// The catalogues: those installed beside the program (bin/kestrel finds
// share/locale, whatever the prefix, as a package or an install into
// ~/.local puts them), else those of the prefix it was configured with,
// else those of the build folder beside an uninstalled program
// (build/kestrel finds build/locale).
std::string localeDir() {
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string bin;
  if (n > 0) {
    bin.assign(exe, static_cast<std::size_t>(n));
    bin.erase(bin.rfind('/') + 1);
  }
  if (!bin.empty()) {
    std::string installed = bin + "../share/locale";
    if (holdsCatalogues(installed)) return installed;
  }
  if (holdsCatalogues(KESTREL_LOCALEDIR)) return KESTREL_LOCALEDIR;
  if (!bin.empty() && holdsCatalogues(bin + "locale")) return bin + "locale";
  return KESTREL_LOCALEDIR;
}

// Writes a translated text, formatted as printf does, to `to`: its
// controls (a catalogue's, or those of an argument as typed) made
// harmless, so that nothing written can take over the terminal.
__attribute__((format(printf, 2, 3))) void say(std::FILE* to,
                                               const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  if (kestrel::formatText(text, format, args) > 0)
    std::fputs(kestrel::withoutControls(text).c_str(), to);
  va_end(args);
}

// Says why the output failed.
int outputFailed(int error) {
  // TRANSLATORS: an error message on the standard error; %s is the C
  // library's reason. One line.
  say(stderr, _("kestrel: standard output: %s\n"), std::strerror(error));
  return kOutputFailed;
}

void printHelp() {
  say(stdout,
      // TRANSLATORS: kestrel --help, in the terminal as found. Keep its
      // lines, each no longer than 68 characters; %s is the order of the
      // rules. The keys' names and the options stay as they are, and the
      // quoted question is the closing question as you translate it.
      _("Usage: kestrel [--reader] [--wait] [--help | --version]\n"
        "\n"
        "Kestrel teaches you to multiply a number of up to six digits by one\n"
        "of nine small numbers without the multiplication tables: for each\n"
        "multiplier a rule builds the product digit by digit from the right.\n"
        "Pick a multiplier after the introduction, then type a number and,\n"
        "position by position, the value the rule gives; hint marks show what\n"
        "to add and which carry comes in. The practice ends when you have\n"
        "done the rule twice in a row without a mistake.\n"
        "\n"
        "Learn the rules in this order: %s.\n"
        "\n"
        "Keys:\n"
        "  Enter      ends the number and each answer\n"
        "  Backspace  rubs out the last character of an answer\n"
        "  n, N       at \"do you wish to continue (y/n)?\" stops; any other\n"
        "             key goes on with the next drill\n"
        "  Ctrl-C     stops at once\n"
        "  Ctrl-Z     suspends; fg brings the drill back\n"
        "\n"
        "Options:\n"
        "      --reader   the practice as lines of words, for a screen\n"
        "                 reader or a braille display\n"
        "      --wait     waits for a key before leaving: a window that\n"
        "                 closes with kestrel keeps the last words\n"
        "  -h, --help     show this help and exit\n"
        "  -V, --version  show the version and exit\n"
        "\n"
        "See kestrel(1) for more.\n"),
      kestrel::ruleOrder().c_str());
}

// Says what is wrong with an argument, `option` when it is taken as
// one; returns the status of a usage error.
int refuse(const char* arg, bool option) {
  if (option && arg[0] == '-' && arg[1] != '\0') {
    // TRANSLATORS: an error message; %s is the option as typed.
    say(stderr, _("kestrel: unrecognized option '%s'\n"), arg);
  } else {
    // TRANSLATORS: an error message; %s is the argument as typed.
    say(stderr, _("kestrel: unexpected argument '%s'\n"), arg);
  }
  // TRANSLATORS: after an error on the command line; the command
  // stays as it is.
  say(stderr, "%s", _("Try 'kestrel --help'.\n"));
  return kUsageError;
}

// How the tutor runs, from the command line.
struct Options {
  bool lines = false;  // the drill as lines of words
  bool wait = false;   // a key awaited before closing
};

// Handles the command line. Returns the status to exit with, or -1 to
// run the tutor with `run`.
int commandLine(int argc, char** argv, Options& run) {
  bool help = false, version = false, options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--reader") {
      run.lines = true;
    } else if (options && arg == "--wait") {
      run.wait = true;
    } else if (options && (arg == "--help" || arg == "-h")) {
      help = true;
    } else if (options && (arg == "--version" || arg == "-V")) {
      version = true;
    } else if (options && arg == "--") {
      options = false;
    } else {
      return refuse(argv[i], options);
    }
  }
  if (!help && !version) return -1;
  if (help) {
    printHelp();
  } else {
    std::printf(
        "kestrel %s\n"
        "Copyright (C) %s\n"
        "License MIT: <https://opensource.org/license/mit>.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n",
        kestrel::kVersion, kestrel::kCopyright);
  }
  // A help that could not be written is a failure (a full disk, a
  // closed pipe).
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    return outputFailed(errno);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  kestrel::startTranslations(localeDir().c_str());
  Options run;
  if (const int status = commandLine(argc, argv, run); status >= 0)
    return status;
  // Nothing typed could be seen: said at once, before the introduction.
  if (kestrel::isClosed(STDOUT_FILENO)) return outputFailed(EBADF);
  // A terminal that cannot place the cursor cannot show a drill: said
  // at once, before the introduction. Lines of words need no cursor.
  if (const std::string term = kestrel::cursorlessTerminal(STDOUT_FILENO);
      !term.empty() && !run.lines) {
    say(stderr,
        // TRANSLATORS: an error message; %s is the terminal's name
        // (TERM). One line.
        _("kestrel: the terminal '%s' cannot place the cursor; run "
          "kestrel in a terminal such as xterm\n"),
        term.c_str());
    return kNoTerminal;
  }

  // No descriptor opened from here on may stand in for a closed one.
  kestrel::keepStandardDescriptors();
  kestrel::Terminal terminal(STDIN_FILENO, STDOUT_FILENO, run.lines);
  int stopped = 0;  // the signal that stopped the practice
  {
    kestrel::PracticeSession session(terminal);
    try {
      kestrel::main(session.practice);
    } catch (const kestrel::InputClosed&) {
      // The keyboard is closed: nothing more can be asked.
    } catch (const kestrel::OutputFailed&) {
      // Told below, once the terminal is back as found.
    } catch (const kestrel::Interrupted& stop) {
      stopped = stop.signal;
    } catch (...) {
      // Anything else: the terminal back as found, then the usual end.
      terminal.finish();
      throw;
    }
    // Why it ended, under the drill, where the shell goes on.
    terminal.sayLast(kestrel::endingWords(session.practice));
  }
  // Asked for, the end stays until a key, unless the program was told
  // to go (a signal other than Ctrl-C).
  if (run.wait && (stopped == 0 || stopped == SIGINT)) {
    try {
      // TRANSLATORS: with --wait, after the words that say why the
      // practice ended, in the terminal; one line of at most 40
      // characters.
      terminal.waitToClose(_("Press any key to close."));
    } catch (const kestrel::Interrupted& stop) {
      // Ctrl-C closes as any key does; any other signal ends as it
      // would have in the practice.
      if (stop.signal != SIGINT && stopped == 0) stopped = stop.signal;
    } catch (const kestrel::OutputFailed&) {
      // Told below, once the terminal is back as found.
    }
  }
  terminal.finish();
  // A terminal that went away, found at any stage, is a hangup.
  if (terminal.hungUp()) stopped = SIGHUP;
  if (stopped != 0) {
    std::signal(stopped, SIG_DFL);
    std::raise(stopped);
    return 128 + stopped;
  }
  // A closed pipe at the very end is no failure, as for a pipeline.
  if (const int error = terminal.outputError(); error != 0 && error != EPIPE)
    return outputFailed(error);
  return 0;
}
