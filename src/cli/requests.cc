#include "cli/requests.h"

#include <cstring>

#include "text/append.h"
#include "text/utf8.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

/// The refusal of a request that holds a NUL byte, which no answer reads
/// past: the NUL is to blame.
Refused nul_refusal(std::string_view request, size_t nul) {
  const std::string before(request.substr(0, nul));
  return {"unexpected character '\\x00'", character_position_at(before.c_str(), before.size())};
}

Refused too_long_refusal(size_t line_number) {
  std::string reason;
  if (line_number > 0) {
    reason = "line ";
    append_integer(reason, static_cast<int64_t>(line_number));
    reason += ": ";
  }
  reason += "longer than ";
  append_integer(reason, static_cast<int64_t>(STDIN_LINE_MAX_BYTES));
  reason += " bytes";
  return {reason, 0};
}

/// Answers the words of `line`, each one request; false once the output
/// has failed.
bool answer_words(AnswerRun& run, std::string_view line) {
  size_t p = 0;
  for (;;) {
    while (p < line.size() && is_blank(line[p])) ++p;
    if (p == line.size()) return true;
    size_t end = p;
    while (end < line.size() && !is_blank(line[end])) ++end;
    if (!run.answer(line.substr(p, end - p))) return false;
    p = end;
  }
}

/// Answers one line of input as the command's form takes it.
bool answer_line(AnswerRun& run, OperandForm form, std::string_view line) {
  if (form == OperandForm::EACH_OPERAND) return answer_words(run, line);
  return run.answer(line);
}

bool is_blank_line(std::string_view line) {
  for (char c : line) {
    if (!is_blank(c)) return false;
  }
  return true;
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// ---- The run ----------------------------------------------------------------------------

AnswerRun::AnswerRun(const CommandSpec& command, const Invocation& invocation, Output& output)
    : command_(command),
      invocation_(invocation),
      output_(output),
      json_(invocation.layout == Layout::JSON) {}

void AnswerRun::begin_answer() {
  text_.clear();
  if (json_) {
    text_ += any_answer_ ? ",\n  " : "  ";
  } else if (command_.blank_line_between && any_answer_) {
    text_ += '\n';
  }
}

bool AnswerRun::answer(std::string_view request) {
  request = trim_blanks(request);
  const size_t nul = request.find('\0');
  if (nul != std::string_view::npos) return refuse(request, nul_refusal(request, nul));
  request_.assign(request);  // followed by its NUL
  begin_answer();
  const size_t separated = text_.size();
  Refused refused;
  if (!command_.answer(request_, invocation_, text_, refused)) {
    text_.resize(separated);
    return refuse(request, refused);
  }
  any_answer_ = true;
  return output_.answer(text_);
}

bool AnswerRun::refuse(std::string_view request, const Refused& refused) {
  any_refused_ = true;
  if (!json_) {
    std::string line;
    append_error_line(line, request, refused);
    return output_.complain(line);
  }
  begin_answer();
  append_json_refusal(text_, request, refused);
  any_answer_ = true;
  return output_.answer(text_);
}

bool AnswerRun::refuse_unread(const Refused& refused) {
  any_refused_ = true;
  if (!json_) return output_.complain("chemterm: " + refused.reason + "\n");
  begin_answer();
  text_ += "{\"input\": null, \"error\": ";
  append_json_string(text_, refused.reason);
  text_ += ", \"position\": null}";
  any_answer_ = true;
  return output_.answer(text_);
}

bool AnswerRun::start() { return !json_ || output_.answer("[\n"); }

int AnswerRun::finish() {
  if (json_ && !output_.answer(any_answer_ ? "\n]\n" : "]\n")) return output_.failure_status();
  if (!output_.flush()) return output_.failure_status();
  return any_refused_ ? FAILED : ANSWERED;
}

// ---- The sources -------------------------------------------------------------------------

int answer_operands(AnswerRun& run, OperandForm form, OperandCursor& operands) {
  if (!run.start()) return run.output().failure_status();
  std::string_view operand;
  if (form == OperandForm::EACH_OPERAND) {
    while (operands.next(operand)) {
      if (!run.answer(operand)) return run.output().failure_status();
    }
    return run.finish();
  }
  std::string request;
  bool too_long = false;
  while (operands.next(operand)) {
    operand = trim_blanks(operand);
    if (operand.empty() || too_long) continue;
    if (!request.empty()) request += ' ';
    too_long = request.size() + operand.size() > STDIN_LINE_MAX_BYTES;
    if (!too_long) request.append(operand);
  }
  const bool written = too_long ? run.refuse_unread(too_long_refusal(0)) : run.answer(request);
  return written ? run.finish() : run.output().failure_status();
}

int answer_lines(AnswerRun& run, OperandForm form, InputLines& lines) {
  if (!run.start()) return run.output().failure_status();
  InputLine line;
  while (lines.next(line)) {
    const bool written = line.too_long ? run.refuse_unread(too_long_refusal(line.number))
                         : is_blank_line(line.text) ? true
                                                    : answer_line(run, form, line.text);
    if (!written) return run.output().failure_status();
  }
  return run.finish();
}

int answer_prompted_lines(AnswerRun& run, OperandForm form, LinePrompt& prompt,
                          std::string_view prompt_text) {
  if (!run.start()) return run.output().failure_status();
  std::string line;
  for (size_t number = 1;; ++number) {
    // The answers so far stand on the window, and the prompt at the start of
    // a row (a JSON answer waits for its separator).
    if (!run.output().at_line_start() && !run.output().answer("\n")) break;
    if (!run.output().flush()) break;
    const PromptRead read = prompt.read_line(prompt_text, line);
    if (read == PromptRead::ENDED) break;
    if (read == PromptRead::TOO_LONG) {
      if (!run.refuse_unread(too_long_refusal(number))) break;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (is_blank_line(line)) break;
    if (!answer_line(run, form, line)) break;
  }
  return run.finish();
}
