// chemterm: molecular masses, compositions and element properties at the
// keyboard. Takes no arguments, writes no files, always exits with status 0.

#include <memory>

#include "console/console.h"
#include "console/device.h"
#include "screens/startup.h"

int main() {
  // The device delivers its last output and puts the terminal back at its end.
  const std::unique_ptr<ConsoleDevice> device = open_console_device();
  Console console(*device);
  run_program(console);
  return 0;
}
