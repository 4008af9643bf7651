// The folder the data files are read from: relative names opened there, a
// folder that does not open leaving every one missing, and the choice at
// start-up between the folder given, the working directory and the program's
// own folder.

#include "data/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/text_file.h"
#include "support/temp_folder.h"

namespace {

/// Relative names open in the working directory again when the test ends.
struct BackToTheWorkingDirectory {
  ~BackToTheWorkingDirectory() { (void)open_files_in(nullptr); }
};

bool opens(const char* name) {
  ReadOnlyFile file;
  return file.open(name);
}

TEST(DataFolder, RelativeNamesOpenInTheFolderSet) {
  const BackToTheWorkingDirectory back;
  TempFolder data;
  data.write("mass", "1\n");
  TempFolder working;
  working.write("head", "banner\n");
  const WorkingDirectory inside(working.path());

  EXPECT_TRUE(opens("head"));
  EXPECT_FALSE(opens("mass"));
  ASSERT_TRUE(open_files_in(data.path().c_str()));
  EXPECT_TRUE(opens("mass"));
  EXPECT_FALSE(opens("head")) << "the working directory is not looked in as well";
  // A name with a folder of its own is opened where it says.
  EXPECT_TRUE(opens((working.path() / "head").c_str()));

  // A folder that does not open: no relative name opens, whatever the
  // working directory holds.
  EXPECT_FALSE(open_files_in("no such folder"));
  EXPECT_FALSE(opens("head"));
  EXPECT_FALSE(open_files_in((working.path() / "head").c_str())) << "a file is no folder";
  EXPECT_FALSE(opens("head"));

  // Relative to the working directory when relative itself.
  std::filesystem::create_directory(working.path() / "sub");
  data.write("sub-file", "x");
  std::filesystem::rename(data.path() / "sub-file", working.path() / "sub" / "file");
  EXPECT_TRUE(open_files_in("sub"));
  EXPECT_TRUE(opens("file"));

  ASSERT_TRUE(open_files_in(nullptr));
  EXPECT_TRUE(opens("head"));
}

TEST(DataFolder, ChosenFromGivenWorkingOrProgramFolder) {
  const BackToTheWorkingDirectory back;
  TempFolder working;
  const WorkingDirectory inside(working.path());
  // The unit tests' own folder holds no data files.
  const std::string program =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  EXPECT_EQ(program_folder(), program);

  DataFolderChoice choice = choose_data_folder(nullptr);
  EXPECT_EQ(choice.folder, DataFolder::NOT_FOUND);
  EXPECT_EQ(choice.program_folder, program);
  working.write("head", "banner\n");
  EXPECT_TRUE(opens("head")) << "not found: the working directory stays";

  working.write("mass", "1\n");
  choice = choose_data_folder(nullptr);
  EXPECT_EQ(choice.folder, DataFolder::WORKING_DIRECTORY);
  EXPECT_TRUE(opens("head"));

  // Given, a folder is taken as it is, even one that holds nothing.
  TempFolder empty;
  choice = choose_data_folder(empty.path().c_str());
  EXPECT_EQ(choice.folder, DataFolder::GIVEN);
  EXPECT_FALSE(opens("mass"));
  choice = choose_data_folder("no such folder");
  EXPECT_EQ(choice.folder, DataFolder::GIVEN);
  EXPECT_FALSE(opens("mass"));
}

}  // namespace
