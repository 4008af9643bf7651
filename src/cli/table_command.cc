#include "cli/table_command.h"

#include <memory>
#include <string_view>

#include "cli/answers.h"
#include "cli/platform.h"
#include "cli/table_explorer.h"
#include "cli/table_screen.h"
#include "data/checked_data.h"
#include "data/element_card.h"
#include "data/element_table.h"
#include "text/append.h"

namespace {

constexpr int ANSWERED = 0;
constexpr int FAILED = 1;
constexpr int USAGE_ERROR = 2;

constexpr std::string_view TABLE_USAGE =
    "usage: chemterm table [--by family|state] [--explore] [KEY...]  (more: chemterm --help)\n";

// ---- Messages -------------------------------------------------------------------------------

/// Standard error takes what it takes: a message that cannot be written has
/// nowhere else to go.
void complain(std::string_view text) { (void)write_standard(StandardStream::ERRORS, text); }

/// The reason and the usage line, in one write: a terminal gets them whole
/// even as the program ends.
int usage_error(std::string_view reason) {
  std::string text = "chemterm: ";
  text += reason;
  text += '\n';
  text += TABLE_USAGE;
  complain(text);
  return USAGE_ERROR;
}

/// `text` in single quotes, made readable.
std::string quoted(std::string_view text) {
  std::string out = "'";
  append_readable(out, text);
  out += "'";
  return out;
}

/// "chemterm: cannot open the data file "NAME" in FOLDER", no line end.
std::string cannot_open(const char* name) {
  const std::string folder = working_folder();
  std::string line = "chemterm: cannot open the data file \"";
  line += name;
  if (folder.empty()) {
    line += "\" in the working directory";
  } else {
    line += "\" in ";
    append_readable(line, folder);
  }
  return line;
}

/// Why the element data cannot be drawn from, in the words of the other
/// commands: "chemterm: data file "symbol", element 2: ...".
std::string data_fault(DataCheck check, const DataDamage& damage) {
  if (check == DataCheck::MISSING_FILE) return cannot_open(damage.file) + "\n";
  std::string line = "chemterm: data file \"";
  line += damage.file;
  line += '"';
  if (damage.element > 0) line += ", element " + std::to_string(damage.element);
  return line + ": " + damage.what + "\n";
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
bool load_cards_if_shown(const TableRequest& request, const ElementTable& table, CardTable& cards,
                         std::string& warning) {
  cards.count = 0;
  if (!request.explore && request.colouring != Colouring::BY_STATE) return true;
  const CardLoad load = open_and_load_card_table(cards, table);
  if (load.status == CardLoadStatus::DAMAGED) {
    complain("chemterm: " + describe_card_damage(load.damage) + "\n");
    return false;
  }
  if (load.status == CardLoadStatus::MISSING) {
    warning = cannot_open(CARD_FILE_NAME) + ": the card's fields and the states are unknown\n";
  }
  return true;
}

// ---- Drawing --------------------------------------------------------------------------------

int print_picture(const ElementTable& table, const CardTable& cards, PictureOptions options) {
  options.cursor = NO_RECORD;  // a printed picture has no cursor
  const auto picture = std::make_unique<TablePicture>();
  draw_table_picture(*picture, table, cards, options);
  const WriteResult result = print_table_picture(*picture);
  if (result.written) return ANSWERED;
  if (!result.closed_pipe) complain("chemterm: write error: " + result.failure + "\n");
  return FAILED;
}

int explore(const ElementTable& table, const CardTable& cards, const PictureOptions& options) {
  std::unique_ptr<ExplorerScreen> screen = open_explorer_screen();
  if (screen == nullptr) return usage_error("--explore needs a terminal, and it cannot be read");
  run_explorer(*screen, table, cards, options);
  return ANSWERED;
}

int run_table_request(const TableRequest& request) {
  if (request.explore) {
    const std::string reason = explorer_unavailable_reason();
    if (!reason.empty()) return usage_error("--explore needs " + reason);
  }
  // Nothing is drawn from damaged data, as nothing is answered from it.
  const auto data = std::make_unique<CheckedData>();
  DataDamage damage;
  const DataCheck check = open_and_check_element_data(*data, damage);
  if (check != DataCheck::SOUND) {
    complain(data_fault(check, damage));
    return FAILED;
  }
  const ElementTable& table = data->table;
  const auto cards = std::make_unique<CardTable>();
  std::string warning;
  if (!load_cards_if_shown(request, table, *cards, warning)) return FAILED;
  PictureOptions options;
  options.colouring = request.colouring;
  std::string refusals;
  mark_keys(request, table, options, refusals);
  const int status =
      request.explore ? explore(table, *cards, options) : print_picture(table, *cards, options);
  // After the picture, or after the explorer has given the window back:
  // where the user sees them last.
  complain(refusals + warning);
  if (status != ANSWERED) return status;
  return refusals.empty() && warning.empty() ? ANSWERED : FAILED;
}

}  // namespace

bool parse_table_arguments(const std::vector<std::string>& arguments, TableRequest& request,
                           std::string& error) {
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options_ended || !argument.starts_with("-") || argument == "-") {
      request.keys.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    if (argument == "--explore") {
      request.explore = true;
      continue;
    }
    std::string word;
    if (argument == "--by") {
      if (i + 1 == arguments.size()) {
        error = "--by needs family or state";
        return false;
      }
      word = arguments[++i];
    } else if (argument.starts_with("--by=")) {
      word = argument.substr(5);
    } else {
      error = "unknown option " + quoted(argument);
      return false;
    }
    if (word == "family") {
      request.colouring = Colouring::BY_FAMILY;
    } else if (word == "state") {
      request.colouring = Colouring::BY_STATE;
    } else {
      error = "--by takes family or state, not " + quoted(word);
      return false;
    }
  }
  return true;
}

int run_table_command(const std::vector<std::string>& arguments, bool json) {
  if (json) return usage_error("the table has no JSON form");
  TableRequest request;
  std::string error;
  if (!parse_table_arguments(arguments, request, error)) return usage_error(error);
  return run_table_request(request);
}
