// chemterm: molecular masses, compositions and element properties at the
// keyboard, or from the shell. Without a command in its arguments the
// interactive program runs and always exits with status 0; with one the
// command line answers it (cli/command_line.h). Writes no files.

#include <memory>

#include "cli/command_line.h"
#include "console/console.h"
#include "console/device.h"
#include "data/data_folder.h"
#include "screens/startup.h"
#include "text/write_all.h"

int main(int argc, char** argv) {
  // A reader that goes away must not kill the program: the write fails, the
  // command line reports it and the console takes itself as gone.
  fail_writes_to_closed_pipes();
  InteractiveStart start;
  const int status = run_command_line(argc, argv, start);
  if (status != RUN_INTERACTIVE) return status;
  // The device first: it gives a standard descriptor closed at start a stand-in
  // before any file can take its number. It delivers its last output and puts
  // the terminal back at its end.
  const std::unique_ptr<ConsoleDevice> device = open_console_device();
  (void)choose_data_folder(start.data_given ? start.data_folder.c_str() : nullptr);
  Console console(*device);
  run_program(console);
  return 0;
}
