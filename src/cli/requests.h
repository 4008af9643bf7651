#pragma once
// The requests of a command of the form EACH_OPERAND or ALL_OPERANDS (see
// cli/command.h), from wherever they come, answered one at a time as they
// come: from the operands, from the lines of standard input, or from the
// lines typed after a prompt. Every answer and every refusal is the same
// whatever the source; the run writes the answers on standard output (one
// JSON array for the whole run with --json) and the refusals on standard
// error (objects in the array with --json).

#include <string>
#include <string_view>

#include "cli/answer_cache.h"
#include "cli/command.h"
#include "cli/input_lines.h"
#include "cli/output.h"
#include "console/line_prompt.h"

/// Blanks and tabs around a request are no part of it: a formula copied
/// from a document often brings one along ('CO2 ').
inline std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

/// The answers of one run of a command, request after request.
class AnswerRun {
 public:
  AnswerRun(const CommandSpec& command, const Invocation& invocation, Output& output);

  /// Begins the run (the start of the JSON array); false once the output
  /// has failed.
  bool start();

  /// Answers one request, or names its refusal; blanks and tabs around it
  /// are no part of it. False once the output has failed. PADDED: readable
  /// bytes follow the request (AnswerCache::find). (Inline: a request
  /// answered from the cache is the inner loop of a run.)
  template <bool PADDED = false>
  bool answer(std::string_view request) {
    request = trim_blanks(request);
    AnswerCache::Entry kept;
    if (!cache_.find<PADDED>(request, kept) || kept.refused) return answer_anew(request, kept);
    const std::string_view before = separator();
    any_answer_ = true;
    return (before.empty() || output_.answer(before)) && output_.answer(kept.answer);
  }

  /// Names the refusal of an input that holds no request: a line too long
  /// to read. False once the output has failed.
  bool refuse_unread(const Refused& refused);

  /// Ends the run (the end of the JSON array) and writes what is held; the
  /// exit status.
  int finish();

  Output& output() { return output_; }

 private:
  /// What goes before the next answer: a JSON separator, or the empty line
  /// between two answers of a command that wants one.
  std::string_view separator() const {
    if (json_) return any_answer_ ? ",\n  " : "  ";
    return command_.blank_line_between && any_answer_ ? "\n" : "";
  }
  /// A request the cache does not hold, or holds refused (in `kept`).
  bool answer_anew(std::string_view request, const AnswerCache::Entry& kept);
  bool refuse(std::string_view request, const Refused& refused);

  const CommandSpec& command_;
  const Invocation& invocation_;
  Output& output_;
  bool json_;
  bool any_answer_ = false;  // an answer or a JSON refusal stands in the output
  bool any_refused_ = false;
  AnswerCache cache_;    // the answers of the requests met last
  std::string request_;  // the request, trimmed and ended by a NUL
  std::string text_;     // the answer being made
};

/// Answers the command's operands: each one, or all of them joined by one
/// blank (at most STDIN_LINE_MAX_BYTES of them), as the command's form says.
int answer_operands(AnswerRun& run, OperandForm form, OperandCursor& operands);

/// Answers the lines of standard input as they come: the words of a line,
/// or the line, as the command's form says. Blank lines are skipped.
int answer_lines(AnswerRun& run, OperandForm form, InputLines& lines);

/// Answers the lines typed after `prompt` until an empty line, or the user
/// ends the input; false once the output has failed. The run is finished
/// once the prompt has ended its line.
bool answer_prompted_lines(AnswerRun& run, OperandForm form, LinePrompt& prompt,
                           std::string_view prompt_text);
