// Reads keys through the console layer over the platform's own device and
// writes the code of each as "<code>\n", until it reads 'q' or the input ends
// ('E').

#include <memory>

#include "console/console.h"
#include "console/device.h"
#include "text/write_all.h"

int main() {
  fail_writes_to_closed_pipes();  // as the program does
  const std::unique_ptr<ConsoleDevice> device = open_console_device();
  Console console(*device);
  write_text(console, "ready\n");
  for (;;) {
    const char key = read_key(console);
    write_int(console, static_cast<unsigned char>(key));
    write_text(console, "\n");
    if (key == 'q' || key == 'E') break;
  }
  return 0;
}
