#include "data/data_folder.h"

#include <string_view>
#include <utility>

#include "data/text_file.h"

namespace {

/// The file that tells a data folder: the one every element file's count
/// comes from.
constexpr const char* PROBE_FILE = "mass";

bool probe_opens() {
  ReadOnlyFile probe;
  return probe.open(PROBE_FILE);
}

/// Where an installed program's data lie: a program in PREFIX/bin has them
/// in PREFIX/share/chemterm, as the package installs them. Empty for a
/// program anywhere else.
std::string installed_data_folder(const std::string& program) {
  constexpr std::string_view BIN = "bin";
  if (program.size() <= BIN.size() || !program.ends_with(BIN)) return {};
  const char separator = program[program.size() - BIN.size() - 1];
  if (separator != '/' && separator != '\\') return {};
  std::string folder = program.substr(0, program.size() - BIN.size());
  folder += "share";
  folder += separator;
  return folder + "chemterm";
}

bool data_in(const std::string& folder) {
  return !folder.empty() && open_files_in(folder.c_str()) && probe_opens();
}

}  // namespace

DataFolderChoice choose_data_folder(const char* given) {
  if (given != nullptr) {
    (void)open_files_in(given);  // a folder that does not open leaves every file missing
    return {DataFolder::GIVEN, {}};
  }
  (void)open_files_in(nullptr);
  if (probe_opens()) return {DataFolder::WORKING_DIRECTORY, {}};
  std::string folder = program_folder();
  if (data_in(folder)) return {DataFolder::PROGRAM_FOLDER, std::move(folder)};
  std::string installed = installed_data_folder(folder);
  if (data_in(installed)) return {DataFolder::PROGRAM_FOLDER, std::move(installed)};
  (void)open_files_in(nullptr);
  return {DataFolder::NOT_FOUND, std::move(folder)};
}
