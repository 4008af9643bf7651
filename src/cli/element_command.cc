// chemterm element KEY...: the properties of each element named.

#include "cli/command.h"

namespace {

// Unlike mass and composition, answer_element is given no FormulaWork. A key is passed as it came:
// a symbol, a name or a number.
bool answer_request(std::string_view key, const Invocation& run, std::string& out,
                    Refused& refused) {
  return answer_element(key.data(), run.data, run.layout, out, refused);
}

}  // namespace

// The extern declaration gives the const object external linkage, so the command table can list it
// by this name.
extern const CommandSpec ELEMENT_COMMAND;
// blank_line_between is left unset here. The help literal is split after each hex escape because
// the next character, C, is a hex digit the escape would otherwise take.
const CommandSpec ELEMENT_COMMAND = {
    .name = "element",
    .form = OperandForm::EACH_OPERAND,
    .options = {},
    .synopsis = "element [KEY]...",
    .help =
        "  element [KEY]...         for each element given by symbol (Fe), name in any\n"
        "                           case (iron; aluminum, cesium and sulphur too) or\n"
        "                           atomic number (26): atomic number, symbol, name,\n"
        "                           molar mass, melting point in K and in \xC2\xB0"
        "C, boiling\n"
        "                           point in K and in \xC2\xB0"
        "C, group (or lanthanoid,\n"
        "                           actinoid), period, density in g/cm3\n",
    .answer = answer_request,
    .run = nullptr,
};
