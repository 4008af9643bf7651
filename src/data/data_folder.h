#pragma once
// Where the data files are read from, chosen once at start-up for the
// command line and the interactive program alike: the folder the user names
// (--data), or else the working directory, or else, when the working
// directory does not hold them, the folder the program itself lies in, so
// that a program unpacked beside its data files answers from any folder, or,
// for a program installed in PREFIX/bin, PREFIX/share/chemterm, where the
// package puts the data.

#include <string>

enum class DataFolder {
  GIVEN,              // the folder the user named, whatever it holds
  WORKING_DIRECTORY,  // the working directory holds the "mass" file
  PROGRAM_FOLDER,     // the working directory does not, the program's own (data) folder does
  NOT_FOUND,          // neither does: the working directory stays, where files are missing
};

struct DataFolderChoice {
  DataFolder folder;
  std::string program_folder;  // the program's folder (or its installed data folder, where the
                               // data were found), for the messages; empty when unknown
};

/// Chooses the folder the data files are opened in (open_files_in), before
/// any is opened: `given` when it is not null; otherwise the working
/// directory when the element file "mass" opens there, the program's folder
/// when it opens there, and the working directory when it opens in neither.
/// The other files are taken from the same folder, whatever they are.
DataFolderChoice choose_data_folder(const char* given);
