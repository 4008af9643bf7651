// chemterm list: every element, in order.

#include "cli/command.h"

namespace {

// Any operand is a usage error showing list's own synopsis. Otherwise every position from 0 to
// table.count minus 1 is appended into one string, then written with a single answer and flush.
int run_list(CommandRun& run) {
  if (run.operand_count > 0) return usage_error(run, "list takes no arguments");
  const CheckedData* data = checked_data(run);
  if (data == nullptr) return FAILED;
  const bool json = run.layout == Layout::JSON;
  std::string text = json ? "[\n" : "";
  for (int32_t position = 0; position < data->table.count; ++position) {
    // The first JSON entry gets only the indent, and each later one a comma and newline first.
    // Three entries give "[\n  a,\n  b,\n  c\n]\n".
    if (json) text += position == 0 ? "  " : ",\n  ";
    answer_list_entry(*data, position, run.layout, text);
  }
  // An empty table gives "[\n]\n".
  if (json) text += data->table.count == 0 ? "]\n" : "\n]\n";
  if (!run.output.answer(text) || !run.output.flush()) return run.output.failure_status();
  return ANSWERED;
}

}  // namespace

extern const CommandSpec LIST_COMMAND;
const CommandSpec LIST_COMMAND = {
    .name = "list",
    .form = OperandForm::NONE,
    .options = {},
    .synopsis = "list",
    .help = "  list                     every element: atomic number, symbol, name, molar mass\n",
    .answer = nullptr,
    .run = run_list,
};
