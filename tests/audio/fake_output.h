// A stream output that keeps its ring in memory and lets the test move the play cursor.
#pragma once
#include <cstring>
#include <vector>

#include "audio/stream_output.h"

namespace tova::test {

class FakeOutput : public StreamOutput {
 public:
  bool CreateBuffer(int bytes, int ch, int r) override {
    ++creates;
    ring.clear();
    exists = false;
    if (failCreate) return false;
    ring.assign(size_t(bytes), 0xEE);  // not silence: every byte the stream leaves unwritten shows
    channels = ch;
    rate = r;
    exists = true;
    playing = false;
    cursor = 0;
    return true;
  }
  void ReleaseBuffer() override {
    exists = false;
    playing = false;
    ring.clear();
  }
  bool WriteBuffer(int offset, const uint8_t* data, int size) override {
    if (!exists || offset < 0 || size < 0 || size_t(offset) + size_t(size) > ring.size()) return false;
    std::memcpy(ring.data() + offset, data, size_t(size));
    ++writes;
    return true;
  }
  void SetPosition(int byteOffset) override { cursor = byteOffset; }
  void Play(bool loop) override {
    if (!exists) return;
    playing = true;
    looping = loop;
  }
  void Stop() override { playing = false; }
  bool Playing() const override { return playing; }
  int PlayCursor() const override { return cursor; }
  void SetVolume(int hundredthsDb) override { volume = hundredthsDb; }

  // The samples of the ring from sample index `first`, `count` of them.
  std::vector<int16_t> Samples(size_t first, size_t count) const {
    std::vector<int16_t> out(count);
    std::memcpy(out.data(), ring.data() + first * 2, count * 2);
    return out;
  }

  bool failCreate = false;
  std::vector<uint8_t> ring;
  bool exists = false;
  int channels = 0;
  int rate = 0;
  bool playing = false;
  bool looping = false;
  int cursor = 0;
  int volume = 1;  // positive: never set
  int writes = 0;
  int creates = 0;
};

}  // namespace tova::test
