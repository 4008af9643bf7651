// chemterm: molecular masses, compositions and element properties at the
// keyboard, or from the shell. With no arguments the interactive program
// runs and always exits with status 0; with arguments the command line
// answers them (cli/command_line.h). Writes no files.

#include <memory>

#include "cli/command_line.h"
#include "console/console.h"
#include "console/device.h"
#include "screens/startup.h"
#include "text/write_all.h"

int main(int argc, char** argv) {
  // A reader that goes away must not kill the program: the write fails, the
  // command line reports it and the console takes itself as gone.
  fail_writes_to_closed_pipes();
  if (argc > 1) return run_command_line(argc, argv);
  // The device delivers its last output and puts the terminal back at its end.
  const std::unique_ptr<ConsoleDevice> device = open_console_device();
  Console console(*device);
  run_program(console);
  return 0;
}
