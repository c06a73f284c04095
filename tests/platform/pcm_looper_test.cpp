// The looper's mixing itself, frame by frame, on made-up samples: where each pass begins, what
// rings on over it, and how stops and restarts fade.
#include "platform/pcm_looper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sofnar {
namespace {

using Samples = std::vector<std::int16_t>;

// A rendered tune of `pass` frames a pass whose frames are `left` (right: its negation), all
// rendered unless `ready` says fewer.
std::unique_ptr<RenderedTune> MakeTune(std::uint64_t pass, const Samples& left,
                                       std::int64_t ready = -1) {
  auto t = std::make_unique<RenderedTune>(std::vector<std::uint8_t>{}, pass, left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    t->pcm[2 * i] = left[i];
    t->pcm[2 * i + 1] = static_cast<std::int16_t>(-left[i]);
  }
  if (ready < 0) {
    t->ready = left.size();
    t->total = left.size();
    t->finished = true;
  } else {
    t->ready = static_cast<std::uint64_t>(ready);
  }
  return t;
}

// Mixes n frames in uneven pieces, as the audio device asks for them; returns the left channel.
Samples MixLeft(PcmLooper& looper, int n, int piece = 37) {
  Samples stereo(2 * static_cast<std::size_t>(n));
  for (int done = 0; done < n; done += piece)
    looper.Mix(stereo.data() + 2 * done, std::min(piece, n - done), 2);
  Samples left(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    left[static_cast<std::size_t>(i)] = stereo[2 * static_cast<std::size_t>(i)];
  return left;
}

int SharpestStep(const Samples& s) {
  int most = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    most = std::max(most, std::abs(s[i] - s[i - 1]));
  return most;
}

Samples Sine(int frames, int period, double amplitude) {
  Samples s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    s[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * i / period)));
  return s;
}

TEST(PcmLooperTest, EachPassBeginsOnTheFrameThePieceEndsWithTheRingOutsOverIt) {
  // 100 frames a pass and 150 of ring-out: the two passes before a pass both still sound at its
  // start.
  Samples frames(250);
  for (int i = 0; i < 250; ++i)
    frames[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
  const auto tune = MakeTune(100, frames);
  PcmLooper looper(10);
  looper.Start(tune.get());
  const Samples out = MixLeft(looper, 520);
  for (int n = 0; n < 520; ++n) {
    const int pos = n % 100;
    int expected = 0;
    for (int back = 0; back <= n / 100 && pos + 100 * back < 250; ++back)
      expected += frames[static_cast<std::size_t>(pos + 100 * back)];
    ASSERT_EQ(out[static_cast<std::size_t>(n)], expected) << "frame " << n;
  }
  EXPECT_EQ(looper.PassesEnded(), 5u);

  // One channel hears both sides, more than two leave the rest silent.
  std::int16_t mono[1], four[4];
  PcmLooper fresh(10);
  fresh.Start(tune.get());
  fresh.Mix(mono, 1, 1);
  EXPECT_EQ(mono[0], 0);  // (1 + -1) / 2
  fresh.Mix(four, 1, 4);
  EXPECT_EQ(four[0], 2);
  EXPECT_EQ(four[1], -2);
  EXPECT_EQ(four[2], 0);
  EXPECT_EQ(four[3], 0);
}

// A pause while earlier passes still ring fades all of them together: dropping the ring-outs
// for the fade would be a step in the sound, a click.
TEST(PcmLooperTest, AFadeOverTheRingOutsFadesThemToo) {
  Samples frames(250);
  for (int i = 0; i < 250; ++i)
    frames[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
  const auto tune = MakeTune(100, frames);
  PcmLooper looper(10);
  looper.Start(tune.get());
  MixLeft(looper, 230);  // frame 30 of the third pass: the two passes before ring over it
  looper.Pause();
  const Samples fade = MixLeft(looper, 12);
  for (int j = 0; j < 12; ++j) {
    const int pos = 30 + j;
    const int whole = frames[pos] + frames[pos + 100] + frames[pos + 200];
    EXPECT_NEAR(fade[static_cast<std::size_t>(j)], whole * std::max(10 - j, 0) / 10.0, 1) << j;
  }
}

TEST(PcmLooperTest, APauseFadesOutAndKeepsItsPlaceAndResumeFadesBackIn) {
  const Samples music = Sine(2000, 50, 20000);
  const auto tune = MakeTune(2000, music);
  PcmLooper looper(40);
  looper.Start(tune.get());
  Samples out = MixLeft(looper, 310);
  looper.Pause();
  const Samples fade = MixLeft(looper, 100);
  out.insert(out.end(), fade.begin(), fade.end());
  EXPECT_LE(SharpestStep(out), SharpestStep(music)) << "the stop clicks";
  EXPECT_NE(fade[0], 0);
  EXPECT_TRUE(std::all_of(fade.begin() + 40, fade.end(), [](std::int16_t s) { return s == 0; }));
  EXPECT_TRUE(looper.Silent());
  EXPECT_TRUE(looper.Holds(tune.get()));

  // Forty frames faded out; the music goes on from there.
  looper.Resume();
  const Samples back = MixLeft(looper, 100);
  EXPECT_LE(SharpestStep(back), SharpestStep(music));
  for (int i = 40; i < 100; ++i)
    EXPECT_EQ(back[static_cast<std::size_t>(i)], music[static_cast<std::size_t>(350 + i)]) << i;
}

TEST(PcmLooperTest, StartingAgainFadesTheOldPlaceOutUnderTheNewStart) {
  const Samples music = Sine(2000, 64, 15000);
  const auto tune = MakeTune(2000, music);
  PcmLooper looper(32);
  looper.Start(tune.get());
  MixLeft(looper, 520);
  looper.Start(tune.get());
  const Samples out = MixLeft(looper, 100);
  EXPECT_EQ(looper.PassesEnded(), 0u);
  for (int i = 0; i < 100; ++i) {
    const int fresh = music[static_cast<std::size_t>(i)];
    if (i >= 32) {
      EXPECT_EQ(out[static_cast<std::size_t>(i)], fresh) << "the old place still sounds at " << i;
    } else {
      const int old = music[static_cast<std::size_t>(520 + i)];
      EXPECT_NEAR(out[static_cast<std::size_t>(i)], fresh + old * (1 - i / 32.0), 2) << i;
    }
  }

  // Let go of, it fades out and the looper leaves it.
  looper.Release();
  EXPECT_TRUE(looper.Holds(tune.get()));
  const Samples gone = MixLeft(looper, 64);
  EXPECT_TRUE(std::all_of(gone.begin() + 32, gone.end(), [](std::int16_t s) { return s == 0; }));
  EXPECT_FALSE(looper.Holds(tune.get()));
  EXPECT_TRUE(looper.Silent());
}

TEST(PcmLooperTest, WaitsForFramesNotYetRenderedAndSkipsNone) {
  Samples frames(120);
  for (int i = 0; i < 120; ++i)
    frames[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(1000 + i);
  const auto tune = MakeTune(100, frames, 50);
  PcmLooper looper(8);
  looper.Start(tune.get());
  Samples out = MixLeft(looper, 80);
  EXPECT_EQ(out[49], 1049);
  EXPECT_EQ(out[50], 0) << "played past what was rendered";
  EXPECT_EQ(looper.Furthest(tune.get()), 50u);

  // The whole pass is there and the start of its ring-out: the next pass begins on time and
  // waits where the ring-out over it is not rendered yet.
  tune->ready = 110;
  out = MixLeft(looper, 70);
  EXPECT_EQ(out[0], 1050);
  EXPECT_EQ(out[49], 1099);
  EXPECT_EQ(out[50], 1000 + 1100);
  EXPECT_EQ(out[59], 1009 + 1109);
  EXPECT_EQ(out[60], 0) << "played without the ring-out";
  EXPECT_EQ(looper.PassesEnded(), 1u);
  EXPECT_EQ(looper.Furthest(tune.get()), 110u);

  // The ring-out ends at 120: the frames after it sound alone.
  tune->ready = 120;
  tune->total = 120;
  tune->finished = true;
  out = MixLeft(looper, 12);
  EXPECT_EQ(out[0], 1010 + 1110);
  EXPECT_EQ(out[9], 1019 + 1119);
  EXPECT_EQ(out[10], 1020);
}

// The worker renders a little ahead of the furthest frame the looper has read, as it does a
// piece: the looper never reads past what is rendered (those frames hold garbage here), and the
// output is the same frame for frame as from the whole piece rendered at once. With too short
// a lead it waits in silence and then goes on where it was.
TEST(PcmLooperTest, APieceRenderedAheadOfItsPlaySoundsAsIfRenderedWhole) {
  Samples frames(250);
  for (int i = 0; i < 250; ++i)
    frames[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
  const auto whole = MakeTune(100, frames);
  PcmLooper reference(10);
  reference.Start(whole.get());
  const Samples expected = MixLeft(reference, 700);

  for (const std::uint64_t lead : {40u, 7u}) {
    SCOPED_TRACE(lead);
    const auto paced = MakeTune(100, Samples(250, 31111), 0);
    PcmLooper looper(10);
    looper.Start(paced.get());
    Samples heard;
    int waited = 0;
    for (int piece = 0; heard.size() < expected.size() && piece < 1000; ++piece) {
      const std::uint64_t until = std::min<std::uint64_t>(looper.Furthest(paced.get()) + lead, 250);
      for (std::uint64_t i = paced->ready; i < until; ++i) {
        paced->pcm[2 * i] = frames[i];
        paced->pcm[2 * i + 1] = static_cast<std::int16_t>(-frames[i]);
      }
      paced->ready = until;
      if (until == 250) {
        paced->total = 250;
        paced->finished = true;
      }
      for (const std::int16_t s : MixLeft(looper, 37))
        s != 0 ? heard.push_back(s) : void(++waited);  // no frame of the piece is silent
    }
    heard.resize(expected.size());
    EXPECT_EQ(heard, expected);
    if (lead > 37) {
      EXPECT_EQ(waited, 0) << "waited with the frames it needed rendered";
    } else {
      EXPECT_GT(waited, 0);
    }
  }
}

}  // namespace
}  // namespace sofnar
