#pragma once
// The string commands the game sends for its background music, read into their parts. Only the
// device alias "bgm" exists; keywords and the alias are read without regard to case.
#include <optional>
#include <string>
#include <string_view>

namespace sofnar {

// Nonzero answers of the music commands; 0 is success.
enum MediaError : int {
  kMediaOk = 0,
  kMediaBadCommand = 1,      // not a command this player knows, or a word too many or too few
  kMediaUnknownAlias = 2,    // a device other than bgm
  kMediaNotOpen = 3,         // nothing is open under bgm
  kMediaAlreadyOpen = 4,     // bgm is open already
  kMediaFileUnreadable = 5,  // the music file is missing or cannot be read
  kMediaNoDevice = 6,        // no audio output or no soundfont: the game stays silent
  kMediaCannotLoad = 7,      // the file was read but the synth refuses it
  kMediaCannotPlay = 8,
  kMediaAnswerTooLong = 9,  // the status word did not fit the answer buffer
};

enum class MediaVerb { kOpen, kPlay, kStatusMode, kSeekToStart, kStop, kClose };

struct MediaCommand {
  MediaVerb verb = MediaVerb::kPlay;
  std::string path;  // for open: the file, without its quotes
};

// Reads one command. On failure returns nothing, with the error code and a reason for the
// player's message box.
std::optional<MediaCommand> ParseMediaCommand(std::string_view text, MediaError& code,
                                              std::string& reason);

}  // namespace sofnar
