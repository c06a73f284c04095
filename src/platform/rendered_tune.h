#pragma once
// A piece rendered to 16-bit stereo samples. The worker writes it front to back while the audio
// thread may already play what is there: the buffer is allocated once and never moves, and
// `ready` says how far it holds music.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sofnar {

struct RenderedTune {
  RenderedTune(std::vector<std::uint8_t> file, std::uint64_t passFrames,
               std::uint64_t capacityFrames, std::string fileName = {})
      : name(std::move(fileName)),
        midi(std::move(file)),
        pass(passFrames),
        capacity(capacityFrames),
        pcm(std::make_unique_for_overwrite<std::int16_t[]>(capacityFrames * 2)) {}

  const std::string name;  // the file's name, without its folder: kept on disk under it
  const std::vector<std::uint8_t> midi;  // the file it is rendered from
  const std::uint64_t pass;              // frames of one pass: the piece's musical length
  const std::uint64_t capacity;          // frames there is room for: a pass and its ring-out
  // Left and right, frame after frame; pages nobody has written take no memory.
  const std::unique_ptr<std::int16_t[]> pcm;

  std::atomic<std::uint64_t> ready{0};  // frames written, published after their samples
  std::atomic<std::uint64_t> total{0};  // all the frames, the ring-out after the pass included
  std::atomic<bool> finished{false};    // total is final (published after it)
  std::atomic<bool> failed{false};      // the synth refused the piece; reason says why
  std::atomic<bool> cancelled{false};   // nobody wants it any more: the render stops
  std::string reason;                   // written before failed is set
};

}  // namespace sofnar
