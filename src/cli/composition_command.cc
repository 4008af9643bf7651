// chemterm composition FORMULA...: each formula's mass, then its elements'
// shares of it.

#include "cli/command.h"

namespace {

// Each operand or input line is answered by answer_composition with the run's data, layout and
// shared FormulaWork. It writes the answer into out or fills refused.
bool answer_request(std::string_view formula, const Invocation& run, std::string& out,
                    Refused& refused) {
  return answer_composition(formula.data(), run.data, run.layout, run.work, out, refused);
}

}  // namespace

// The extern declaration gives the const object external linkage, which a namespace-scope const
// lacks otherwise. command_table.cc refers to it by this name.
extern const CommandSpec COMPOSITION_COMMAND;
// blank_line_between asks for the empty line between two formulas' answers that the help text
// describes.
const CommandSpec COMPOSITION_COMMAND = {
    .name = "composition",
    .form = OperandForm::EACH_OPERAND,
    .options = {},
    .synopsis = "composition [FORMULA]...",
    .help =
        "  composition [FORMULA]... the mass line as above, then one line per element in\n"
        "                           order of first appearance: symbol, atomic number,\n"
        "                           name, atoms, atomic mass, contribution in g/mol,\n"
        "                           percentage; an empty line between two formulas\n",
    .answer = answer_request,
    .run = nullptr,
    .blank_line_between = true,
};
