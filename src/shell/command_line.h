#pragma once
// The command lines of the three programs, read in one compiled unit (the
// command-line library is large; only command_line.cpp includes it). A
// program describes its options and subcommands here, then parses:
//
//   CommandLine line("qtr5500-tool", "Checks, shows ... archive files.");
//   std::string file;
//   Command show = line.subcommand("show", "Writes the codeplug as text.");
//   show.option("FILE", file, "archive file", OptionRules::required());
//   if (const std::optional<int> status = line.parse(argc, argv)) return *status;
//   if (show.parsed()) ...
//
// A name with leading dashes is an option (--name VALUE), one without is a
// positional argument.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

namespace qtr {

// The check of a value: "" accepts it, else the reason it is refused
// ("--memory: not 2 or 8: 4" is what the user then reads).
using ValueCheck = std::function<std::string(const std::string&)>;

// What an option's value must be: {"N", check}, {"PORT", check, true} for
// one that must be given, or OptionRules::required().
struct OptionRules {
  OptionRules() = default;
  OptionRules(std::string type, ValueCheck valueCheck = {}, bool given = false)
      : typeName(std::move(type)), check(std::move(valueCheck)), mustBeGiven(given) {}
  static OptionRules required() {
    OptionRules rules;
    rules.mustBeGiven = true;
    return rules;
  }

  std::string typeName;  // shown in --help after the option's name: PATH, N
  ValueCheck check;
  bool mustBeGiven = false;
};

// A command line or one of its subcommands.
class Command {
 public:
  // No command yet (a member to be set from subcommand()): never parsed.
  Command() = default;

  // A subcommand with options of its own.
  Command subcommand(const std::string& name, const std::string& help);
  // An option or positional argument with one value.
  Command& option(const std::string& name, std::string& value, const std::string& help,
                  const OptionRules& rules = {});
  // One that may be given more than once, or with several values.
  Command& option(const std::string& name, std::vector<std::string>& values,
                  const std::string& help, const OptionRules& rules = {});
  // An option without a value: true when it is given.
  Command& flag(const std::string& name, bool& value, const std::string& help);
  // Two options (by name) that may not be given together.
  Command& exclusive(const std::string& a, const std::string& b);

  // After the parse: this subcommand was given; an option was.
  bool parsed() const;
  bool given(const std::string& name) const;

 protected:
  explicit Command(CLI::App* app) : app_(app) {}
  CLI::App* app_ = nullptr;
};

class CommandLine : public Command {
 public:
  // `program` names the program in --help and in every refusal
  // ("qtr5500-tool: ...\nRun with --help for more information.").
  CommandLine(const std::string& program, const std::string& description);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // --version prints `line`.
  void version(const std::string& line);
  // The text at the end of --help.
  void footer(const std::string& text);
  // At most one subcommand. None is not refused here, so that an unknown
  // word is named in the refusal rather than reported as a missing subcommand.
  void atMostOneSubcommand();

  // Reads the command line. Nothing when the program is to go on; else the
  // exit status: 0 after --help or --version, `refused` after a refusal,
  // whose message is on standard error.
  std::optional<int> parse(int argc, char** argv, int refused = 2);

 private:
  std::unique_ptr<CLI::App> root_;
};

}  // namespace qtr
