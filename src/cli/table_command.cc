#include "cli/table_command.h"

#include <memory>
#include <string_view>

#include "cli/answers.h"
#include "cli/command.h"
#include "cli/platform.h"
#include "cli/table_explorer.h"
#include "cli/table_screen.h"
#include "data/checked_data.h"
#include "data/element_card.h"
#include "data/element_table.h"
#include "text/append.h"

namespace {

/// `text` in single quotes, made readable.
std::string quoted(std::string_view text) {
  std::string out = "'";
  append_readable(out, text);
  out += "'";
  return out;
}

// ---- Data -----------------------------------------------------------------------------------

/// Marks every element a KEY names that has a cell in the picture; the
/// cursor of the explorer starts on the first of them (options.cursor). The
/// refusals, one line each, go to `refusals`.
void mark_keys(const TableRequest& request, const ElementTable& table, PictureOptions& options,
               std::string& refusals) {
  const auto layout = std::make_unique<TableLayout>();
  lay_out_table(*layout, table);
  for (const std::string& key : request.keys) {
    const int32_t position = find_element_by_key(key.c_str(), table);
    Refused refused;
    if (position < 0) {
      refused.reason = "no such element";
    } else if (layout->row_of[position] < 0) {
      refused.reason = "the element has no cell in the table";
    } else {
      options.marked.set(static_cast<size_t>(position));
      if (options.cursor == NO_RECORD) options.cursor = position;
      continue;
    }
    append_error_line(refusals, key, refused);
  }
}

/// Loads the card file when the request shows its facts. False when it is
/// damaged, which is named on standard error; a missing one leaves `cards`
/// empty and its warning in `warning`.
bool load_cards_if_shown(CommandRun& run, const TableRequest& request, const ElementTable& table,
                         CardTable& cards, std::string& warning) {
  cards.count = 0;
  if (!request.explore && request.colouring != Colouring::BY_STATE) return true;
  const CardLoad load = open_and_load_card_table(cards, table);
  if (load.status == CardLoadStatus::DAMAGED) {
    (void)run.output.complain("chemterm: " + describe_card_damage(load.damage) + "\n");
    return false;
  }
  if (load.status == CardLoadStatus::MISSING) {
    warning = "chemterm: cannot open the data file \"";
    warning += CARD_FILE_NAME;
    warning += "\" in ";
    warning += data_folder_text(run);
    warning += ": the card's fields and the states are unknown\n";
  }
  return true;
}

// ---- Drawing --------------------------------------------------------------------------------

int print_picture(CommandRun& run, const ElementTable& table, const CardTable& cards,
                  PictureOptions options) {
  options.cursor = NO_RECORD;  // a printed picture has no cursor
  const auto picture = std::make_unique<TablePicture>();
  draw_table_picture(*picture, table, cards, options);
  if (!run.output.flush()) return run.output.failure_status();
  const WriteResult result = print_table_picture(*picture);
  if (result.written) return ANSWERED;
  if (!result.closed_pipe)
    (void)run.output.complain("chemterm: write error: " + result.failure + "\n");
  return FAILED;
}

int explore(CommandRun& run, const ElementTable& table, const CardTable& cards,
            const PictureOptions& options) {
  std::unique_ptr<ExplorerScreen> screen = open_explorer_screen();
  if (screen == nullptr)
    return usage_error(run, "--explore needs a terminal, and it cannot be read");
  run_explorer(*screen, table, cards, options);
  return ANSWERED;
}

/// The request the options and operands make; false after a usage error,
/// whose status is in `status`.
bool read_table_request(CommandRun& run, TableRequest& request, int& status) {
  if (run.layout == Layout::JSON) {
    status = usage_error(run, "the table has no JSON form");
    return false;
  }
  if (const std::string* by = run.options.last("--by")) {
    if (*by == "family") {
      request.colouring = Colouring::BY_FAMILY;
    } else if (*by == "state") {
      request.colouring = Colouring::BY_STATE;
    } else {
      status = usage_error(run, "--by takes family or state, not " + quoted(*by));
      return false;
    }
  }
  request.explore = run.options.has("--explore");
  std::string_view operand;
  while (run.operands.next(operand)) request.keys.emplace_back(operand);
  if (request.explore) {
    const std::string reason = explorer_unavailable_reason();
    if (!reason.empty()) {
      status = usage_error(run, "--explore needs " + reason);
      return false;
    }
  }
  return true;
}

int run_table(CommandRun& run) {
  TableRequest request;
  int status = ANSWERED;
  if (!read_table_request(run, request, status)) return status;
  // Nothing is drawn from damaged data, as nothing is answered from it.
  const CheckedData* data = checked_data(run);
  if (data == nullptr) return FAILED;
  const ElementTable& table = data->table;
  const auto cards = std::make_unique<CardTable>();
  std::string warning;
  if (!load_cards_if_shown(run, request, table, *cards, warning)) return FAILED;
  PictureOptions options;
  options.colouring = request.colouring;
  std::string refusals;
  mark_keys(request, table, options, refusals);
  status = request.explore ? explore(run, table, *cards, options)
                           : print_picture(run, table, *cards, options);
  // After the picture, or after the explorer has given the window back:
  // where the user sees them last.
  if (!refusals.empty() || !warning.empty()) (void)run.output.complain(refusals + warning);
  if (status != ANSWERED) return status;
  return refusals.empty() && warning.empty() ? ANSWERED : FAILED;
}

constexpr OptionSpec TABLE_OPTIONS[] = {{"--by", "family|state"}, {"--explore", ""}};

}  // namespace

extern const CommandSpec TABLE_COMMAND;
const CommandSpec TABLE_COMMAND = {
    .name = "table",
    .form = OperandForm::NONE,
    .options = TABLE_OPTIONS,
    .synopsis = "table [--by family|state] [--explore] [KEY]...",
    .help =
        "  table [KEY]...           the periodic table as a picture, with its legend, the\n"
        "                           elements the KEYs name marked: on a terminal coloured\n"
        "                           by family (NO_COLOR: no colours) and marked in\n"
        "                           reverse video, elsewhere plain text marked as [Fe]\n"
        "    --by state             coloured by the state at 25 \xC2\xB0"
        "C and 1 atm instead\n"
        "    --explore              on a terminal: a cursor over the table and the card\n"
        "                           of its element below. Arrows move (over gaps to the\n"
        "                           next element), Home and End go to the ends of the\n"
        "                           row, PgUp and PgDn to the first and last period;\n"
        "                           typing a symbol (F, then e: Fe) or an atomic number\n"
        "                           (2, then 6 within a second: 26) jumps to it; Ctrl+L\n"
        "                           paints the window again; Enter, q or Escape leaves\n",
    .answer = nullptr,
    .run = run_table,
};
