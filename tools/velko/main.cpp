// velko: builds color tables, prints pages to printer data and decodes them
// back, and runs the property sheet, all through the same modules the driver
// uses. Exit status: 0 done, 1 the work failed, 2 bad usage.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include <fmt/core.h>

#include "tools/velko/commands.h"

namespace velko::cli {

std::vector<CommandEntry>& CommandRegistry() {
  static std::vector<CommandEntry> entries;
  return entries;
}

namespace {

// The name of a command that is not one of velko's, when argv asks for one;
// CLI11 alone would only say that an argument was not expected.
std::optional<std::string> UnknownCommand(const CLI::App& app, int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') return std::nullopt;
  const std::string name = argv[1];
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (command->check_name(name)) return std::nullopt;
  }
  return name;
}

std::string CommandNames(const CLI::App& app) {
  std::string names;
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    names += (names.empty() ? "" : ", ") + command->get_name();
  }
  return names;
}

}  // namespace

}  // namespace velko::cli

int main(int argc, char** argv) {
  using namespace velko::cli;
  CLI::App app{"velko: color tables, printer data and the property sheet of the Velko printer driver"};
  app.require_subcommand(1, 1);
  app.fallthrough(false);

  auto& entries = CommandRegistry();
  std::ranges::sort(entries, {}, &CommandEntry::order);
  for (const auto& entry : entries) entry.add(app);

  if (const auto unknown = UnknownCommand(app, argc, argv)) {
    fmt::print(stderr, "velko: unknown command '{}'; the commands are {} (velko --help)\n", *unknown,
               CommandNames(app));
    return 2;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);  // prints help or the parse error
    return code == 0 ? 0 : 2;
  } catch (const UsageError& e) {
    fmt::print(stderr, "velko: {}\n", e.what());
    return 2;
  } catch (const WorkError& e) {
    fmt::print(stderr, "velko: {}\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    fmt::print(stderr, "velko: {}\n", e.what());
    return 1;
  }
  return 0;
}
