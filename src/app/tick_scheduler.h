#pragma once
// When the 50 ms tick falls due. Deadlines are absolute, so ticks do not drift; a tick that runs
// late runs once, and the next deadline is taken from then, so missed ticks are not made up.
#include <cstdint>

namespace sofnar {

class TickScheduler {
 public:
  explicit TickScheduler(std::int64_t startMicros, std::int64_t periodMicros = 50000)
      : next_(startMicros + periodMicros), period_(periodMicros) {}

  bool Due(std::int64_t nowMicros) const { return nowMicros >= next_; }
  // Microseconds left until the next tick, 0 when it is due.
  std::int64_t Wait(std::int64_t nowMicros) const {
    return nowMicros >= next_ ? 0 : next_ - nowMicros;
  }
  // Call when the due tick starts running at nowMicros.
  void Ran(std::int64_t nowMicros) {
    next_ += period_;
    if (next_ <= nowMicros) next_ = nowMicros + period_;
  }
  std::int64_t next() const { return next_; }

 private:
  std::int64_t next_;
  std::int64_t period_;
};

}  // namespace sofnar
