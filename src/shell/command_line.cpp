/*
 * Wraps CLI11 so that the programs see only strings, bools and an exit status. Each Command holds
 * a bare pointer to a CLI11 app; CommandLine owns the root app, and through it the subcommands, so
 * it must outlive the Commands made from it. Options are bound by reference: parse() fills the
 * caller's variables, which must therefore still exist when it runs.
 */
#include "shell/command_line.h"

#include <CLI/CLI.hpp>

namespace qtr {

namespace {

void applyRules(CLI::Option* option, const OptionRules& rules) {
  if (rules.mustBeGiven) option->required();
  if (!rules.typeName.empty()) option->type_name(rules.typeName);
  if (rules.check) {
    // CLI11 reads an empty result as acceptance and other text as the refusal, just as ValueCheck
    // does. The check is copied into the lambda because `rules` may be a temporary.
    option->check(
        CLI::Validator([check = rules.check](std::string& text) { return check(text); }, ""));
  }
}

}  // namespace

Command Command::subcommand(const std::string& name, const std::string& help) {
  return Command(app_->add_subcommand(name, help));
}

Command& Command::option(const std::string& name, std::string& value, const std::string& help,
                         const OptionRules& rules) {
  applyRules(app_->add_option(name, value, help), rules);
  return *this;
}

Command& Command::option(const std::string& name, std::vector<std::string>& values,
                         const std::string& help, const OptionRules& rules) {
  applyRules(app_->add_option(name, values, help), rules);
  return *this;
}

Command& Command::flag(const std::string& name, bool& value, const std::string& help) {
  app_->add_flag(name, value, help);
  return *this;
}

Command& Command::exclusive(const std::string& a, const std::string& b) {
  app_->get_option(a)->excludes(app_->get_option(b));
  return *this;
}

bool Command::parsed() const {
  return app_ != nullptr && app_->parsed();
}

bool Command::given(const std::string& name) const {
  return app_->count(name) > 0;
}

CommandLine::CommandLine(const std::string& program, const std::string& description)
    : Command(nullptr), root_(std::make_unique<CLI::App>(description, program)) {
  // The base is built before root_, so it starts with a null pointer and gets the app only here.
  app_ = root_.get();
  root_->failure_message([program](const CLI::App*, const CLI::Error& e) {
    return program + ": " + e.what() + "\nRun with --help for more information.\n";
  });
}

CommandLine::~CommandLine() = default;

void CommandLine::version(const std::string& line) {
  root_->set_version_flag("--version", line);
}

void CommandLine::footer(const std::string& text) {
  root_->footer(text);
}

void CommandLine::atMostOneSubcommand() {
  root_->require_subcommand(0, 1);
}

std::optional<int> CommandLine::parse(int argc, char** argv, int refused) {
  try {
    root_->parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit() prints the help, version or refusal; its various error codes all become `refused`.
    return root_->exit(e) == 0 ? 0 : refused;
  }
  return std::nullopt;
}

}  // namespace qtr
