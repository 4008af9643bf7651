#include "data/data_folder.h"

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

}  // namespace

DataFolderChoice choose_data_folder(const char* given) {
  if (given != nullptr) {
    (void)open_files_in(given);  // a folder that does not open leaves every file missing
    return {DataFolder::GIVEN, {}};
  }
  (void)open_files_in(nullptr);
  if (probe_opens()) return {DataFolder::WORKING_DIRECTORY, {}};
  std::string folder = program_folder();
  if (!folder.empty() && open_files_in(folder.c_str()) && probe_opens()) {
    return {DataFolder::PROGRAM_FOLDER, std::move(folder)};
  }
  (void)open_files_in(nullptr);
  return {DataFolder::NOT_FOUND, std::move(folder)};
}
