/*
 * Splits each source of requests (the operands, the lines of standard input, the lines typed after
 * a prompt) into requests and passes them to one AnswerRun. The run answers each request from its
 * cache or from the command, and writes answers, separators and refusals to the Output. A run is
 * used as start(), then any number of answer() or refuse_unread() calls, then finish(). The flags
 * any_answer_ and any_refused_ carry across the whole run and choose the JSON separator and the
 * exit status. Each source stops at the first failed write; the operand and line sources finish
 * the run themselves, and the prompted source leaves finish() to its caller.
 */
#include "cli/requests.h"

#include <cstring>

#include "cli/padded_scan.h"
#include "text/append.h"
#include "text/utf8.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

/// The refusal of a request that holds a NUL byte, which no answer reads
/// past: the NUL is to blame.
Refused nul_refusal(std::string_view request, size_t nul) {
  // The position is found from the bytes before the NUL alone, copied so that they end in a NUL of
  // their own.
  const std::string before(request.substr(0, nul));
  return {"unexpected character '\\x00'", character_position_at(before.c_str(), before.size())};
}

// Line number 0 stands for the joined operands, which have no line, so the reason is then only
// "longer than N bytes"; the position is 0 because nothing was read.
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
  const char* p = line.data();
  const char* const end = p + line.size();
  for (;;) {
    while (p != end && is_blank(*p)) ++p;
    if (p == end) return true;
    const char* const word = p;
    while (p != end && !is_blank(*p)) ++p;
    if (!run.answer(std::string_view(word, static_cast<size_t>(p - word)))) return false;
  }
}

/// The same for a line of standard input, padded (padded_scan.h): its words
/// are found eight bytes at a time, the inner loop of a run.
bool answer_padded_words(AnswerRun& run, std::string_view line) {
  const char* p = line.data();
  const char* const end = p + line.size();
  for (;;) {
    while (p != end && is_blank(*p)) ++p;
    if (p == end) return true;
    // The word's length; p then stands on the blank or the end after it, where the next pass skips
    // blanks.
    const size_t length = find_blank(p, static_cast<size_t>(end - p));
    if (!run.answer<true>(std::string_view(p, length))) return false;
    p += length;
  }
}

/// Answers a line as one request, when it holds more than blanks.
bool answer_whole_line(AnswerRun& run, std::string_view line) {
  // A line of only blanks and tabs is skipped and counts as written.
  return trim_blanks(line).empty() || run.answer(line);
}

}  // namespace

// ---- The run ----------------------------------------------------------------------------

AnswerRun::AnswerRun(const CommandSpec& command, const Invocation& invocation, Output& output)
    : command_(command),
      invocation_(invocation),
      output_(output),
      json_(invocation.layout == Layout::JSON) {}

// One with a NUL byte in it is never kept.
bool AnswerRun::answer_anew(std::string_view request, const AnswerCache::Entry& kept) {
  // A refusal held in the cache is replayed without asking the command again.
  if (kept.refusal != nullptr) return refuse(request, *kept.refusal);
  const size_t nul = request.find('\0');
  if (nul != std::string_view::npos) return refuse(request, nul_refusal(request, nul));
  request_.assign(request);  // followed by its NUL
  // text_ starts with the separator so that one output call writes both; `separated` marks where
  // the command's answer begins.
  text_.assign(separator());
  const size_t separated = text_.size();
  Refused refused;
  if (!command_.answer(request_, invocation_, text_, refused)) {
    cache_.keep_refusal(request, refused);
    return refuse(request, refused);
  }
  // Only the answer is kept, without its separator, because the same request met later may need
  // another one: the first JSON answer takes "  " and later ones ",\n  ".
  cache_.keep(request, std::string_view(text_).substr(separated));
  any_answer_ = true;
  return output_.answer(text_);
}

bool AnswerRun::refuse(std::string_view request, const Refused& refused) {
  any_refused_ = true;
  // Outside JSON a refusal goes to standard error and leaves any_answer_ alone, so it adds no
  // blank line to standard output.
  if (!json_) {
    std::string line;
    append_error_line(line, request, refused);
    return output_.complain(line);
  }
  text_.assign(separator());
  append_json_refusal(text_, request, refused);
  any_answer_ = true;
  return output_.answer(text_);
}

bool AnswerRun::refuse_unread(const Refused& refused) {
  any_refused_ = true;
  if (!json_) return output_.complain("chemterm: " + refused.reason + "\n");
  text_.assign(separator());
  text_ += "{\"input\": null, \"error\": ";
  append_json_string(text_, refused.reason);
  text_ += ", \"position\": null}";
  any_answer_ = true;
  return output_.answer(text_);
}

bool AnswerRun::start() { return !json_ || output_.answer("[\n"); }

int AnswerRun::finish() {
  // The last answer ends without a newline, because the next separator begins with one, so the
  // bracket gets a line of its own. When the output already stands at a line start, as right after
  // "[\n", only "]\n" is added.
  if (json_ && !output_.answer(output_.at_line_start() ? "]\n" : "\n]\n")) {
    return output_.failure_status();
  }
  if (!output_.flush()) return output_.failure_status();
  // One refusal makes the status FAILED even when every write succeeded.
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
  // Operands are trimmed, blank ones dropped, and the rest joined by one blank: " H2 ", "" and "O"
  // make "H2 O". Once the join would pass STDIN_LINE_MAX_BYTES, counting the blank already added,
  // appending stops, but the cursor is still drained and the whole request is refused.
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
    // A line too long is refused with its number and the run goes on. Standard input's lines are
    // padded, so their words use the padded scan.
    const bool written = line.too_long ? run.refuse_unread(too_long_refusal(line.number))
                         : form == OperandForm::EACH_OPERAND ? answer_padded_words(run, line.text)
                                                             : answer_whole_line(run, line.text);
    if (!written) return run.output().failure_status();
  }
  return run.finish();
}

bool answer_prompted_lines(AnswerRun& run, OperandForm form, LinePrompt& prompt,
                           std::string_view prompt_text) {
  if (!run.start()) return false;
  std::string line;
  for (size_t number = 1;; ++number) {
    // The answers so far stand on the window, and the prompt at the start of
    // a row (a JSON answer waits for its separator).
    if (!run.output().at_line_start() && !run.output().answer("\n")) return false;
    if (!run.output().flush()) return false;
    const PromptRead read = prompt.read_line(prompt_text, line);
    // The end of the input returns true without finish(): the caller finishes the run.
    if (read == PromptRead::ENDED) return true;
    // `number` counts every prompt, refused lines included.
    if (read == PromptRead::TOO_LONG) {
      if (!run.refuse_unread(too_long_refusal(number))) return false;
      continue;
    }
    // A carriage return left at the end of the line is no part of the request.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (trim_blanks(line).empty()) return true;
    // Typed lines are not padded, so their words go through the plain scan.
    const bool written =
        form == OperandForm::EACH_OPERAND ? answer_words(run, line) : answer_whole_line(run, line);
    if (!written) return false;
  }
}
