// chemterm mass FORMULA...: the molar mass of each formula.

#include "cli/command.h"

namespace {

// Each formula is answered by answer_mass with the run's shared FormulaWork.
bool answer_request(std::string_view formula, const Invocation& run, std::string& out,
                    Refused& refused) {
  return answer_mass(formula.data(), run.data, run.layout, run.work, out, refused);
}

}  // namespace

// extern gives the const object external linkage, so command_table.cc can reach it.
extern const CommandSpec MASS_COMMAND;
const CommandSpec MASS_COMMAND = {
    .name = "mass",
    .form = OperandForm::EACH_OPERAND,
    .options = {},
    .synopsis = "mass [FORMULA]...",
    .help = "  mass [FORMULA]...        the formula as typed, the molar mass in g/mol\n",
    .answer = answer_request,
    .run = nullptr,
};
