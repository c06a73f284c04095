/*
 * Parses the background-music text commands into a MediaCommand. SplitWords breaks the text into
 * words, marking quoted ones so they never count as keywords. ParseMediaCommand then matches the
 * verb, checks the alias bgm at its place, and checks the exact words that must follow it. code
 * stays kMediaBadCommand until every check passes, except for an alias other than bgm, which
 * reports kMediaUnknownAlias.
 */
#include "sound/media_command.h"

#include <vector>

namespace sofnar {

namespace {

constexpr std::string_view kAlias = "bgm";

struct Word {
  std::string text;
  bool quoted = false;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// A keyword never comes in quotes: a quoted "alias" is a file name.
bool IsKeyword(const Word& w, std::string_view keyword) {
  return !w.quoted && SameWord(w.text, keyword);
}

// Splits at blanks; a word in double quotes keeps its blanks and loses its quotes.
bool SplitWords(std::string_view text, std::vector<Word>& words, std::string& reason) {
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i]))
      ++i;
    // Trailing blanks end the split here, so an empty or all-blank text gives no words and no
    // error.
    if (i == text.size()) return true;
    Word w;
    if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) {
        reason = "a quote is not closed";
        return false;
      }
      w.text = text.substr(i + 1, close - i - 1);
      w.quoted = true;
      i = close + 1;
      // A closing quote must be followed by a blank or the end: "a"b is refused rather than read
      // as two words.
      if (i < text.size() && !IsBlank(text[i])) {
        reason = "a quoted name runs into the next word";
        return false;
      }
    } else {
      const std::size_t start = i;
      while (i < text.size() && !IsBlank(text[i]))
        ++i;
      w.text = text.substr(start, i - start);
    }
    words.push_back(std::move(w));
  }
}

}  // namespace

std::optional<MediaCommand> ParseMediaCommand(std::string_view text, MediaError& code,
                                              std::string& reason) {
  std::vector<Word> words;
  code = kMediaBadCommand;
  if (!SplitWords(text, words, reason)) return std::nullopt;
  // "notify" asks for a message when the command completes; no window receives one, so it is
  // accepted and has no effect.
  if (words.size() > 2 && IsKeyword(words.back(), "notify")) words.pop_back();
  // Only blank text reaches here, since "notify" is dropped only when more than two words are
  // left; in "stop notify" it stays and is read as the alias.
  if (words.empty()) {
    reason = "an empty command";
    return std::nullopt;
  }

  MediaCommand command;
  const Word& verb = words[0];
  // aliasAt is 1 for every verb but open, whose file name and the keyword alias come first: open
  // "x.mid" alias bgm puts the alias at 3.
  std::size_t aliasAt = 1;
  std::vector<std::string_view> tail;  // the words that must follow the alias
  if (IsKeyword(verb, "open")) {
    if (words.size() != 4 || !IsKeyword(words[2], "alias")) {
      reason = "expected: open \"file\" alias bgm";
      return std::nullopt;
    }
    command.verb = MediaVerb::kOpen;
    command.path = words[1].text;
    aliasAt = 3;
  } else if (IsKeyword(verb, "play")) {
    command.verb = MediaVerb::kPlay;
  } else if (IsKeyword(verb, "status")) {
    command.verb = MediaVerb::kStatusMode;
    tail = {"mode"};
  } else if (IsKeyword(verb, "seek")) {
    command.verb = MediaVerb::kSeekToStart;
    tail = {"to", "start"};
  } else if (IsKeyword(verb, "stop")) {
    command.verb = MediaVerb::kStop;
  } else if (IsKeyword(verb, "close")) {
    command.verb = MediaVerb::kClose;
  } else {
    reason = "unknown command \"" + verb.text + "\"";
    return std::nullopt;
  }

  if (words.size() <= aliasAt) {
    reason = "no device alias";
    return std::nullopt;
  }
  // The alias goes through SameWord, not IsKeyword, so a quoted "bgm" is accepted as the alias.
  if (!SameWord(words[aliasAt].text, kAlias)) {
    code = kMediaUnknownAlias;
    reason = "unknown device \"" + words[aliasAt].text + "\"";
    return std::nullopt;
  }
  // The command must end right after its tail: for seek, aliasAt 1 plus one plus two tail words
  // gives exactly four words, as in seek bgm to start.
  bool fits = words.size() == aliasAt + 1 + tail.size();
  for (std::size_t k = 0; fits && k < tail.size(); ++k)
    fits = IsKeyword(words[aliasAt + 1 + k], tail[k]);
  if (!fits) {
    reason = "unexpected words in \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  code = kMediaOk;
  return command;
}

}  // namespace sofnar
